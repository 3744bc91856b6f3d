// Whole-file reading and safe replacement of files on native paths.
#pragma once

#include "platform/fs/fs.h"

#include <sys/types.h>

#include <cerrno>
#include <cstdint>

#include <string>
#include <string_view>

namespace platform::fs::detail {

// What read_native gives for a FIFO, a socket or a device.
constexpr int kNotRegularFile = ENXIO;

// Reads a whole regular file of at most most_bytes; 0 or the errno: ELOOP
// for a refused link, EISDIR for a folder, kNotRegularFile for anything
// else that is no regular file (never opened, so nothing waits on it),
// EFBIG for a larger file (found before anything is allocated), ENOMEM.
// Only the first head_bytes are read, when fewer.
int read_native(const std::string& native, std::string& out, FinalLink link = FinalLink::follow,
                std::uint64_t most_bytes = kMostTextBytes, std::uint64_t head_bytes = UINT64_MAX);

// Creates a new file with a unique name in the folder; the descriptor, or -1
// with errno set. The name begins with '.', so it is hidden while it exists.
int create_temp_beside(const std::string& native_folder, mode_t mode, std::string& temp_path);

// What write_native_atomic makes its temporary file with: create_temp_beside,
// unless a test stands in a folder that refuses new names (none refuses
// root). Returns the maker it replaces.
using TempFileMaker = int (*)(const std::string& native_folder, mode_t mode, std::string& temp_path);
TempFileMaker set_temp_file_maker(TempFileMaker maker);

// How a replacement reaches the disk.
enum class Placement {
    replace,       // beside and renamed over; in place where the folder refuses that
    replace_only,  // beside and renamed over, never in place
    in_place,      // in place at once: the way a folder that refuses renames goes
};

// Writes data under a temporary name beside the file, flushes it and renames
// it over the file (keeping the old permission bits; a link is replaced, not
// followed). The stale temporary files of the folder are removed first. In
// place, a link is refused, and a rescue copy of the old content is kept
// until the new content is synced. shown_path names the file in messages.
Status write_native_atomic(const std::string& native, std::string_view data, std::string_view shown_path,
                           Placement placement = Placement::replace);

}  // namespace platform::fs::detail
