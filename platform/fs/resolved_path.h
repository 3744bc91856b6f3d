// Where a path really leads: every symbolic link and "." or ".." step of
// the part of it that exists is resolved, the rest is kept as written.
#pragma once

#include <string>
#include <string_view>

namespace platform::fs {

// CP932 in and out; an absolute path gives an absolute path without a
// trailing '/' (the root stays "/"); a relative path is taken from the
// current folder. Empty for an empty path.
std::string resolved_path(std::string_view path);

}  // namespace platform::fs
