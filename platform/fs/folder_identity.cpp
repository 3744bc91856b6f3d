#include "platform/fs/folder_identity.h"

#include "platform/fs/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace platform::fs {

namespace {

// O_PATH: a folder that may not be read still has its place in the tree.
constexpr int kOpenFolder = O_PATH | O_DIRECTORY | O_CLOEXEC;
// No real tree is this deep; a loop of ".." that never reaches the root
// (a file system that lies) ends here.
constexpr int kMostLevels = 1 << 16;

}  // namespace

bool FolderLineage::holds(const FolderId& id) const
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool identity_of(int fd, FolderId& out)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return false;
    out.device = static_cast<std::uint64_t>(st.st_dev);
    out.inode = static_cast<std::uint64_t>(st.st_ino);
    return true;
}

std::vector<FolderId> folder_lineage_of(int fd)
{
    std::vector<FolderId> ids;
    // One handle at a time: the walk up costs two descriptors at most.
    int current = openat(fd, ".", kOpenFolder);
    for (int level = 0; current >= 0 && level < kMostLevels; ++level) {
        FolderId id;
        if (!identity_of(current, id) || (!ids.empty() && ids.back() == id))
            break;  // the root is its own parent
        ids.push_back(id);
        const int parent = openat(current, "..", kOpenFolder);
        close(current);
        current = parent;
    }
    if (current >= 0)
        close(current);
    return ids;
}

FolderLineage folder_lineage(std::string_view path)
{
    FolderLineage lineage;
    std::string native = detail::native_path(path);
    if (native.empty() || native.front() != '/')
        return lineage;
    for (bool first = true;; first = false) {
        const int fd = open(native.c_str(), kOpenFolder);
        if (fd >= 0) {
            lineage.exists = first;
            lineage.ids = folder_lineage_of(fd);
            close(fd);
            return lineage;
        }
        // A storage place not made yet lies where its nearest existing
        // ancestor is.
        if (native == "/")
            return lineage;
        const std::size_t slash = native.rfind('/');
        native = slash == 0 ? std::string("/") : native.substr(0, slash);
    }
}

}  // namespace platform::fs
