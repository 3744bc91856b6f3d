// Fills an Entry from what the system reports about one name, without
// following a link.
#pragma once

#include "platform/fs/fs.h"

#include <string>

namespace platform::fs::detail {

// name is native and relative to folder_fd (or AT_FDCWD with a whole path).
bool read_entry(int folder_fd, const char* name, Entry& out);

}  // namespace platform::fs::detail
