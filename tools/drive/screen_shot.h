// What the user sees of the program: the frame's client area with every
// shown popup over it, in screen order.
#pragma once

#include <string>

#include "platform/win/types.h"

namespace drive {

// Writes the picture as a PNG (path in CP932); false with a message.
bool write_screen_shot(platform::win::Window frame, const std::string& path, std::string& error);

}  // namespace drive
