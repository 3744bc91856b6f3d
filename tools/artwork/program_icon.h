// The program's icon: a small bookshelf with binders, drawn at any size.
#pragma once

#include "platform/gfx/surface.h"

namespace artwork {

void draw_program_icon(platform::gfx::Surface& surface);

}  // namespace artwork
