/*
 * Takes a snapshot of a regular file's device, inode, size and times, which callers can compare
 * with a later one. On request it also judges whether equal snapshots will be proof enough, which
 * takes both a last change at least three seconds old and a folder on a local disk.
 */
#include "platform/fs/file_identity.h"

#include "platform/fs/file_lock.h"
#include "platform/fs/native_path.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>

namespace platform::fs {

namespace {

// Longer than any tick of file times on a disk of this machine (FAT keeps
// write times in steps of two seconds).
constexpr FileTime kSettledAfter = FileTime{3} * 1000000000;

bool long_unchanged(const FileIdentity& id) {
    struct timespec now;
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
    // The later of the two times counts, as a write time can be set back by hand. A time in the
    // future gives a negative age and so never counts as settled.
    return detail::file_time(now) - std::max(id.write_time, id.change_time) >= kSettledAfter;
}

// "a/b.txt" gives "a/", "/x" gives "/", and a bare name gives ".".
std::string_view folder_part(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view(".") : path.substr(0, slash + 1);
}

}  // namespace

bool file_identity(std::string_view path, FileIdentity& out, bool* settled) {
    if (settled) *settled = false;
    struct stat st;
    if (!detail::look(detail::native_path(path), st) || !S_ISREG(st.st_mode)) return false;
    out.device = static_cast<std::uint64_t>(st.st_dev);
    out.inode = static_cast<std::uint64_t>(st.st_ino);
    out.size = static_cast<std::uint64_t>(st.st_size);
    out.write_time = detail::file_time(st.st_mtim);
    out.change_time = detail::file_time(st.st_ctim);
    if (settled) *settled = long_unchanged(out) && on_disk_of_this_machine(folder_part(path));
    return true;
}

}  // namespace platform::fs
