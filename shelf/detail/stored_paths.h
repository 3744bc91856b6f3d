// Paths as the shelf stores them in its files: relative paths with '\' (the
// form other copies of the program read on a shared folder), absolute paths
// as they are; read back with either separator. Built on the store's path
// helpers in POSIX style.
#pragma once

#include <string>
#include <string_view>

namespace shelf::detail {

// The stored form of `target` relative to `base` (a folder ending with '/'):
// ".\" for the base itself, "sub\x" below it, "..\" per level up when both
// share a folder below the root, and the target unchanged when they share
// nothing.
std::string to_stored_relative(std::string_view target, std::string_view base);

// Resolves a stored path against `base`: absolute paths come back unchanged,
// relative ones (either separator) are joined to the base and normalised.
std::string resolve_stored(std::string_view stored, std::string_view base);

// The folder part of a native path, ending with '/' ("/a/b.txt" -> "/a/").
std::string folder_of(std::string_view path);
// The last component of a path without its trailing '/'.
std::string last_component(std::string_view path);
// Extension with the dot, "" when none ("a/b.GIF" -> ".GIF").
std::string extension_of(std::string_view path);

bool equals_nocase(std::string_view a, std::string_view b);
bool starts_with_nocase(std::string_view text, std::string_view prefix);

// The first byte of a double-byte CP932 character (followed by its valid
// second byte).
bool is_lead_byte(std::string_view text, std::size_t index);

}  // namespace shelf::detail
