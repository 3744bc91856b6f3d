// The desktop's shell: opening documents and folders with their default
// handlers, starting programs, the program that opens a file and its icon,
// the desktop folders. All paths and texts are CP932.
//
// One process-wide shell serves every caller; the real one talks to the
// desktop (GIO), the recording one only writes down what it was asked, for
// the headless backend and tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/fs.h"

namespace platform::shell {

using Status = fs::Status;

// The application that opens a file by default; empty fields when none.
struct ProgramInfo {
    std::string name;        // shown name ("Text Editor")
    std::string command;     // its command line as the desktop file gives it
    std::string executable;  // the program itself
    bool empty() const { return name.empty() && executable.empty(); }
};

// A small picture: width x height pixels, row by row, each 0xAARRGGBB with
// the colour premultiplied by alpha (cairo's ARGB32). Empty when none.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool empty() const { return pixels.empty(); }
};

class Shell {
public:
    virtual ~Shell() = default;

    // The document with its default application. A program (an executable
    // file that is a binary or a "#!" script) is started itself instead.
    // Either starts in the document's folder; the caller's working folder
    // stays as it is.
    virtual Status open_document(std::string_view path) = 0;
    // The folder in the file manager. A trailing "/." or '/' is allowed.
    virtual Status explore_folder(std::string_view folder) = 0;
    // The file's folder in the file manager with the file selected where
    // the file manager can do that, else just the folder.
    virtual Status show_file_in_folder(std::string_view file) = 0;
    // Starts `program` with `arguments`, each handed over unchanged (no
    // shell). A program without '/' is looked up in PATH. An empty working
    // folder keeps the current one.
    virtual Status launch_program(std::string_view program, const std::vector<std::string>& arguments,
                                  std::string_view working_folder = {}) = 0;
    // Another process of this program showing `folder`.
    virtual Status start_new_instance(std::string_view folder) = 0;

    // The application that would open `file` (a program opens itself).
    virtual ProgramInfo program_for(std::string_view file) = 0;
    // A `side` x `side` icon for `file`: its application's icon, else its
    // file type's icon; empty when neither is found (the caller draws its own).
    virtual IconImage file_icon(std::string_view file, int side) = 0;

    // The user's desktop folder and the desktop shared by all users (none
    // on this system: empty). Trailing '/'.
    virtual std::string desktop_folder() = 0;
    virtual std::string common_desktop_folder() = 0;
};

// The process-wide shell (the desktop one until another is set).
Shell& shell();
// Replaces the process-wide shell and returns the previous one (null when
// the default had not been made yet). Passing null restores the default.
std::unique_ptr<Shell> set_shell(std::unique_ptr<Shell> replacement);

}  // namespace platform::shell
