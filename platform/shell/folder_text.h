// Small path helpers shared by the shells (CP932 or native alike: they only
// look at '/' and '.').
#pragma once

#include <string>
#include <string_view>

namespace platform::shell {

// "/a/b/." or "/a/b" -> "/a/b/": the form the callers build for "the
// folder itself", reduced to a plain folder path.
std::string plain_folder(std::string_view folder);

// "/a/b/c.txt" -> "/a/b/"; "c.txt" -> "".
std::string folder_of(std::string_view path);

}  // namespace platform::shell
