// Finds the file of a named icon in the icon themes on disk, without GTK:
// the "Adwaita" and "hicolor" themes and the pixmaps folders, preferring
// pictures of the size asked for. Paths are native (UTF-8).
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

    // The first of the names found (in the order given), or empty. Of a
    // name's files the one best for a `side` x `side` picture: that size,
    // else the nearest larger (scaled down well), the scalable one, the
    // nearest smaller, the pixmaps.
    std::string find(const std::vector<std::string>& names, int side = 32) const;

private:
    struct Folder {
        std::string path;  // trailing '/'
        int size = 0;      // 0: scalable; -1: the pixmaps
        int theme = 0;     // a theme's pictures go before the next theme's
    };

    void add_theme(const std::string& theme_folder, int theme);
    // The folders in the order they are searched for the side.
    std::vector<const Folder*> search_order(int side) const;

    std::vector<Folder> m_folders;
};

}  // namespace platform::shell
