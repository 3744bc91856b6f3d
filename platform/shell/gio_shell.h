// The desktop shell on GIO: default handlers, the file manager's D-Bus
// interface for showing a selected file, spawning with an argument vector.
#pragma once

#include "platform/shell/shell.h"

namespace platform::shell {

class GioShell : public Shell {
public:
    Status open_document(std::string_view path) override;
    Status explore_folder(std::string_view folder) override;
    Status show_file_in_folder(std::string_view file) override;
    Status launch_program(std::string_view program, const std::vector<std::string>& arguments,
                          std::string_view working_folder = {}) override;
    Status start_new_instance(std::string_view folder) override;
    ProgramInfo program_for(std::string_view file) override;
    IconImage file_icon(std::string_view file, int side) override;
    std::string desktop_folder() override;
    std::string common_desktop_folder() override;
};

}  // namespace platform::shell
