// The size survey of folder items: the surface survey (the folder's own
// files and subfolders) and the deep survey (the whole tree below it), which
// also stores the values of every folder it passes in that folder's parent
// state file. Sizes are counted whole (64 bits); symbolic links are counted
// as entries of their own size and never walked into. The deep survey walks
// by folder handles, each folder opened by name below the one above it, so
// neither the length of a path nor the depth of a tree changes its totals.

#include <cstdio>
#include <functional>

#include "platform/fs/folder_handle.h"
#include "platform/fs/fs.h"
#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "store/key_file.h"
#include "store/text_helpers.h"

namespace shelf {

namespace {

namespace fs = platform::fs;

bool is_own_name(const std::string& name) {
    if (name.size() < kOwnName.size()) return false;
    for (size_t i = 0; i < kOwnName.size(); ++i) {
        const char c = name[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kOwnName[i]) return false;
    }
    return true;
}

// Levels this deep and deeper give up their handle while the walk is below
// them and open it again through ".." of the level below: a deep tree costs
// a few handles, not one for every level.
constexpr std::size_t kLevelsWithHandles = 32;
// Each level is a call on the stack: below this depth (no tree people make
// reaches it) folders are counted but not entered, rather than overflow it.
constexpr std::size_t kDeepestLevel = 4096;

// Whether the survey is to stop after the folder just counted.
using ProgressStep = std::function<bool(const std::string& folder)>;

// Both surveys begin by noting whether the folder is a monitor folder.
void refresh_monitor_flag(CHoldBind& item, const std::string& shown_side) {
    const int monitor = fs::exists(shown_side + std::string(kMonitorFileName)) ? 1 : 0;
    if (item.kasou_folder() != monitor) {
        item.set_kasou_folder(monitor);
        item.set_modified(true);
    }
}

void store_surface(CHoldBind& item, const SurveyTotals& surface) {
    if (item.surface_paper_count() == surface.files && item.surface_paper_size() == surface.size &&
        item.surface_dir_count() == surface.dirs)
        return;
    item.set_surface_paper_count(surface.files);
    item.set_surface_paper_size(surface.size);
    item.set_surface_dir_count(surface.dirs);
    item.set_modified(true);
}

void store_deep(CHoldBind& item, const SurveyTotals& deep) {
    if (item.deep_paper_count() == deep.files && item.deep_paper_size() == deep.size &&
        item.deep_dir_count() == deep.dirs)
        return;
    item.set_deep_paper_count(deep.files);
    item.set_deep_paper_size(deep.size);
    item.set_deep_dir_count(deep.dirs);
    item.set_modified(true);
}

}  // namespace

namespace {

// Counts the open folder (its entries and, for a deep survey, everything
// below it). `folder` may be given up and opened again on the way; 1 when
// the survey was stopped.
int survey_walk(fs::FolderHandle& folder, std::size_t depth, const std::string& list_side,
                const std::string& shown_side, SurveyTotals* deep, int skip_own, const ProgressStep& stop,
                SurveyTotals& surface) {
    std::vector<fs::FolderEntry> entries;
    if (folder.is_open()) folder.list(entries);  // an unreadable folder counts as empty
    SurveyTotals own;
    std::vector<const fs::FolderEntry*> subfolders;
    std::uint64_t size = 0;
    for (const fs::FolderEntry& e : entries) {
        if (skip_own == 1 && is_own_name(e.name)) continue;
        if (e.kind == fs::EntryKind::folder) {
            ++own.dirs;
            subfolders.push_back(&e);
        } else {
            ++own.files;
            size += e.size;  // a link's own size: the length of its target
        }
    }
    own.size = static_cast<double>(size);
    surface = own;
    if (deep) {
        deep->files += own.files;
        deep->size += own.size;
        deep->dirs += own.dirs;
    }
    if (stop(list_side)) return 1;
    if (!deep || depth >= kDeepestLevel) return 0;

    const std::string state_path = shown_side + std::string(kStateFileName);
    std::unique_ptr<store::CHoldini> state;
    if (fs::is_file(state_path)) state = std::make_unique<store::CHoldini>(state_path);
    int aborted = 0;
    for (const fs::FolderEntry* d : subfolders) {
        SurveyTotals child_deep;
        SurveyTotals child_surface;
        fs::Status status;
        fs::FolderHandle child = folder.open_child(d->name, status);
        const bool give_up = depth >= kLevelsWithHandles && child.is_open();
        const fs::FolderId id = folder.identity();
        if (give_up) folder = fs::FolderHandle();
        aborted = survey_walk(child, depth + 1, list_side + d->name + "/", shown_side + d->name + "/", &child_deep,
                              skip_own, stop, child_surface);
        if (give_up) {
            folder = child.open_parent(status);
            // Moved away meanwhile: what is now above is not this folder.
            if (!folder.is_open() || folder.identity() != id) folder = fs::FolderHandle();
        }
        deep->files += child_deep.files;
        deep->size += child_deep.size;
        deep->dirs += child_deep.dirs;
        if (aborted || !folder.is_open()) break;
        if (state) {
            const std::string section = attribute_section_name(d->name);
            state->write_ini_real(section, "surface_paper_size", child_surface.size);
            state->write_ini_real(section, "surface_paper_count", static_cast<double>(child_surface.files));
            state->write_ini_real(section, "surface_dir_count", static_cast<double>(child_surface.dirs));
            state->write_ini_real(section, "deep_paper_size", child_deep.size);
            state->write_ini_real(section, "deep_paper_count", static_cast<double>(child_deep.files));
            state->write_ini_real(section, "deep_dir_count", static_cast<double>(child_deep.dirs));
        }
    }
    // Values of the subfolders finished before an abort are kept.
    if (state) state->flush();
    return aborted;
}

}  // namespace

CHoldTana::Survey CHoldTana::survey_folder(const std::string& list_side, const std::string& shown_side,
                                           SurveyTotals* deep, int skip_own, bool with_progress,
                                           SurveyTotals& surface) {
    fs::Status status;
    fs::FolderHandle folder = fs::FolderHandle::open(list_side, status);
    const ProgressStep stop = [&](const std::string& current) {
        return with_progress && m_wind && m_wind->progress_step(current);
    };
    return survey_walk(folder, 0, list_side, shown_side, deep, skip_own, stop, surface) ? Survey::stopped
                                                                                        : Survey::complete;
}

CHoldTana::Survey CHoldTana::survey_surface(int index, long long* total) {
    if (!valid_index(index)) return Survey::not_walked;
    CHoldBind& item = m_items[static_cast<size_t>(index)];
    if (item.link_folder()) {
        // A link is never walked: what it leads to may be anywhere, the
        // shelf itself included.
        if (total) *total = 0;
        return Survey::complete;
    }
    const std::string list_side = m_list_folder + item.name() + "/";
    const std::string shown_side = m_folder + item.name() + "/";
    refresh_monitor_flag(item, shown_side);
    SurveyTotals surface;
    // Without a progress box nothing can stop it.
    (void)survey_folder(list_side, shown_side, nullptr, 1, false, surface);
    store_surface(item, surface);
    if (total) *total = surface.files + surface.dirs;
    return Survey::complete;
}

CHoldTana::Survey CHoldTana::survey_deep(int index, bool with_progress) {
    if (!valid_index(index)) return Survey::not_walked;
    CHoldBind& item = m_items[static_cast<size_t>(index)];
    if (item.link_folder()) return Survey::not_walked;  // never walked, as above
    const std::string list_side = m_list_folder + item.name() + "/";
    const std::string shown_side = m_folder + item.name() + "/";
    refresh_monitor_flag(item, shown_side);
    SurveyTotals surface;
    SurveyTotals deep;
    const Survey walked = survey_folder(list_side, shown_side, &deep, 1, with_progress, surface);
    store_surface(item, surface);
    if (walked == Survey::stopped) return walked;
    store_deep(item, deep);
    return Survey::complete;
}

std::string CHoldTana::format_size_line(double size, long long files, long long dirs) {
    // The size may come from a state file ("nan", "1e300").
    const long long bytes = store::real_to_integer(size, 0);
    const long long g = bytes / 1000000000LL;
    const long long m = bytes % 1000000000LL / 1000000LL;
    const long long k = bytes % 1000000LL / 1000LL;
    const long long b = bytes % 1000LL;
    // Two ideographic spaces (CP932 0x81 0x40) indent the counts under the size.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer,
                  "%4lldG %3lldM %3lldK %3lldB __\x81\x40\x81\x40"
                  "f=%5lld  d=%5lld",
                  g, m, k, b, files, dirs);
    return buffer;
}

std::string CHoldTana::size_line(int index, int selector) {
    if (!valid_index(index)) return {};
    CHoldBind& item = m_items[static_cast<size_t>(index)];
    const std::string line =
        selector == kSelectDeepSize
            ? format_size_line(item.deep_paper_size(), item.deep_paper_count(), item.deep_dir_count())
            : format_size_line(item.surface_paper_size(), item.surface_paper_count(), item.surface_dir_count());
    assign_capped(item.size_text(), line, kCapSizeText);
    return item.size_text();
}

}  // namespace shelf
