// Loads a picture file as a square icon image (gdk-pixbuf), scaled to fit
// and centred on a transparent square.
#pragma once

#include <string>

#include "platform/shell/shell.h"

namespace platform::shell {

// `path` is native (UTF-8). Empty when the file cannot be read as a picture.
IconImage load_icon_image(const std::string& path, int side = 32);

}  // namespace platform::shell
