#include "ui/backup_pair.h"

#include <string>

#include "platform/fs/folder_identity.h"
#include "platform/fs/resolved_path.h"
#include "store/path_helpers.h"

namespace ui {

namespace {

// An absolute folder path with single separators and a trailing '/'.
std::string folder_form(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    out = store::normalize_path(out, store::PathStyle::posix);
    if (out.empty() || out.back() != '/') out += '/';
    return out;
}

}  // namespace

bool backup_paths_apart(std::string_view from, std::string_view to) {
    if (from.empty() || to.empty() || from.front() != '/' || to.front() != '/') return false;
    const std::string f = folder_form(from);
    const std::string t = folder_form(to);
    const std::string r = store::relative_path(t, f, store::PathStyle::posix);
    // Sharing nothing but the root: anywhere else, unless it is the root.
    if (!r.empty() && r.front() == '/') return r != "/";
    std::size_t at = 0;
    while (r.compare(at, 3, "../") == 0) at += 3;
    // Up and down again beside the tree; only up (an ancestor), nothing (the
    // tree itself) or only down (inside it) is refused.
    return at > 0 && at < r.size();
}

bool backup_folders_apart(std::string_view from, std::string_view to) {
    const platform::fs::FolderLineage a = platform::fs::folder_lineage(from);
    const platform::fs::FolderLineage b = platform::fs::folder_lineage(to);
    // Nothing of either side exists: there is nothing to compare, and the
    // copy will fail on its own.
    if (a.ids.empty() || b.ids.empty()) return true;
    // One side is the other or lies (or would be made) inside it.
    if (a.exists && b.holds(a.ids.front())) return false;
    if (b.exists && a.holds(b.ids.front())) return false;
    // A bind mount of a folder inside the other tree has ancestors of its
    // own: where both lie within their file system tells.
    platform::fs::FileSystemPlace pa;
    platform::fs::FileSystemPlace pb;
    if (platform::fs::file_system_place(from, pa) && platform::fs::file_system_place(to, pb) &&
        platform::fs::places_overlap(pa, pb))
        return false;
    return true;
}

bool backup_trees_apart(std::string_view from, std::string_view to) {
    return backup_paths_apart(from, to) &&
           backup_paths_apart(platform::fs::resolved_path(from), platform::fs::resolved_path(to)) &&
           backup_folders_apart(from, to);
}

}  // namespace ui
