// Small file-system helpers shared by the shelf, the drawing and the commands.
//
// Paths are CP932 texts with '/' as separator; folder paths end with '/'.
// Nothing here reports to the user: results tell what happened, and a failing
// step leaves the file system as it was. Symbolic links are treated like
// shortcut files: they count as files, are removed as links and never walked
// into.
#pragma once

#include "platform/fs/fs.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// Attribute bits reported by file_info.
enum FileAttribute : unsigned {
    attribute_read_only = 0x01,
    attribute_hidden = 0x02,
    attribute_folder = 0x10,
    attribute_link = 0x400,
};

// True when the path exists and is not a folder. A final name with '*' or
// '?' looks up the first matching entry of its folder.
bool file_info(std::string_view path, unsigned* attributes = nullptr, platform::fs::FileTime* write_time = nullptr);
bool is_file(std::string_view path);
// The whole size in bytes, or -1 when the lookup fails.
std::int64_t file_size(std::string_view path);

// What ensure_folder found or did; only one level is created.
enum class FolderEnsured { existed, created, failed, no_path };
[[nodiscard]] FolderEnsured ensure_folder(std::string_view path);
// The folder is there after ensure_folder.
inline bool folder_ready(FolderEnsured e) { return e == FolderEnsured::existed || e == FolderEnsured::created; }
// True when the path is a real folder that can be listed.
bool folder_exists(std::string_view folder);
// Removes an empty folder (failure unreported): false, removing nothing,
// when the path names something other than a folder.
bool remove_folder(std::string_view folder);
// Deletes every file and link of the folder (no subfolders); returns how many
// were listed.
int delete_files_in(std::string_view folder);
// Deletes a whole tree depth first; a link is removed, never walked into.
// What cannot be removed stays, unreported.
void delete_tree(std::string_view folder);
// Makes the path a folder path: false for an empty path.
bool as_folder_path(std::string& path);

// True when the read-only state changed and reads back as wanted.
bool set_read_only(std::string_view path, bool on);
// With a name (not empty) that differs from the path's file name (ASCII case
// ignored): nothing. Otherwise hides the file. True when a visible file was
// hidden.
bool hide_if_named(std::string_view name, std::string_view path);
// With a differing name: false. Otherwise true when a hidden file was made
// visible.
bool unhide_if_named(std::string_view name, std::string_view path);
// Hides the file; true when it already was hidden.
bool hide_file(std::string_view path);

// Entry names of folder matching the pattern ('*' and '?', ASCII case
// ignored, "*.*" matches every name). Names that begin with excluded_prefix
// (ASCII case ignored) are left out. Kind 0 keeps files and links and adds
// their sizes to total_size; kind 1 keeps real folders only.
std::vector<std::string> list_folder(std::string_view pattern, std::string_view folder, int kind,
                                     std::uint64_t* total_size = nullptr, std::string_view excluded_prefix = {});
// True when name matches pattern as list_folder matches.
bool matches_pattern(std::string_view pattern, std::string_view name);
// Ascending by unsigned bytes, no locale.
void sort_names(std::vector<std::string>& names);

// Makes the folder of the path the current folder: false when that failed.
bool enter_folder_of(std::string_view path);

// What a file is to a launcher: a program (".exe" or an executable regular
// file), a picture, or any other document; `none` for a shortcut that leads
// nowhere.
enum class FileKind { none, program, document, image };
[[nodiscard]] FileKind file_kind(std::string_view path);
// Target of a shortcut: a symbolic link's target, or the local path found in
// a Windows shortcut file. `program` or `document` (never `image`) by the
// target, `none` when there is none (out empty).
[[nodiscard]] FileKind read_link_target(std::string_view path, std::string& out);

// The program that opens a file; empty when none is known. The shell layer
// installs the real lookup; until then a program opens itself and nothing
// else is known.
using ProgramLookup = std::function<std::string(std::string_view file)>;
void set_program_lookup(ProgramLookup lookup);
// The file's kind (for a shortcut: read_link_target's result, a failure
// returned at once with out empty) and in out the program that opens it.
[[nodiscard]] FileKind find_program_for(std::string& out, std::string_view file);

// The first of folder + name + ".png", ".jpg", ".bmp", ".gif", ".tif" that is
// a file, else empty.
std::string find_image_beside(std::string_view name, std::string_view folder);
// True when path + one of those extensions is a file (copied to out).
bool find_image_for(std::string* out, std::string_view path_without_extension);

// The line of text starting at offset, without its line end. next receives
// the offset of the following line, or -1 when the text ends. One CR or LF,
// optionally followed by one more CR or LF, ends a line.
std::string read_line(std::string_view text, std::size_t offset, std::int64_t& next);

}  // namespace store
