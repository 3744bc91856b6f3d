// Folders of the process and of the user. All results are CP932 and end
// with '/'; empty when the folder cannot be found.
#pragma once

#include <string>
#include <string_view>

namespace platform::sys {

// The full path of the running executable (never overridden).
std::string executable_path();
// The executable's folder, or the override while one is set.
std::string executable_folder();
// Makes executable_folder() answer `folder` (a trailing '/' is added);
// an empty folder restores the real one.
void set_executable_folder_override(std::string_view folder);

std::string temp_folder();    // $TMPDIR, else /tmp/
std::string home_folder();    // $HOME, else the password database
std::string config_folder();  // $XDG_CONFIG_HOME, else home + ".config/"

}  // namespace platform::sys
