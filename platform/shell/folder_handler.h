// The application a folder is opened with must be a file manager, never this
// program: a user may have made it the desktop's handler of folders, and a
// folder handed to it would open on another shelf instead.
#pragma once

#include <string>
#include <string_view>

namespace platform::shell {

// True when `executable` (a path, or a bare name looked up in PATH) is this
// program, whose full path is `own`: the same file (through links too) or a
// program of the same name.
bool is_own_program(std::string_view executable, std::string_view own);

}  // namespace platform::shell
