// The built-in background behind the shelf: a sky with soft clouds in the
// light look, deep charcoal with a faint lattice and vignette in the dark one.
#pragma once

#include "platform/gfx/surface.h"
#include "tools/artwork/skin.h"

namespace artwork {

void draw_background(platform::gfx::Surface& surface, Skin skin);

}  // namespace artwork
