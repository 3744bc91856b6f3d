#include "platform/fs/entry_reader.h"

#include "platform/fs/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace platform::fs::detail {

namespace {

FileTime statx_time(const struct statx_timestamp& t) {
    return static_cast<FileTime>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void fill_from_mode(unsigned mode, Entry& out) {
    out.is_folder = S_ISDIR(mode);
    out.is_link = S_ISLNK(mode);
    out.read_only = !out.is_link && (mode & 0222) == 0;
}

// Where a link leads is looked at once, with its target's own status; a
// loop ends in ELOOP and leads nowhere.
void look_through_link(int folder_fd, const char* name, Entry& out) {
    struct stat st;
    out.links_to_folder = out.is_link && fstatat(folder_fd, name, &st, AT_NO_AUTOMOUNT) == 0 && S_ISDIR(st.st_mode);
}

bool read_with_stat(int folder_fd, const char* name, Entry& out) {
    struct stat st;
    if (fstatat(folder_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    fill_from_mode(st.st_mode, out);
    out.size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    out.write_time = file_time(st.st_mtim);
    out.create_time = out.write_time;
    look_through_link(folder_fd, name, out);
    return true;
}

}  // namespace

bool read_entry(int folder_fd, const char* name, Entry& out) {
    struct statx stx;
    if (statx(folder_fd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0) {
        if (errno == ENOSYS) return read_with_stat(folder_fd, name, out);
        return false;
    }
    fill_from_mode(stx.stx_mode, out);
    out.size = S_ISREG(stx.stx_mode) ? stx.stx_size : 0;
    out.write_time = statx_time(stx.stx_mtime);
    out.create_time = (stx.stx_mask & STATX_BTIME) ? statx_time(stx.stx_btime) : out.write_time;
    look_through_link(folder_fd, name, out);
    return true;
}

}  // namespace platform::fs::detail
