// Where a file chooser opens for the initial path a command proposes.
#pragma once

#include <string>

namespace platform::win::gtk {

struct ChooserStart {
    std::string folder;  // the folder to show, or empty
    std::string file;    // an existing file to select, or empty
};

// An existing folder is shown and an existing file selected. A path that
// does not exist (a picture not made yet, in a folder not made yet) opens
// its nearest existing folder, so that the chooser never falls back to an
// unrelated place. Native (UTF-8) paths.
ChooserStart chooser_start(const std::string& native_path);

}  // namespace platform::win::gtk
