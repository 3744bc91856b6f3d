// The shelf itself: board fronts, side boards and the face of the four
// shelf buttons. Each function draws over the whole surface it is given.
#pragma once

#include "platform/gfx/surface.h"
#include "tools/artwork/skin.h"

namespace artwork {

// Front of a shelf board, tiled along the board and stretched to its
// thickness: a profile across the thickness in the light look, a lacquered
// strip whose ends meet seamlessly in the dark one.
void draw_shelf_board(platform::gfx::Surface& surface, Skin skin);
// Side board, stretched over the height of one tier: a profile across the
// board in the light look.
void draw_side_board(platform::gfx::Surface& surface, Skin skin);
// Face of the back, forward, UNDO and REDO buttons (a label is written over it).
void draw_shelf_button(platform::gfx::Surface& surface, Skin skin);

}  // namespace artwork
