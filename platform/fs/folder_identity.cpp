#include "platform/fs/folder_identity.h"

#include "platform/fs/native_path.h"
#include "platform/fs/resolved_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform::fs {

namespace {

// O_PATH: a folder that may not be read still has its place in the tree.
constexpr int kOpenFolder = O_PATH | O_DIRECTORY | O_CLOEXEC;
// No real tree is this deep; a loop of ".." that never reaches the root
// (a file system that lies) ends here.
constexpr int kMostLevels = 1 << 16;

bool octal_digit(char c) { return c >= '0' && c <= '7'; }

// The mount table's "\040" and the like back to the bytes they stand for.
std::string unescaped(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && octal_digit(field[i + 1]) && octal_digit(field[i + 2]) &&
            octal_digit(field[i + 3])) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// `path` is `folder` or lies inside it (native, no trailing '/').
bool within(const std::string& path, const std::string& folder) {
    if (folder == "/") return true;
    return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

}  // namespace

bool file_system_place(std::string_view path, FileSystemPlace& out) {
    const std::string real = detail::native_path(resolved_path(path));
    if (real.empty() || real.front() != '/') return false;
    std::ifstream table("/proc/self/mountinfo");
    std::string line;
    std::size_t best = 0;
    bool found = false;
    // A system with this many mounts is none this program meets.
    for (int lines = 0; lines < 100000 && std::getline(table, line); ++lines) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        if (!(fields >> id >> parent >> device >> root >> point)) continue;
        root = unescaped(root);
        point = unescaped(point);
        // The longest mount point wins; of two on one point, the later.
        if (!within(real, point) || point.size() < best) continue;
        best = point.size();
        found = true;
        const std::string rest = point == "/" ? real : real.substr(point.size());
        out.device = device;
        out.path = root == "/" ? (rest.empty() ? "/" : rest) : root + rest;
    }
    return found;
}

bool places_overlap(const FileSystemPlace& a, const FileSystemPlace& b) {
    return a.device == b.device && (within(a.path, b.path) || within(b.path, a.path));
}

bool FolderLineage::holds(const FolderId& id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool identity_of(int fd, FolderId& out) {
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    out.device = static_cast<std::uint64_t>(st.st_dev);
    out.inode = static_cast<std::uint64_t>(st.st_ino);
    return true;
}

std::vector<FolderId> folder_lineage_of(int fd) {
    std::vector<FolderId> ids;
    // One handle at a time: the walk up costs two descriptors at most.
    int current = openat(fd, ".", kOpenFolder);
    for (int level = 0; current >= 0 && level < kMostLevels; ++level) {
        FolderId id;
        if (!identity_of(current, id) || (!ids.empty() && ids.back() == id)) break;  // the root is its own parent
        ids.push_back(id);
        const int parent = openat(current, "..", kOpenFolder);
        close(current);
        current = parent;
    }
    if (current >= 0) close(current);
    return ids;
}

bool mount_place(std::string_view path, MountPlace& out) {
    const std::string native = detail::native_path(path);
    if (native.empty()) return false;
    struct statx stx;
    if (statx(AT_FDCWD, native.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &stx) == 0) {
        out.device = makedev(stx.stx_dev_major, stx.stx_dev_minor);
        out.mount_root =
            (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 && (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
        return true;
    }
    struct stat st;
    if (!detail::look(native, st)) return false;
    out.device = static_cast<std::uint64_t>(st.st_dev);
    out.mount_root = false;  // the device alone tells
    return true;
}

bool on_other_mount(std::string_view path, const MountPlace& start) {
    MountPlace here;
    if (!mount_place(path, here)) return false;
    return here.device != start.device || here.mount_root;
}

FolderLineage folder_lineage(std::string_view path) {
    FolderLineage lineage;
    std::string native = detail::native_path(path);
    if (native.empty() || native.front() != '/') return lineage;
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
        if (native == "/") return lineage;
        const std::size_t slash = native.rfind('/');
        native = slash == 0 ? std::string("/") : native.substr(0, slash);
    }
}

}  // namespace platform::fs
