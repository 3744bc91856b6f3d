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
//
// `settled`, when given, tells whether the identity alone can later tell
// that the file still holds what it holds now: on a disk of this machine,
// where the file's times come from this machine's clock, once its last
// change lies far enough back that a later change cannot fall into the same
// tick of that clock (and so leave the same times). Elsewhere, or for a
// file changed a moment ago, only its content can tell.
bool file_identity(std::string_view path, FileIdentity& out, bool* settled = nullptr);

}  // namespace platform::fs
