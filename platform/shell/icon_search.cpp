#include "platform/shell/icon_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace platform::shell {
namespace {

// The size folders of a theme (0: the scalable pictures).
struct SizeFolder {
    const char* name;
    int size;
};
const SizeFolder size_folders[] = {{"16x16", 16},    {"22x22", 22},    {"24x24", 24},  {"32x32", 32},
                                   {"48x48", 48},    {"64x64", 64},    {"96x96", 96},  {"128x128", 128},
                                   {"256x256", 256}, {"512x512", 512}, {"scalable", 0}};

// How well a folder of pictures of `size` serves a picture of `side`: lower
// is better.
long long fitness(int size, int side) {
    if (size < 0) return 4LL << 20;        // pixmaps: last
    if (size == 0) return 2LL << 20;       // scalable: after every larger size
    if (size >= side) return size - side;  // exact, then the nearest larger
    return (3LL << 20) + (side - size);    // then the nearest smaller
}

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

// Expects the folder with its trailing slash, since names are appended directly. Links to folders
// count as folders, and a folder that cannot be opened gives an empty list.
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
    int theme = 0;
    for (const char* name : themes) {
        for (const std::string& data : data_folders) add_theme(with_slash(data) + "icons/" + name + '/', theme);
        ++theme;
    }
    for (const std::string& data : data_folders) {
        std::string pixmaps = with_slash(data) + "pixmaps/";
        if (is_folder(pixmaps)) m_folders.push_back({pixmaps, -1, theme});
    }
}

void IconSearch::add_theme(const std::string& theme_folder, int theme) {
    for (const SizeFolder& size : size_folders) {
        std::string size_folder = theme_folder + size.name + '/';
        for (const std::string& category : subfolders(size_folder)) m_folders.push_back({category, size.size, theme});
    }
}

std::vector<const IconSearch::Folder*> IconSearch::search_order(int side) const {
    std::vector<const Folder*> order;
    order.reserve(m_folders.size());
    for (const Folder& folder : m_folders) order.push_back(&folder);
    // Theme by theme, each by size; stable, so that within one size the
    // data folders keep their order.
    std::stable_sort(order.begin(), order.end(), [side](const Folder* l, const Folder* r) {
        if (l->theme != r->theme) return l->theme < r->theme;
        return fitness(l->size, side) < fitness(r->size, side);
    });
    return order;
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

std::string IconSearch::find(const std::vector<std::string>& names, int side) const {
    const std::vector<const Folder*> order = search_order(side);
    for (const std::string& name : names) {
        // An icon name is a bare name; anything with a path in it is not ours to open.
        if (name.empty() || name.find('/') != std::string::npos) continue;
        for (const Folder* folder : order)
            for (const char* extension : extensions) {
                std::string path = folder->path + name + extension;
                if (is_file(path)) return path;
            }
    }
    return {};
}

}  // namespace platform::shell
