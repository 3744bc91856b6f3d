// Checks on paths the user named (launch and jump targets, file patterns).
// A target may be reached through symbolic links: starting a document or
// opening a folder goes where the link points, so the checks do too. They
// only look; nothing here walks into or changes what a link names.
#pragma once

#include <string>
#include <string_view>

namespace shelf::detail {

// A regular file, itself or at the end of a chain of symbolic links.
bool names_file(const std::string& path);
// A folder, itself or at the end of a chain of symbolic links.
bool names_folder(const std::string& path);

// A file-name pattern with '*' (any run) and '?' (one byte), letter case
// ignored for ASCII; a pattern ending in ".*" also matches names without a
// dot, as "*.*" matches every name.
bool matches_pattern(std::string_view name, std::string_view pattern);

}  // namespace shelf::detail
