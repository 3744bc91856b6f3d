// Whole-file reading and safe replacement of files on native paths.
#pragma once

#include "platform/fs/fs.h"

#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform::fs::detail {

// Reads a whole file (following a link); 0 or the errno.
int read_native(const std::string& native, std::string& out);

// Creates a new file with a unique name in the folder; the descriptor, or -1
// with errno set. The name begins with '.', so it is hidden while it exists.
int create_temp_beside(const std::string& native_folder, mode_t mode, std::string& temp_path);

// Writes data under a temporary name beside the file, flushes it and renames
// it over the file (keeping the old permission bits); falls back to writing
// in place where the folder refuses that. shown_path names the file in
// messages.
Status write_native_atomic(const std::string& native, std::string_view data, std::string_view shown_path);

}  // namespace platform::fs::detail
