#include "platform/shell/icon_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace platform::shell {
namespace {

// Size folders, best first for a 32x32 picture: exact, then larger ones
// (scaled down well), then the scalable ones, then smaller ones.
const char* const size_folders[] = {"32x32",   "48x48",    "64x64", "96x96", "128x128", "256x256",
                                    "512x512", "scalable", "24x24", "22x22", "16x16"};
const char* const themes[] = {"Adwaita", "hicolor"};
const char* const extensions[] = {".png", ".svg", ".xpm"};

bool is_folder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_file(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> subfolders(const std::string& folder) {
    std::vector<std::string> out;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return out;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (is_folder(folder + name)) out.push_back(folder + name + '/');
    }
    closedir(dir);
    std::sort(out.begin(), out.end());  // the same order on every run
    return out;
}

std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

IconSearch::IconSearch(const std::vector<std::string>& data_folders) {
    for (const char* theme : themes)
        for (const std::string& data : data_folders) add_theme(with_slash(data) + "icons/" + theme + '/');
    for (const std::string& data : data_folders) {
        std::string pixmaps = with_slash(data) + "pixmaps/";
        if (is_folder(pixmaps)) m_folders.push_back(pixmaps);
    }
}

void IconSearch::add_theme(const std::string& theme_folder) {
    for (const char* size : size_folders) {
        std::string size_folder = theme_folder + size + '/';
        for (const std::string& category : subfolders(size_folder)) m_folders.push_back(category);
    }
}

std::vector<std::string> IconSearch::default_data_folders() {
    std::vector<std::string> out;
    const char* data_home = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data_home && data_home[0] == '/')
        out.push_back(data_home);
    else if (home && home[0] == '/')
        out.push_back(std::string(home) + "/.local/share");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && dirs[0] ? dirs : "/usr/local/share:/usr/share";
    std::stringstream parts(list);
    std::string part;
    while (std::getline(parts, part, ':'))
        if (!part.empty() && part[0] == '/') out.push_back(part);
    return out;
}

std::string IconSearch::find(const std::vector<std::string>& names) const {
    for (const std::string& name : names) {
        // An icon name is a bare name; anything with a path in it is not ours to open.
        if (name.empty() || name.find('/') != std::string::npos) continue;
        for (const std::string& folder : m_folders)
            for (const char* extension : extensions) {
                std::string path = folder + name + extension;
                if (is_file(path)) return path;
            }
    }
    return {};
}

}  // namespace platform::shell
