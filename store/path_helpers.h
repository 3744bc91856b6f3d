// Path texts: separators, normalisation, absolute and relative forms.
//
// PathStyle::windows works with '\' (a '/' is read as '\'), drive letters
// and network paths "\\server\share\". PathStyle::posix is the native form
// the program runs with: '/' separates, an absolute path begins with '/', and
// a '\' in a relative path (the form stored in files) is read as '/'. In both
// styles "http:" addresses keep '/' and "file:" addresses stay as given.
#pragma once

#include <string>
#include <string_view>

namespace store {

enum class PathStyle { windows, posix };

// Every '/' becomes '\' / every '\' becomes '/' (second bytes of double-byte
// characters stay).
std::string to_backslashes(std::string_view text);
void to_backslashes(std::string& text);
void to_slashes(std::string& text);

// Index of the final character when it is the separator (0 for the text of
// just one); otherwise minus the text's length.
int trailing_backslash(std::string_view text, PathStyle style);
// As trailing_backslash; when that is above 0 the final separator is removed.
int strip_trailing_backslash(std::string& text, PathStyle style);

// Resolves "x\..\" and "\.\" parts and drops a leading ".\"; a leading ".."
// that cannot be resolved stays.
std::string normalize_path(std::string_view path, PathStyle style);

// rel resolved against the folder base. Without rel (nullptr) the base as is;
// an absolute rel (and web and file addresses) as is.
std::string absolute_path(const std::string* rel, std::string_view base, PathStyle style);
std::string absolute_path(std::string_view rel, std::string_view base, PathStyle style);

// target relative to the folder base ("..\x", "sub\", ".\" for the base
// itself); the target as is when they share no folder. Empty for an empty
// target. POSIX style compares case-sensitively, as the file system does.
std::string relative_path(std::string_view target, std::string_view base, PathStyle style);

// True for a path that is not relative in the style (drive, network, rooted,
// "http:" or "file:").
bool is_absolute_path(std::string_view path, PathStyle style);

// Relative paths are stored in files with '\' separators, the form every copy
// of the program reads; absolute paths and addresses are stored as they are.
std::string to_stored_path(std::string_view native_path);
std::string from_stored_path(std::string_view stored_path);

}  // namespace store
