/*
 * Builds a folder chain downwards and takes it apart from the bottom, each step relative to an
 * open folder handle. The constructor stops without an error at the first failure, and m_levels
 * tells how far it got. The destructor goes through the static remove, which finds the depth
 * itself and does not use m_levels.
 */
#include "tests/support/deep_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace testing_support {

namespace {

constexpr int kOpenFolder = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

}  // namespace

DeepTree::DeepTree(const std::string& top, int levels, const std::string& name, bool with_files)
    : m_top(top), m_name(name) {
    int folder = open(top.c_str(), kOpenFolder);
    while (folder >= 0 && m_levels < levels && mkdirat(folder, name.c_str(), 0755) == 0) {
        const int child = openat(folder, name.c_str(), kOpenFolder);
        close(folder);
        folder = child;
        if (folder < 0) break;
        ++m_levels;
        if (with_files) {
            const int file = openat(folder, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (file < 0) break;
            const bool written = write(file, "0123456789", 10) == 10;
            close(file);
            if (!written) break;
        }
    }
    if (folder >= 0) close(folder);
}

DeepTree::~DeepTree() { remove(m_top, m_name); }

void DeepTree::remove(const std::string& top, const std::string& name) {
    // Down by handles, then up again removing each level's content.
    std::vector<int> folders{open(top.c_str(), kOpenFolder)};
    while (folders.back() >= 0) folders.push_back(openat(folders.back(), name.c_str(), kOpenFolder | O_NOFOLLOW));
    // The last entry is the failed open that ended the descent; if top itself failed, the list is
    // now empty and nothing is removed.
    folders.pop_back();
    // Deepest first: AT_REMOVEDIR takes only an empty folder, and the previous turn has emptied
    // the one named here.
    for (std::size_t i = folders.size(); i-- > 0;) {
        unlinkat(folders[i], "f", 0);
        unlinkat(folders[i], name.c_str(), AT_REMOVEDIR);
        close(folders[i]);
    }
}

}  // namespace testing_support
