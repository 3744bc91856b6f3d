// Finds the file of a named icon in the icon themes on disk, without GTK:
// the "Adwaita" and "hicolor" themes and the pixmaps folders, preferring
// 32x32 pictures. Paths are native (UTF-8).
#pragma once

#include <string>
#include <vector>

namespace platform::shell {

class IconSearch {
public:
    // Data folders as in $XDG_DATA_DIRS (each holding "icons/" and
    // "pixmaps/"); the folders are surveyed once, here.
    explicit IconSearch(const std::vector<std::string>& data_folders);

    // The user's and the system's data folders ($XDG_DATA_HOME, $XDG_DATA_DIRS).
    static std::vector<std::string> default_data_folders();

    // The first of the names found (in the order given), or empty.
    std::string find(const std::vector<std::string>& names) const;

private:
    void add_theme(const std::string& theme_folder);

    std::vector<std::string> m_folders;  // searched in this order, trailing '/'
};

}  // namespace platform::shell
