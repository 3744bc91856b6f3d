// Which file a path names and the state it is in, to tell whether a file is
// still the one read or written before: the same file (device and inode),
// the same size and the same write and change times, to the nanosecond.
#pragma once

#include "platform/fs/fs.h"

#include <cstdint>
#include <string_view>

namespace platform::fs {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    FileTime write_time = 0;
    FileTime change_time = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Of the file at `path` (CP932), without following a final link; false
// when there is nothing there or it is no regular file.
bool file_identity(std::string_view path, FileIdentity& out);

}  // namespace platform::fs
