/*
 * Answers whether paths exist below one folder with fstatat on a descriptor held for the object's
 * lifetime.
 */
#include "platform/fs/folder_lookup.h"

#include "platform/fs/fs.h"
#include "platform/fs/native_path.h"
#include "platform/text/codec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {

FolderLookup::FolderLookup(std::string_view folder) : m_folder(folder) {
    const std::string native = detail::native_path(folder);
    if (!native.empty()) m_fd = open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

FolderLookup::~FolderLookup() {
    if (m_fd >= 0) close(m_fd);
}

bool FolderLookup::exists(std::string_view relative) const {
    // An absolute path would make fstatat ignore m_fd and look outside the folder.
    if (relative.empty() || relative.front() == '/') return false;
    if (m_fd < 0) {
        std::string whole = m_folder;
        if (!whole.empty() && whole.back() != '/') whole += '/';
        whole += relative;
        return platform::fs::exists(whole);
    }
    // Trailing slashes must go: with "link/" the system would follow the link despite
    // AT_SYMLINK_NOFOLLOW, so "link//" is looked up as "link".
    std::string native = platform::text::to_utf8(relative);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    struct stat st;
    return fstatat(m_fd, native.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace platform::fs
