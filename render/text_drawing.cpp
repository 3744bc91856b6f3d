#include "render/text_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx/text_layout.h"
#include "render/view_fit.h"
#include "shelf/shelf.h"
#include "shelf/shelf_item.h"

namespace render {

using platform::gfx::Antialias;
using platform::gfx::Canvas;
using platform::gfx::Font;

const std::string_view kDefaultFace = "\x82\x6c\x82\x72 \x82\x6f\x96\xbe\x92\xa9";
const std::string_view kGothicFace = "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";
const std::string_view kVerticalGothicFace = "@\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";
const std::string_view kFixedGothicFace = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";

namespace {

constexpr double kLinePitch = 1.1;  // line distance in text heights

// The gap from 0xA0 to 0xDF matters: CP932 has its single-byte katakana there, and taking one for
// a lead byte would swallow the character after it.
bool is_lead_byte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The lines of a text split at every "__"; a second byte of a double-byte
// character is never taken for an underscore.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t p = 0;
    while (p < text.size()) {
        if (text[p] == '_' && p + 1 < text.size() && text[p + 1] == '_') {
            lines.push_back(text.substr(start, p - start));
            p += 2;
            start = p;
            continue;
        }
        // A lead byte that ends the text counts as one byte, so p does not pass the end.
        p += is_lead_byte(text[p]) && p + 1 < text.size() ? 2 : 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

platform::gfx::Rect united(const platform::gfx::Rect& a, const platform::gfx::Rect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

platform::gfx::Color colour_of(int colour) { return static_cast<platform::gfx::Color>(colour) & 0xFFFFFF; }

// Draws with the canvas switched to the given anti-aliasing for this text only.
void draw_with(Canvas& canvas, Antialias antialias, std::string_view text, const Font& font, double x, double y,
               int colour) {
    const Antialias before = canvas.antialias();
    canvas.set_antialias(antialias);
    canvas.draw_text(text, font, x, y, colour_of(colour));
    canvas.set_antialias(before);
}

}  // namespace

Font make_font_description(double height, std::string_view face, const Font* description) {
    Font font;
    if (description) {
        // Weight, escapement and whatever else the description holds survive; only height and face
        // can change below.
        font = *description;
    } else {
        font.height = 10;
        font.weight = 400;
        font.face = std::string(kDefaultFace);
    }
    // 12.9 becomes 12, and 0.4 becomes 1, so a strongly zoomed-out text still gets a usable font
    // height.
    font.height = std::max(1.0, std::trunc(height));
    if (!face.empty()) font.face = std::string(face);
    if (font.face.empty()) font.face = std::string(kDefaultFace);
    return font;
}

void draw_text_gdi(Canvas& canvas, std::string_view text, int colour, std::string_view face, double x, double y,
                   double height, int background_colour, const Font* description) {
    if (text.empty()) return;
    const Font font = make_font_description(height, face, description);
    const double px = std::round(x);
    const double py = std::round(y);
    if (background_colour >= 0) {
        const platform::gfx::SizeF size = platform::gfx::measure_text(text, font);
        // A vertical text's cell lies left of its point.
        const double left = font.vertical() ? px - size.width : px;
        canvas.fill_rect({left, py, size.width, size.height}, colour_of(background_colour));
    }
    draw_with(canvas, Antialias::off, text, font, px, py, colour);
}

void draw_text(Canvas& canvas, std::string_view text, std::string_view face, int aa, double x, double y, double height,
               int colour, const Font* description) {
    if (aa == 0) {
        draw_text_gdi(canvas, text, colour, face, x, y, height, -1, description);
        return;
    }
    if (text.empty()) return;
    // Vertical text is placed the same way with and without anti-aliasing,
    // so the column does not move when the switch changes.
    draw_with(canvas, Antialias::on, text, make_font_description(height, face, description), x, y, colour);
}

// No description is passed on, so the measurement uses weight 400; a text drawn bold through a
// description can have another width.
double text_width(std::string_view text, std::string_view face, double height) {
    if (text.empty()) return 0;
    return platform::gfx::measure_text(text, make_font_description(height, face)).width;
}

int count_text_lines(std::string_view text, int* longest) {
    // An empty text counts as one line, with a longest length of 0.
    const std::vector<std::string_view> lines = split_lines(text);
    if (longest) {
        std::size_t most = 0;
        // Lengths are in bytes, so a double-byte character adds 2.
        for (std::string_view line : lines) most = std::max(most, line.size());
        *longest = static_cast<int>(most);
    }
    return static_cast<int>(lines.size());
}

void draw_item_text(const shelf::CHoldBind& item, const shelf::CHoldTana& shelf, bool vertical, int colour, double x,
                    double y, double height, Canvas& canvas, std::string_view text, int aa) {
    if (text.empty()) return;
    draw_planned_text(canvas, plan_item_text(item, shelf, vertical, colour, x, y, height, text, aa));
}

ItemTextPlan plan_item_text(const shelf::CHoldBind& item, const shelf::CHoldTana& shelf, bool vertical, int colour,
                            double x, double y, double height, std::string_view text, int aa) {
    ItemTextPlan plan;
    if (text.empty()) return plan;
    Font font;
    font.weight = 700;
    font.face = std::string(vertical ? kVerticalGothicFace : kGothicFace);
    font.escapement = vertical ? 2700 : 0;
    const std::vector<std::string_view> lines = split_lines(text);
    const double pixel_height = height * shelf.zoom();
    plan.font = make_font_description(pixel_height, {}, &font);
    plan.colour = colour;
    plan.aa = aa;
    const double pitch = kLinePitch * height;
    // Vertical columns are centred on x together, the first on the right.
    double x0 = x + item.drawing().glide_x + (vertical ? pitch * static_cast<double>(lines.size()) / 2 : 0);
    double y0 = y + item.drawing().glide_y;
    plan.lines.reserve(lines.size());
    for (std::string_view line : lines) {
        const platform::gfx::PointF at = world_to_screen(shelf, x0, y0);
        // Plain text output starts on the nearest whole pixel.
        if (aa == 0)
            plan.lines.push_back({line, std::round(at.x), std::round(at.y)});
        else
            plan.lines.push_back({line, at.x, at.y});
        if (vertical)
            x0 -= pitch;
        else
            y0 -= pitch;
    }
    return plan;
}

void draw_planned_text(Canvas& canvas, const ItemTextPlan& plan) {
    const Antialias antialias = plan.aa == 0 ? Antialias::off : Antialias::on;
    for (const ItemTextPlan::Line& line : plan.lines)
        if (!line.text.empty()) draw_with(canvas, antialias, line.text, plan.font, line.x, line.y, plan.colour);
}

std::optional<platform::gfx::Rect> planned_text_ink(Canvas& canvas, const ItemTextPlan& plan) {
    const Antialias before = canvas.antialias();
    canvas.set_antialias(plan.aa == 0 ? Antialias::off : Antialias::on);
    std::optional<platform::gfx::Rect> all = platform::gfx::Rect{};
    for (const ItemTextPlan::Line& line : plan.lines) {
        const std::optional<platform::gfx::Rect> ink = canvas.text_ink(line.text, plan.font, line.x, line.y);
        if (!ink) {
            all.reset();
            break;
        }
        if (ink->empty()) continue;
        all = all->empty() ? *ink : united(*all, *ink);
    }
    canvas.set_antialias(before);
    return all;
}

}  // namespace render
