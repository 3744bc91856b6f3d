// Folders of the process and of the user. All results are CP932 and end
// with '/'; empty when the folder cannot be found.
#pragma once

#include <string>
#include <string_view>

namespace platform::sys {

// The full path of the running executable.
std::string executable_path();
// The executable's folder. A run with another program folder says so in
// its options (ui::ProgramOptions::executable_folder).
std::string executable_folder();

std::string temp_folder();    // $TMPDIR, else /tmp/
std::string home_folder();    // $HOME, else the password database
std::string config_folder();  // $XDG_CONFIG_HOME, else home + ".config/"

}  // namespace platform::sys
