// Composing the visible part of the shelf into the shelf surface:
// background, back boards, shelf boards with tier numbers and names, side
// boards, column letters, the items, the file counter, the four shelf
// buttons and the monitor badge. Only what the view shows is drawn, so a
// frame costs what is on screen, not what the shelf holds.
#pragma once

#include "render/item_drawing.h"
#include "render/shelf_pictures.h"
#include "shelf/shelf.h"

namespace render {

// What the window adds to the model for one drawing.
struct ShelfFrameState {
    int history_index = 0;                       // folder history: the back button shows above 0
    int history_count = 0;                       // the forward button shows while index + 1 < count
    int gdiout = 1;                              // 1: anti-aliased texts
    int spine_selector = shelf::kSelectTitle;    // attribute shown on the spines
    int lower_selector = shelf::kSelectManager;  // attribute shown below the marks
    // The item the keyboard made current, drawn with a focus frame; -1 none.
    int keyboard_current = -1;
    // True draws every part in full every frame: nothing is kept from the
    // frame before (item faces, mark rows) and nothing left out under what
    // covers it later; the pixels every shortcut must give.
    bool no_shortcuts = false;
};

enum class FrameKind {
    full = 0,
    fast = 1,  // animation frames: no vertical limit, no tier alignment
};

// Draws the whole view into pictures.shelf_surface (view size from the
// shelf's m_view_pixel_width x m_view_pixel_height), sets the shown flags of
// the shelf buttons and the shelf's UNDO/REDO-enabled flags. The view is
// sized, limited and fitted first.
void render_shelf(shelf::CHoldTana& shelf, ShelfPictures& pictures, const ShelfFrameState& state,
                  FrameKind kind = FrameKind::full);

// The steps of render_shelf, each drawing into context.canvas.
void draw_background(DrawContext& context, const CHoldVmem* background);
// Back boards, boards and side boards of every tier, the lowest board, then
// the column letters.
void draw_tiers(DrawContext& context);
// The board above tier i (-1: the lowest board) with its tier number and name.
void draw_board(DrawContext& context, int tier);
// The side boards of tier i (-1: beside the lowest board).
void draw_side_boards(DrawContext& context, int tier);
// Column letters "A".."Z", then numbers, just below the lowest visible board.
void draw_block_letters(DrawContext& context);
// The focus frame around the keyboard's current item, when it is drawn.
void draw_keyboard_focus(DrawContext& context, int index);
// One shelf button: face, label, shown flag.
void draw_shelf_button(DrawContext& context, const shelf::ShelfButton& button);

}  // namespace render
