// The key files this process wrote itself, with the size and write time they
// had right after the write. A file that still shows both was written whole
// by us and by nobody since, so a reader need not wait for it to settle.
#pragma once

#include <string_view>

#include "platform/fs/fs.h"

namespace store::detail {

void note_own_write(std::string_view path, const platform::fs::Entry& entry);
bool is_own_write(std::string_view path, const platform::fs::Entry& entry);

}  // namespace store::detail
