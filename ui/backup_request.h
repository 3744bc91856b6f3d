// What the backup dialog hands to the copy engine, and what comes back.
// The engine lives above the main window (backup/), so the window does not
// call it by name: the program installs a runner (ProgramOptions,
// CHoldWind::set_backup_runner), backup::run_backup.
#pragma once

#include <functional>
#include <string>

#include "platform/win/types.h"
#include "ui/message_boxes.h"

namespace ui {

struct BackupRequest {
    std::string from;  // CP932 folder paths
    std::string to;
    bool to_is_here = false;  // the reverse direction: `to` is the shown tree
    bool mirror = false;      // delete pass first, copy whenever the times differ
    bool copy_program_data = false;
    platform::win::Window owner = platform::win::Window::none;
    BoxLook look;
    platform::win::Point at;  // screen point of the engine's first popup
    std::function<void()> redraw_owner;
};

struct BackupOutcome {
    bool ran = false;                  // a runner was there
    bool delete_pass_stopped = false;  // the user stopped the delete pass: nothing was copied
};

using BackupRunner = std::function<BackupOutcome(const BackupRequest&)>;

}  // namespace ui
