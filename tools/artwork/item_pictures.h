// Faces of the items on the shelf: the binder back, the three kinds of
// bookend and the default book spine. The program draws the item's text over
// these faces (black on binders, books, plain and launch bookends, white on
// jump bookends), so each face keeps its text area calm and in contrast.
#pragma once

#include "platform/gfx/surface.h"
#include "tools/artwork/skin.h"

namespace artwork {

// A horizontal profile of a binder spine, stretched over the whole item.
void draw_binder_back(platform::gfx::Surface& surface, Skin skin);
// Plain and parent bookends: an L-shaped bookend seen from the front.
void draw_spacer_face(platform::gfx::Surface& surface, Skin skin);
// Jump bookends: a portal to another folder.
void draw_star_gate_face(platform::gfx::Surface& surface, Skin skin);
// Launch bookends that open a document (a profile in the light look).
void draw_launch_face(platform::gfx::Surface& surface, Skin skin);
// Launch bookends that start a program: a plate with a rocket.
void draw_program_launch_face(platform::gfx::Surface& surface, Skin skin);
// The default spine of a book-type folder: cloth with bands.
void draw_book_spine(platform::gfx::Surface& surface, Skin skin);

}  // namespace artwork
