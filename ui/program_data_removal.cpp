#include "ui/program_data_removal.h"

#include <string>
#include <vector>

#include "platform/fs/folder_identity.h"
#include "platform/fs/fs.h"
#include "shelf/shelf_item.h"
#include "store/file_helpers.h"

namespace ui {

namespace fs = platform::fs;

namespace {

std::string folder_path(std::string_view folder) {
    std::string path(folder);
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// A file of the program, or a link planted under its name: the entry itself
// goes, never what a link names.
void remove_entry(const std::string& path) {
    if (fs::is_file(path) && fs::is_read_only(path)) fs::set_read_only(path, false);
    if (fs::is_file(path) || fs::is_link(path)) fs::remove_file(path);
}

// One walk: where it started and what it left alone.
struct Walk {
    fs::MountPlace start;
    SkippedMounts skipped;

    // A folder (without its trailing '/') where another mount begins is
    // not entered, nor removed.
    bool stays_out_of(const std::string& folder) {
        if (!fs::on_other_mount(folder, start)) return false;
        skipped.push_back(folder + "/");
        return true;
    }
};

void strip(const std::string& base, RemovalScope scope, Walk& walk) {
    if (fs::is_link(base.substr(0, base.size() - 1)) || !fs::is_folder(base)) return;

    if (scope == RemovalScope::Everything) {
        store::delete_files_in(base);
        for (const std::string& sub : store::list_folder("*.*", base, 1)) {
            if (walk.stays_out_of(base + sub)) continue;
            strip(base + sub + "/", RemovalScope::Everything, walk);
            store::remove_folder(base + sub);
        }
    } else {
        remove_entry(base + std::string(shelf::kStateFileName));
        const std::string data = base + std::string(shelf::kOwnName);
        if (fs::is_link(data)) {
            fs::remove_file(data);
        } else if (fs::is_folder(data) && !walk.stays_out_of(data)) {
            strip(data + "/", RemovalScope::Everything, walk);
            store::remove_folder(data);
        }
        for (const std::string& sub : store::list_folder("*.*", base, 1)) {
            // The data folder was met above (and noted, if it was skipped).
            if (sub == shelf::kOwnName || walk.stays_out_of(base + sub)) continue;
            strip(base + sub + "/", RemovalScope::ProgramDataOnly, walk);
        }
    }

    const std::string monitor_list = base + std::string(shelf::kMonitorFileName);
    if (fs::is_file(monitor_list) || fs::is_link(monitor_list)) {
        remove_entry(monitor_list);
        store::remove_folder(base);  // stays when anything of the user's is left
    }
}

void delete_below(const std::string& base, Walk& walk) {
    for (const std::string& sub : store::list_folder("*.*", base, 1)) {
        const std::string path = base + sub;  // a real folder: links are files here
        if (walk.stays_out_of(path)) continue;
        // A read-only folder would keep its entries; it is being removed anyway.
        if (fs::is_read_only(path)) fs::set_read_only(path, false);
        delete_below(path + "/", walk);
        fs::remove_folder(path);
    }
    store::delete_files_in(base);
}

}  // namespace

SkippedMounts remove_program_data(std::string_view folder, RemovalScope scope) {
    const std::string base = folder_path(folder);
    Walk walk;
    if (!fs::mount_place(base.substr(0, base.size() - 1), walk.start)) return {};
    strip(base, scope, walk);
    return std::move(walk.skipped);
}

SkippedMounts remove_tree(std::string_view folder) {
    const std::string base = folder_path(folder);
    const std::string self = base.substr(0, base.size() - 1);
    if (fs::is_link(self)) {
        fs::remove_file(self);  // the link goes, what it names stays
        return {};
    }
    Walk walk;
    if (!fs::is_folder(self) || !fs::mount_place(self, walk.start)) return {};
    if (fs::is_read_only(self)) fs::set_read_only(self, false);
    delete_below(base, walk);
    fs::remove_folder(self);
    return std::move(walk.skipped);
}

UserEntries count_user_entries(std::string_view folder) {
    UserEntries counted;
    const std::string base = folder_path(folder);
    if (fs::is_link(base.substr(0, base.size() - 1))) {
        counted.listed = false;
        counted.reason = base + " is a link";
        return counted;
    }
    std::vector<fs::Entry> entries;
    const fs::Status status = fs::list_folder(base, entries);
    if (!status) {
        counted.listed = false;
        counted.reason = status.message;
        return counted;
    }
    for (const fs::Entry& entry : entries) {
        const bool plain_file = !entry.is_folder && !entry.is_link;
        const bool own = (entry.name == shelf::kStateFileName && plain_file) ||
                         (entry.name == shelf::kMonitorFileName && plain_file) ||
                         (entry.name == shelf::kOwnName && entry.is_folder);
        if (own) continue;
        if (entry.is_folder)
            ++counted.folders;
        else
            ++counted.files;
    }
    return counted;
}

bool remove_if_only_program_data(std::string_view folder) {
    const std::string base = folder_path(folder);
    if (!count_user_entries(base).none()) return false;
    // Only the program's entries are stripped: a file that came in since
    // the count stays, and so does the folder.
    remove_program_data(base, RemovalScope::ProgramDataOnly);
    const std::string self = base.substr(0, base.size() - 1);
    if (fs::is_folder(self)) fs::remove_folder(self);
    return !fs::exists(self);
}

}  // namespace ui
