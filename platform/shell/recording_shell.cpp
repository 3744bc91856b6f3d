/*
 * Stands in for a desktop by writing requests down as text lines instead of carrying them out. The
 * request methods build a line beginning with a kind word and pass it to record, which stores it
 * and answers with success or a refusal set beforehand. Programs and desktop folders are likewise
 * answered from values set in advance. One mutex guards this shared state, so requests and
 * inspection may come from different threads.
 */
#include "platform/shell/recording_shell.h"

#include <utility>

#include "platform/shell/folder_text.h"

namespace platform::shell {
namespace {

std::string extension_of(std::string_view file) {
    std::size_t slash = file.rfind('/');
    std::size_t dot = file.rfind('.');
    // A dot before the last slash belongs to a folder: "/a.b/c" has no extension, while "/a/b.txt"
    // gives ".txt", dot included.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return std::string(file.substr(dot));
}

}  // namespace

Status RecordingShell::open_document(std::string_view path) { return record("open " + std::string(path)); }

Status RecordingShell::explore_folder(std::string_view folder) { return record("explore " + plain_folder(folder)); }

Status RecordingShell::show_file_in_folder(std::string_view file) { return record("select " + std::string(file)); }

// The working folder is left out of the line, so a request reads the same with or without one.
Status RecordingShell::launch_program(std::string_view program, const std::vector<std::string>& arguments,
                                      std::string_view) {
    std::string line = "launch " + std::string(program);
    for (const std::string& argument : arguments) line += ' ' + argument;
    return record(std::move(line));
}

Status RecordingShell::start_new_instance(std::string_view folder) {
    return record("new-instance " + std::string(folder));
}

ProgramInfo RecordingShell::program_for(std::string_view file) {
    std::lock_guard lock(m_mutex);
    // The match is exact and case-sensitive, and keys carry their dot. A file without an extension
    // looks up the empty key.
    auto found = m_programs.find(extension_of(file));
    return found == m_programs.end() ? ProgramInfo{} : found->second;
}

IconImage RecordingShell::file_icon(std::string_view, int) { return {}; }

std::string RecordingShell::desktop_folder() {
    std::lock_guard lock(m_mutex);
    return m_desktop;
}

std::string RecordingShell::common_desktop_folder() {
    std::lock_guard lock(m_mutex);
    return m_common_desktop;
}

std::vector<std::string> RecordingShell::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::string> RecordingShell::take_lines() {
    std::lock_guard lock(m_mutex);
    // Copying out and emptying happen under one lock, so a line recorded meanwhile is neither lost
    // nor returned twice.
    return std::exchange(m_lines, {});
}

void RecordingShell::set_program_for_extension(const std::string& extension, ProgramInfo program) {
    std::lock_guard lock(m_mutex);
    m_programs[extension] = std::move(program);
}

void RecordingShell::set_desktop_folders(std::string desktop, std::string common_desktop) {
    std::lock_guard lock(m_mutex);
    m_desktop = std::move(desktop);
    m_common_desktop = std::move(common_desktop);
}

void RecordingShell::set_refusal(const std::string& kind, std::string reason) {
    std::lock_guard lock(m_mutex);
    // An empty reason lifts the refusal, and requests of that kind succeed again.
    if (reason.empty()) {
        m_refusals.erase(kind);
    } else {
        m_refusals[kind] = std::move(reason);
    }
}

Status RecordingShell::record(std::string line) {
    std::lock_guard lock(m_mutex);
    // The kind is the text before the first space: "open /a/b c" gives "open". A new request
    // method needs such a first word to be refusable.
    const auto refused = m_refusals.find(line.substr(0, line.find(' ')));
    Status status;
    if (refused != m_refusals.end()) status = {false, 0, refused->second};
    // A refused request is recorded as well. The line is moved only now, after the kind has been
    // read from it.
    m_lines.push_back(std::move(line));
    return status;
}

}  // namespace platform::shell
