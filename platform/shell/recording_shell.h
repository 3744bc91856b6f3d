// A shell that starts nothing and only writes down each request as one
// line: "open PATH", "explore PATH", "select PATH", "new-instance PATH",
// "launch PROGRAM ARG...". Lookups answer what was set beforehand, and a
// kind of request can be made to fail, as a desktop without a handler for
// it would.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/shell/shell.h"

namespace platform::shell {

class RecordingShell : public Shell {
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

    // The requests so far, oldest first.
    std::vector<std::string> lines() const;
    // The requests so far, and forgets them.
    std::vector<std::string> take_lines();

    // Answers of the lookups: the program for files with the given
    // extension (".txt", or "" for files without one), the desktops.
    void set_program_for_extension(const std::string& extension, ProgramInfo program);
    void set_desktop_folders(std::string desktop, std::string common_desktop);
    // Requests of the kind (the first word of their line: "open",
    // "explore", ...) are still written down but fail with the reason;
    // an empty reason lets them succeed again.
    void set_refusal(const std::string& kind, std::string reason);

private:
    // Writes the line down; the refusal of its kind, if any.
    Status record(std::string line);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::map<std::string, ProgramInfo> m_programs;
    std::map<std::string, std::string> m_refusals;
    std::string m_desktop;
    std::string m_common_desktop;
};

}  // namespace platform::shell
