// Drawing texts placed by their top-left corner from a text height alone
// (texts are never measured). "__" (two underscores) breaks a line. A face
// beginning with '@' (or escapement 2700) draws the text vertically: it
// runs downwards and its column lies left of the given x.
//
// The aa switch picks the look: 0 draws without anti-aliasing (crisp, like
// plain text output), 1 anti-aliased. Layouts of recent texts are kept by
// the drawing layer, so a frame that repeats its texts reshapes nothing.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"

namespace shelf {
class CHoldTana;
class CHoldBind;
}  // namespace shelf

namespace render {

// "ＭＳ Ｐ明朝" (CP932), the face of a text drawn without one.
extern const std::string_view kDefaultFace;
// "ＭＳ Ｐゴシック" and "@ＭＳ Ｐゴシック" (CP932), the faces of item texts.
extern const std::string_view kGothicFace;
extern const std::string_view kVerticalGothicFace;
// "ＭＳ ゴシック" (CP932): shelf button labels and counters.
extern const std::string_view kFixedGothicFace;

// The given description (or the defaults: height 10, weight 400, the
// default face) with height := height truncated, at least 1, and the face
// replaced by `face` when that is not empty; an empty face becomes the
// default face.
platform::gfx::Font make_font_description(double height, std::string_view face = {},
                                          const platform::gfx::Font* description = nullptr);

// Plain text output: no anti-aliasing, at (x, y) rounded half away from
// zero. A background colour of 0 or more fills the text's cell first;
// negative draws transparently.
void draw_text_gdi(platform::gfx::Canvas& canvas, std::string_view text, int colour, std::string_view face, double x,
                   double y, double height, int background_colour = -1,
                   const platform::gfx::Font* description = nullptr);

// A text with transparent background: aa 0 as draw_text_gdi, aa 1
// anti-aliased at the exact point.
void draw_text(platform::gfx::Canvas& canvas, std::string_view text, std::string_view face, int aa, double x, double y,
               double height, int colour, const platform::gfx::Font* description = nullptr);

// Width in pixels of the text drawn by draw_text in `face`, `height` high.
// For layouts that must not cut a text whose half-width letters are wider
// than half the height.
double text_width(std::string_view text, std::string_view face, double height);

// Number of lines of the text split at every "__" (double-byte characters
// are stepped over whole); the longest line's length in bytes goes to
// *longest.
int count_text_lines(std::string_view text, int* longest = nullptr);

// An item's text in world units: bold, vertical columns centred on x and
// ordered right to left, or horizontal lines going down, 1.1 heights apart;
// (x, y) is the top of the first line, the item's glide offset is added.
// Drawn with the shelf's view and its aa switch (`aa`).
void draw_item_text(const shelf::CHoldBind& item, const shelf::CHoldTana& shelf, bool vertical, int colour, double x,
                    double y, double height, platform::gfx::Canvas& canvas, std::string_view text, int aa);

// The same text placed but not drawn yet: its lines at view pixels, so that
// the drawing can tell what it will cover before it draws it.
struct ItemTextPlan {
    struct Line {
        std::string_view text;
        double x = 0, y = 0;
    };
    std::vector<Line> lines;   // none for an empty text
    platform::gfx::Font font;  // as drawn, at its pixel height
    int colour = 0;
    int aa = 1;
};
ItemTextPlan plan_item_text(const shelf::CHoldBind& item, const shelf::CHoldTana& shelf, bool vertical, int colour,
                            double x, double y, double height, std::string_view text, int aa);
void draw_planned_text(platform::gfx::Canvas& canvas, const ItemTextPlan& plan);
// The pixels the planned text touches on the canvas (an empty rectangle
// for none); none when the canvas cannot tell before drawing.
std::optional<platform::gfx::Rect> planned_text_ink(platform::gfx::Canvas& canvas, const ItemTextPlan& plan);

}  // namespace render
