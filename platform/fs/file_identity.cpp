#include "platform/fs/file_identity.h"

#include "platform/fs/native_path.h"

#include <sys/stat.h>

namespace platform::fs {

bool file_identity(std::string_view path, FileIdentity& out) {
    struct stat st;
    if (!detail::look(detail::native_path(path), st) || !S_ISREG(st.st_mode)) return false;
    out.device = static_cast<std::uint64_t>(st.st_dev);
    out.inode = static_cast<std::uint64_t>(st.st_ino);
    out.size = static_cast<std::uint64_t>(st.st_size);
    out.write_time = detail::file_time(st.st_mtim);
    out.change_time = detail::file_time(st.st_ctim);
    return true;
}

}  // namespace platform::fs
