/*
 * Tries the proposed path as a folder, then as an existing file, then climbs to its nearest
 * existing parent folder; at most one field of the result is filled.
 */
#include "platform/win/gtk/chooser_start.h"

#include <filesystem>
#include <system_error>

namespace platform::win::gtk {

ChooserStart chooser_start(const std::string& native_path) {
    namespace fs = std::filesystem;
    ChooserStart start;
    if (native_path.empty()) return start;
    std::error_code ec;
    fs::path path(native_path);
    if (fs::is_directory(path, ec)) {
        start.folder = native_path;
        return start;
    }
    if (fs::exists(path, ec)) {
        start.file = native_path;
        return start;
    }
    for (fs::path folder = path.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (fs::is_directory(folder, ec)) {
            start.folder = folder.string();
            return start;
        }
        // A root is its own parent, so the climb must end here.
        if (folder == folder.parent_path()) break;
    }
    return start;
}

}  // namespace platform::win::gtk
