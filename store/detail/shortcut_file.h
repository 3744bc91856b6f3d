// The local base path inside the bytes of a Windows shortcut (".lnk") file.
#pragma once

#include <string>
#include <string_view>

namespace store::detail {

// After a volume description whose label offset is 16 and its label comes
// the local base path; the first such path of 1 to 511 bytes, else empty.
std::string shortcut_base_path(std::string_view data);

}  // namespace store::detail
