// Monitor folders: a folder that shows another folder's subfolders with its
// own arrangement. The monitor list file names the target; the mirror tree
// holds copies of the target's state files and data directories, extended
// one level each time a subfolder is entered.
//
// Copies and removals here never follow symbolic links: a link is copied or
// removed as a link.
#include <string>
#include <vector>

#include "platform/fs/folder_identity.h"
#include "platform/fs/fs.h"
#include "platform/text/codec.h"
#include "shelf/detail/stored_paths.h"
#include "shelf/shelf.h"

namespace shelf {

using namespace detail;

namespace {

std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string monitor_file(const std::string& folder) { return with_slash(folder) + std::string(kMonitorFileName); }

// The first line of a monitor list file as stored (at most 1023 bytes).
std::string first_line(const std::string& folder) {
    std::string content;
    if (!platform::fs::read_file(monitor_file(folder), content)) return {};
    std::size_t end = content.find_first_of("\r\n");
    return content.substr(0, std::min<std::size_t>(end, 1023));
}

bool write_monitor_list(const std::string& folder, const std::string& target) {
    return static_cast<bool>(platform::fs::write_file_atomic(monitor_file(folder), target + "\r\n"));
}

// Copies a file unless something of that name is already there.
void copy_if_missing(const std::string& from, const std::string& to) {
    if (platform::fs::exists(to)) return;
    platform::fs::copy_file(from, to);
}

// Makes `folder` (one level) when missing; false when there is no real
// folder there afterwards (a file or a link of that name is never used).
bool ensure_folder(const std::string& folder, bool hidden) {
    if (!platform::fs::exists(folder)) {
        if (!platform::fs::make_folder(folder)) return false;
        if (hidden) platform::fs::set_hidden(folder, true);
    }
    return platform::fs::is_folder(folder);
}

// Removes a folder with everything in it; links are removed, never entered,
// and a folder where another mount begins is left whole.
void remove_tree(const std::string& folder, const platform::fs::MountPlace& start) {
    std::vector<platform::fs::Entry> entries;
    platform::fs::list_folder(folder, entries);
    for (const platform::fs::Entry& entry : entries) {
        const std::string path = with_slash(folder) + entry.name;
        if (entry.is_folder) {
            if (!platform::fs::on_other_mount(path, start)) remove_tree(path, start);
        } else {
            platform::fs::remove_file(path);
        }
    }
    platform::fs::remove_folder(folder);
}

void remove_tree(const std::string& folder) {
    platform::fs::MountPlace start;
    if (platform::fs::mount_place(folder, start)) remove_tree(folder, start);
}

std::string two_folder_rows(const std::string& target, const std::string& created) {
    return platform::text::to_cp932("モニター先　: ") + target + "\r\n" + platform::text::to_cp932("作成フォルダ: ") +
           created;
}

// The walk of copy_monitor_tree with the folders of the whole copy, which
// the stop question names and which the walk must never enter itself.
struct MonitorCopy {
    ShelfWindow* window = nullptr;
    bool with_progress = false;
    std::string root_source;
    std::string root_destination;

    // True when the user chose to stop at this step.
    bool stop_requested(const std::string& source) const {
        if (!with_progress || !window || !window->progress_step(source)) return false;
        return window->ask_monitor_stop(root_source, root_destination);
    }

    int copy(const std::string& source, const std::string& destination, bool whole) const {
        if (stop_requested(source)) return 0;
        std::vector<platform::fs::Entry> entries;
        platform::fs::list_folder(source, entries);
        if (whole) {
            for (const platform::fs::Entry& entry : entries) {
                if (!entry.is_folder) copy_if_missing(source + entry.name, destination + entry.name);
            }
        } else {
            const std::string state = source + std::string(kStateFileName);
            if (platform::fs::is_file(state)) copy_if_missing(state, destination + std::string(kStateFileName));
        }
        for (const platform::fs::Entry& entry : entries) {
            if (!entry.is_folder) continue;
            const std::string from = source + entry.name + "/";
            const std::string to = destination + entry.name + "/";
            // A destination inside the source (a monitor folder made in the
            // folder it monitors) would otherwise be copied into itself.
            if (from == root_destination) continue;
            if (!ensure_folder(to, entry.hidden)) continue;
            const bool whole_below = whole || equals_nocase(entry.name, kOwnName);
            if (!copy(from, to, whole_below)) return 0;
        }
        return 1;
    }
};

}  // namespace

void ShelfWindow::open_monitor_progress(const std::string& name) {
    open_progress(platform::text::to_cp932("中止"), platform::text::to_cp932("モニターフォルダー作成中   ") + name,
                  platform::text::to_cp932("モニター先:"), 120);
}

bool ShelfWindow::ask_monitor_stop(const std::string& target, const std::string& created) {
    MessageBoxRequest question;
    question.title = platform::text::to_cp932("モニターフォルダー作成 中止");
    question.text = two_folder_rows(target, created);
    question.type = BoxType::two_buttons;
    question.first_indent = 15;
    question.spacing = 15;
    question.first_label = platform::text::to_cp932("中止する");
    question.second_label = platform::text::to_cp932("続ける");
    return message_box(question) == kAnswerOk;
}

void ShelfWindow::show_monitor_finished(const std::string& target, const std::string& created) {
    MessageBoxRequest done;
    done.title = platform::text::to_cp932("モニターフォルダー作成　終了");
    done.text = two_folder_rows(target, created);
    done.first_indent = 20;
    done.initial_choice = kBoxCommandOk;
    done.first_label = platform::text::to_cp932("閉じる");
    message_box(done);
}

CHoldTana::MonitorList CHoldTana::read_monitor_target(const std::string& folder) {
    MonitorList list;
    if (!platform::fs::is_file(monitor_file(folder))) return list;
    list.found = true;
    const std::string target = first_line(folder);
    if (!target.empty() && platform::fs::is_folder(target)) list.target = with_slash(target);
    return list;
}

bool CHoldTana::copy_monitor_tree(const std::string& source, const std::string& destination,
                                  MonitorCopyOptions options) {
    MonitorCopy walk;
    walk.window = m_wind;
    walk.with_progress = options.with_progress;
    walk.root_source = with_slash(source);
    walk.root_destination = with_slash(destination);
    return walk.copy(walk.root_source, walk.root_destination, options.whole) != 0;
}

CHoldTana::MonitorCreation CHoldTana::create_monitor_folder(const std::string& name, const std::string& target,
                                                            double x, double y, bool full) {
    using Outcome = MonitorCreation::Outcome;
    const std::string source = with_slash(target);
    auto report_failure = [&] {
        show_message(m_wind,
                     platform::text::to_cp932("【") + name +
                         platform::text::to_cp932("】の作成に失敗しました。\r\n(1)名前が重複\r\n(2)場所がＣＤ\r\n("
                                                  "3)書込み禁止領域\r\n等にご注意ください。"),
                     platform::text::to_cp932("新規フォルダー作成"));
    };
    const bool dirty_before = m_dirty;
    int index = new_folder_at(name, x, y);
    if (index < 0) {
        report_failure();
        return {Outcome::failed, -1};
    }
    const std::string created = m_list_folder + name + "/";
    // Takes the half-made folder and its item away again.
    auto undo_creation = [&] {
        remove_tree(created);
        m_items.erase(m_items.begin() + index);
        m_dirty = dirty_before;
    };

    CHoldBind& item = m_items[index];
    int divider = nearest_divider(item.dan(), item.pos_x());
    if (divider >= 0) item.set_bunrui_code(m_items[divider].bunrui_code());
    item.set_kasou_folder(1);

    if (full) {
        if (m_wind) m_wind->open_monitor_progress(name);
        const bool finished = copy_monitor_tree(source, created, {.whole = false, .with_progress = true});
        if (m_wind) m_wind->close_progress();
        if (!finished) {
            undo_creation();
            for (CHoldBind& each : m_items) each.set_selected(0);
            return {Outcome::cancelled, -1};
        }
        if (m_wind) m_wind->show_monitor_finished(source, created);
    } else {
        const std::string state = source + std::string(kStateFileName);
        if (platform::fs::is_file(state)) copy_if_missing(state, created + std::string(kStateFileName));
        const std::string data_dir = source + std::string(kOwnName);
        if (platform::fs::is_folder(data_dir)) {
            const std::string own_data = created + std::string(kOwnName);
            if (!ensure_folder(own_data, true)) {
                undo_creation();
                report_failure();
                return {Outcome::data_folder_failed, -1};
            }
            copy_monitor_tree(data_dir, own_data, {.whole = true, .with_progress = false});
        }
    }
    if (!write_monitor_list(created, source)) {
        undo_creation();
        report_failure();
        return {Outcome::failed, -1};
    }
    for (CHoldBind& each : m_items) each.set_selected(0);
    return {Outcome::made, index};
}

std::string CHoldTana::enter_folder_item(int index) {
    if (!valid_index(index)) return {};
    (void)survey_surface(index, nullptr);  // a valid index: always complete
    const std::string& name = m_items[index].name();
    const std::string listed = m_list_folder + name + "/";
    const std::string shown = m_folder + name + "/";
    if (read_monitor_target(listed).found) return listed;
    if (!m_is_monitor) return shown;

    if (!platform::fs::exists(shown)) {
        if (!platform::fs::make_folder(shown)) return {};
        const std::string state = listed + std::string(kStateFileName);
        if (platform::fs::is_file(state)) copy_if_missing(state, shown + std::string(kStateFileName));
        const std::string data_dir = listed + std::string(kOwnName);
        if (platform::fs::is_folder(data_dir)) {
            const std::string own_data = shown + std::string(kOwnName);
            if (!ensure_folder(own_data, true)) return {};
            copy_monitor_tree(data_dir, own_data, {.whole = true, .with_progress = false});
        }
        write_monitor_list(shown, listed);
    } else if (!platform::fs::is_folder(shown)) {
        return {};  // a file or a link where the mirror folder belongs
    } else if (first_line(shown) != listed) {
        write_monitor_list(shown, listed);
    }
    return shown;
}

}  // namespace shelf
