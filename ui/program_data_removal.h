// Removing the program's own data from a folder tree, and removing whole
// folder trees the program made.
//
// The program's data in a folder is its state file, its data folder with
// everything in it and its monitor list file. Neither walk ever follows a
// symbolic link: a link is removed as a link, and nothing it names is
// touched. Entries that cannot be removed stay; the walk goes on, and
// nothing is reported. Like `rm --one-file-system`, neither walk leaves the
// file system of the folder it starts from: a folder below it where another
// mount begins (another disk, a bind mount) is left whole and named in the
// result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

enum class RemovalScope {
    ProgramDataOnly,  // the user's files and folders stay
    Everything,       // every file goes; subfolders are stripped and removed
};

// Folders (CP932, ending in '/') a walk left alone because another mount
// begins there.
using SkippedMounts = std::vector<std::string>;

// Strips the program's data below folder (a path ending in '/'). A folder
// that holds a monitor list file is a mirror the program made: once its
// data is gone it is removed too, when nothing else is left in it.
SkippedMounts remove_program_data(std::string_view folder, RemovalScope scope);

// Deletes everything below folder and the folder itself.
SkippedMounts remove_tree(std::string_view folder);

// What a folder holds besides the program's own entries, counted from the
// disk now: a state file and a monitor list file that are files, a data
// folder that is a folder. Everything else counts as the user's (a link
// under one of the program's names too); the ".hidden" list is never listed.
struct UserEntries {
    bool listed = true;  // false: the folder could not be read (see reason)
    std::string reason;
    long long files = 0;  // files and links
    long long folders = 0;
    bool none() const { return listed && files == 0 && folders == 0; }
};
UserEntries count_user_entries(std::string_view folder);

// Removes a folder that holds nothing but the program's own entries: they
// are stripped, then the folder goes. True when the folder is gone; a folder
// with anything of the user's in it is left exactly as it is.
bool remove_if_only_program_data(std::string_view folder);

}  // namespace ui
