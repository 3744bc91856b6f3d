// Saves that were cut off: a file written in place when the program stopped
// is put back to what it held before, and the user is told.
#pragma once

#include <string>

#include "shelf/shelf_window.h"

namespace shelf::detail {

// Undoes the cut-off saves of files in or below the folder and shows one
// message for each (none without a window).
void restore_interrupted_saves(const std::string& folder, ShelfWindow* window);

}  // namespace shelf::detail
