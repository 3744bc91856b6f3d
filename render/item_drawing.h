// Drawing one item of the shelf into the shelf surface: its face (binder
// back, spine picture, bookend face or the item's own picture), the colour
// marks of a binder, its spine and lower texts, badges, the selection frame
// with resize handles and the icon of a launch bookend's target. Every
// drawing records on the item (item.drawing()) the rectangles the input
// handling tests: world and screen rectangles, stage box, result circle,
// kind box, lower text strip and handle points.
//
// Positions are world units (y grows upwards); the shelf's view turns them
// into view pixels, rounded with rnd().
#pragma once

#include <string_view>
#include <vector>

#include "platform/gfx/canvas.h"
#include "render/shelf_pictures.h"
#include "render/vmem.h"
#include "shelf/shelf.h"

namespace render {

// What every drawing of a frame shares.
struct DrawContext {
    shelf::CHoldTana& shelf;
    const ShelfPictures& pictures;
    platform::gfx::Canvas& canvas;
    int gdiout = 1;             // 1: anti-aliased texts and ovals
    bool icon_context = false;  // launch bookends may show their target's icon
    // View areas the shelf's own labels keep out of: the shelf buttons this
    // drawing shows (they are drawn last, over whatever lies beneath).
    std::vector<platform::gfx::RectF> label_keep_out;
    bool no_shortcuts = false;  // see ShelfFrameState
};

// Which frame colour a mark gets.
enum class FrameRule {
    counted = 0,  // the dimmer folder-count colour (m_dir_count_defo_color)
    black = 1,
};

// Draws the item (see the file comment). lower_text and spine_text are the
// item's values of the shown text attributes; an empty lower text draws none.
void draw_item(DrawContext& context, shelf::CHoldBind& item, std::string_view lower_text, std::string_view spine_text);

// A rectangular mark: top-left (left, top) and size in world units, frame
// width and inner width in world units, colour (negative: light blue),
// minimum pen width in pixels.
void draw_mark_box(DrawContext& context, FrameRule rule, double left, double top, double width, double height,
                   double frame_width, double inner_width, int colour, int minimum_pen);
// An elliptic mark in the same rectangle; a negative colour draws the
// outline only (nothing when the frame width is 0 or less).
void draw_mark_oval(DrawContext& context, int colour, int minimum_pen, FrameRule rule, double left, double top,
                    double width, double height, double frame_width, double inner_width);

// The board thickness the tier labels and column letters are sized and
// placed by: thin boards count as 25 units.
inline double label_thick(const shelf::Appearance& a) { return a.m_dan_thick < 25 ? 25 : a.m_dan_thick; }

// A badge at its pixel size times the zoom, its top-left at the item's
// centre + dx and dy below the line of the tier number and name (the
// underside of a board of 25 units or more, below it on a thinner board).
void draw_badge(DrawContext& context, double dx, double dy, const shelf::CHoldBind& item, const CHoldVmem* image);
// A whole picture drawn opaque into a world rectangle (top-left, size).
void draw_image_at(DrawContext& context, double left, double top, double width, double height, const CHoldVmem* image);

}  // namespace render
