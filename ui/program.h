// The whole program from start to exit: the process set-up, the frame
// window, the main window object, the first folder, the alarm tick, the
// message loop and the shutdown. app/main.cpp runs it on the desktop; the
// scenario driver and the tests run it on the headless backend.
//
//   ui::ProgramOptions options;
//   options.command_line = "\"/home/me/My Files\"";
//   options.install_backend = [](std::string& error) { ... return true; };
//   return ui::run_program(options);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/types.h"
#include "ui/backup_request.h"
#include "ui/service_links.h"

namespace ui {

class CHoldWind;

// What a driver sees of a running program (valid during the call only).
struct ProgramSession {
    platform::win::Window frame = platform::win::Window::none;
    CHoldWind* wind = nullptr;
    // The further program windows of ProgramOptions::more_windows, in order.
    std::vector<ProgramSession> more;
};

// A further program window in the same process.
struct ProgramWindowPlace {
    std::string command_line;   // as ProgramOptions::command_line
    platform::win::Rect frame;  // screen rectangle of the frame
};

struct ProgramOptions {
    // The whole command line after the program name (CP932): one folder
    // path, optionally in double quotes. Empty: the home position.
    std::string command_line;
    // The program's own folder (settings file, face folder); empty: the
    // program folder of the running executable (ui/program_folder.h).
    std::string executable_folder;
    // The user's home folder, the home position of a first start; empty:
    // the user's own.
    std::string home_folder;
    // The user's temporary directory; empty: the system's.
    std::string temp_folder;
    // The per-user value store file ("gdiout"); empty: the user's own.
    std::string user_values_file;
    // Installs the window system's backend; false with a message stops the
    // program with exit code 1. Empty: a backend is installed already.
    std::function<bool(std::string& error)> install_backend;
    // Seconds each read of the animation clock advances instead of the real
    // clock (0: the real clock). Headless runs set it, since their clock
    // only moves with the script.
    double animation_step_seconds = 0;
    // The share of the screen's work area the first window takes when no
    // frame is stored (ui/settings_file.h first_frame_rect); 0 opens it at
    // the default 640 x 540, as the headless runs do.
    double first_frame_share = 2.0 / 3.0;
    // The folder below which the sockets live that other program windows
    // reach this one by; empty: the user's runtime folder.
    std::string peer_folder;
    // Further program windows run by the same loop, each with its own main
    // window object on its own folder: the headless tests of what passes
    // between program windows. (On the desktop every program window is a
    // process of its own.) The loop ends when any of them is closed; all
    // are saved then.
    std::vector<ProgramWindowPlace> more_windows;
    // The settings menu's help, manual and update (services/); a link left
    // empty makes its row say that it is not there.
    ServiceLinks service_links;
    // Runs a backup from the backup dialog (backup::run_backup); empty: the
    // dialog's start tells that the function is missing.
    BackupRunner backup_runner;
    // Called once the first folder is shown, before the message loop.
    std::function<void(ProgramSession&)> on_started;
    // Called once, from the message loop, when the first folder's frame has
    // been painted in the real window (right away where presenting shows it).
    std::function<void(ProgramSession&)> on_first_frame;
    // Called after the loop ended, before the main window object is deleted.
    std::function<void(ProgramSession&)> on_loop_ended;
};

// Runs the program; returns the exit code (the quit message's code; 0 when
// the frame's window class cannot be registered, 1 when no backend could be
// installed).
int run_program(const ProgramOptions& options);

// The folder named by a command line: a leading double quote is skipped, a
// trailing one removed.
std::string folder_from_command_line(std::string_view command_line);

// A relative path made absolute against the working folder the program was
// started in, with "." and ".." resolved; an absolute or empty path as is.
// The program never changes its working folder, but the shown folder must
// not depend on it either: it is saved to, compared and handed to other
// program windows.
std::string absolute_from(const std::string& path, const std::string& working_folder);

}  // namespace ui
