#include "platform/fs/folder_identity.h"

#include "platform/fs/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

bool mount_place(std::string_view path, MountPlace& out)
{
    const std::string native = detail::native_path(path);
    if (native.empty())
        return false;
    struct statx stx;
    if (statx(AT_FDCWD, native.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &stx) == 0) {
        out.device = makedev(stx.stx_dev_major, stx.stx_dev_minor);
        out.mount_root = (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
                         (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
        return true;
    }
    struct stat st;
    if (!detail::look(native, st))
        return false;
    out.device = static_cast<std::uint64_t>(st.st_dev);
    out.mount_root = false;  // the device alone tells
    return true;
}

bool on_other_mount(std::string_view path, const MountPlace& start)
{
    MountPlace here;
    if (!mount_place(path, here))
        return false;
    return here.device != start.device || here.mount_root;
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
