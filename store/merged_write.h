// Writing a key file that other programs may write at the same moment (a
// state file in a shared folder).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "store/kept_parse.h"
#include "store/key_file.h"

namespace store {

// `merge` writes this program's changes into a store read from the file at
// `path`. When the file changed on disk between that read and the write (a
// save of another program came in between), the changes are merged again
// into the file as it is now, for a few rounds at most, so that what the
// other program saved is kept. True when written or nothing had to be
// written; false with the reason when the write failed or the file could
// not hold a text given to it (the rest is written all the same).
//
// With `kept`, the store kept there is merged into instead of a new reading
// of the file while the file is still the one it stands for (same identity,
// size, times and content), and the store as read or written ends up kept
// there for the next write.
bool write_merged(std::string_view path, const std::function<void(CHoldini&)>& merge, std::string* error = nullptr,
                  KeptParse* kept = nullptr);

}  // namespace store
