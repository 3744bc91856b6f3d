/*
 * Composes two pictures from surfaces that are already drawn: a sheet of labelled pictures in two
 * sizes, and a mock shelf with items, badges and buttons. The sheet filters by look, measures all
 * its cells first and paints them second, because the height of the surface depends on how the
 * rows wrap. The shelf fetches its pictures by name plus the look's number, lays them out in shelf
 * units with y growing upward, and converts to pixels while painting from back to front. Both read
 * the caller's vector through pointers into it and leave it unchanged.
 */
#include "tools/artwork/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"

namespace artwork {

namespace gfx = platform::gfx;

namespace {

// Squares are counted from the area's own corner, so the top left one is dark wherever the area
// lies. The clip trims squares that overrun: in a width of 20 the third would run from 16 to 24.
void checkerboard(gfx::Canvas& canvas, const gfx::RectF& area) {
    canvas.push_clip(area);
    canvas.fill_rect(area, gfx::make_color(236, 236, 236));
    for (double y = area.y; y < area.y + area.height; y += 8)
        for (double x = area.x; x < area.x + area.width; x += 8)
            if ((static_cast<int>((x - area.x) / 8) + static_cast<int>((y - area.y) / 8)) % 2 == 0)
                canvas.fill_rect(gfx::RectF(x, y, 8, 8), gfx::make_color(200, 200, 200));
    canvas.pop_clip();
}

// The result points into the caller's vector, so it holds only while that vector is left alone.
// The first match wins, and an unknown name gives null.
const gfx::Surface* find(const std::vector<DrawnPicture>& pictures, const std::string& name) {
    for (const DrawnPicture& p : pictures)
        if (p.spec->name == name) return &p.pixels;
    return nullptr;
}

// Applies the zoom, then one shrink factor for both directions so that proportions hold: 1200 x
// 600 at zoom 1 with limit 360 gives k = 0.3 and 360 x 180. The 1.0 keeps small pictures from
// growing past the zoom, and the floor of one pixel keeps very thin ones visible.
gfx::SizeF shown_size(const gfx::Surface& s, double zoom, double limit) {
    double w = s.width() * zoom;
    double h = s.height() * zoom;
    const double k = std::min({1.0, limit / w, limit / h});
    return {std::max(1.0, w * k), std::max(1.0, h * k)};
}

}  // namespace

gfx::Surface make_contact_sheet(const std::vector<DrawnPicture>& pictures, Skin skin) {
    const int sheet_width = 1600;
    const double label = 14;
    // Lay out in rows, measuring first.
    struct Placed {
        const DrawnPicture* picture;
        double x, y;
        gfx::SizeF one, two;
    };
    std::vector<Placed> placed;
    double x = 10;
    double y = 10;
    double row_height = 0;
    for (const DrawnPicture& p : pictures) {
        // A spec without a skin belongs to both looks and is kept.
        if (p.spec->skin && *p.spec->skin != skin) continue;
        const gfx::SizeF one = shown_size(p.pixels, 1, 360);
        // Zoom and limit double together, so both copies shrink by the same factor: a width of 400
        // gives 360 and 720.
        const gfx::SizeF two = shown_size(p.pixels, 2, 720);
        // The 30 is the gap of 10 between the copies plus 20 after them. A long name, estimated at
        // 8 pixels a letter, can set the width instead.
        const double cell_w = std::max(one.width + two.width + 30, 8.0 * p.spec->name.size() + 10);
        const double cell_h = std::max(one.height, two.height) + label + 16;
        // If the very first cell is already too wide, row_height is still 0, so wrapping adds no
        // blank row.
        if (x + cell_w > sheet_width - 10) {
            x = 10;
            y += row_height;
            row_height = 0;
        }
        placed.push_back({&p, x, y, one, two});
        x += cell_w;
        row_height = std::max(row_height, cell_h);
    }
    // y moves only on a wrap, so the last row's height is added here.
    gfx::Surface sheet(sheet_width, static_cast<int>(y + row_height + 10));
    gfx::Canvas canvas(sheet);
    canvas.clear(gfx::make_color(120, 120, 128));
    const gfx::Font font{"arial", label - 2, 700};
    for (const Placed& p : placed) {
        canvas.draw_text(p.picture->spec->name, font, p.x, p.y, gfx::white);
        const double top = p.y + label + 2;
        const gfx::RectF a(p.x, top, p.one.width, p.one.height);
        const gfx::RectF b(p.x + p.one.width + 10, top, p.two.width, p.two.height);
        checkerboard(canvas, a);
        checkerboard(canvas, b);
        canvas.draw_surface(p.picture->pixels, a, gfx::Sampling::nearest);
        canvas.draw_surface(p.picture->pixels, b, gfx::Sampling::nearest);
    }
    return sheet;
}

gfx::Surface make_shelf_preview(const std::vector<DrawnPicture>& pictures, Skin skin) {
    // Catalogue names end in the look's number. Only the background may be absent; boards, items,
    // badges and buttons are dereferenced without a test, so the list has to hold them.
    auto pick = [&](const std::string& base) { return find(pictures, base + "_" + std::to_string(skin_number(skin))); };
    const bool sky = skin == Skin::sky_blue;
    const double zoom = 0.7;
    const double tier = 350;
    const double board = sky ? 25 : 5;
    const double side = sky ? 30 : 12;  // the dark look has none by default; shown thin here
    const double length = 1400;
    const int tiers = 2;
    const double margin = 20;
    const int width = static_cast<int>((length + 2 * side) * zoom + 2 * margin + 80);
    const int height = static_cast<int>((tiers * tier + board) * zoom + 2 * margin + 10);
    gfx::Surface out(width, height);
    gfx::Canvas canvas(out);
    if (const gfx::Surface* back = pick("JPG_HAIKEI")) {
        canvas.draw_surface(*back, gfx::RectF(0, 0, width, height), gfx::Sampling::smooth);
    }
    const double left = margin + side * zoom;
    const double bottom = height - margin;
    auto sx = [&](double wx) { return left + wx * zoom; };
    // Shelf heights count upward from the top of the lowest board, pixels downward, hence the
    // subtraction. In the sky look the height is 557 and bottom 537, so shelf height 350 lands at
    // 537 - 245 = 292.
    auto sy = [&](double wy) { return bottom - wy * zoom; };
    // Back boards, half transparent over the background.
    for (int i = 0; i < tiers; ++i) {
        // With two tiers t is 0 and then 0.5, so the sky shade runs from (16, 32, 64) below to
        // (40, 80, 159) above.
        const double t = sky ? double(i) / tiers : 0;
        const gfx::Color c = sky ? gfx::make_color(static_cast<int>(16 + 48 * t), static_cast<int>(32 + 96 * t),
                                                   static_cast<int>(64 + 191 * t))
                                 : gfx::black;
        canvas.fill_rect(gfx::RectF(sx(0), sy((i + 1) * tier - board), length * zoom, (tier - board) * zoom), c, 0.5);
    }
    // Boards tiled every tier height, side boards per tier.
    const gfx::Surface* ita = pick("BMP_TANA_ITA");
    const gfx::Surface* sidebd = pick("PNG_TANA_SIDE");
    // Starting at -1 adds the board under the lowest tier, with its top at height 0. Every board
    // hangs down from a multiple of tier, so items can stand at dan * tier.
    for (int i = -1; i < tiers; ++i) {
        const double top = (i + 1) * tier;
        // The extra 0.99 pixel overlaps neighbouring tiles so that scaled edges leave no gap; the
        // surplus at the right end is covered by the side board painted next.
        for (double k = 0; k < length; k += tier)
            canvas.draw_surface(*ita,
                                gfx::RectF(sx(k), sy(top), std::min(tier, length - k) * zoom + 0.99, board * zoom),
                                gfx::Sampling::nearest);
        const double h = i < 0 ? board : tier;
        gfx::Rect src{0, 0, sidebd->width(), sidebd->height()};
        // Beside the lowest board the side is only as tall as that board, so it takes the same
        // share of the picture's rows instead of squeezing all of them in: 25 of 350 in the sky
        // look, and at least one.
        if (i < 0) src.height = std::max(1, static_cast<int>(board / tier * sidebd->height() + 0.5));
        for (double bx : {-side, length})
            canvas.draw_surface(*sidebd, src, gfx::RectF(sx(bx), sy(top), side * zoom, h * zoom),
                                gfx::Sampling::nearest);
    }
    // Items on the two tiers.
    struct Item {
        std::string face;
        double x, width, height;
        int dan;
        const char* title;
    };
    const std::vector<Item> items{
        {"PNG_SPACER_BACK", 10, 50, 200, 0, "Index"},    {"PNG_BINDER_BACK", 70, 70, 300, 0, "Accounts 2024"},
        {"PNG_BINDER_BACK", 145, 70, 300, 0, "Minutes"}, {"PNG_SPINE", 220, 70, 300, 0, "Handbook"},
        {"PNG_BINDER_BACK", 295, 70, 300, 0, "Orders"},  {"PNG_STAR_GATE_BACK", 375, 60, 250, 0, "Archive"},
        {"PNG_KIDOU_BACK", 445, 50, 270, 0, "Plan.pdf"}, {"PNG_KIDOU_BACK_PRO", 505, 50, 270, 0, "Editor"},
        {"PNG_BINDER_BACK", 600, 70, 300, 0, "Photos"},  {"PNG_SPACER_BACK", 10, 50, 200, 1, "Projects"},
        {"PNG_BINDER_BACK", 70, 70, 300, 1, "Alpha"},    {"PNG_BINDER_BACK", 145, 70, 300, 1, "Beta"},
        {"PNG_SPINE", 220, 90, 300, 1, "Manual"}};
    const gfx::Font title_font{"@arial", 20 * zoom, 700};
    for (const Item& it : items) {
        const gfx::Surface* face = pick(it.face);
        const double base = it.dan * tier;
        // These faces stop 5 units above the board, and a coloured foot fills the gap.
        const bool bookend = it.face.find("BACK") != std::string::npos && it.face != "PNG_BINDER_BACK";
        const double foot = bookend ? 5 : 0;
        canvas.draw_surface(*face,
                            gfx::RectF(sx(it.x), sy(base + it.height), it.width * zoom, (it.height - foot) * zoom),
                            gfx::Sampling::nearest);
        if (foot > 0)
            canvas.fill_rect(gfx::RectF(sx(it.x), sy(base + foot), it.width * zoom, foot * zoom),
                             it.dan == 1 ? gfx::make_color(255, 0, 0) : gfx::black);
        const gfx::Color text = it.face == "PNG_STAR_GATE_BACK" ? gfx::white : gfx::black;
        // Half the type size of 20 is taken off to centre the title across the face.
        canvas.draw_text(it.title, title_font, sx(it.x + it.width / 2) - 10 * zoom, sy(base + it.height - 10), text);
        if (it.face == "PNG_BINDER_BACK") {
            const double cx = it.x + it.width / 2;
            // The square is centred 50 units above the board, so it spans 27 to 73.
            canvas.fill_rect(gfx::RectF(sx(cx - 23), sy(base + 50 + 23), 46 * zoom, 46 * zoom),
                             gfx::make_color(255, 200, 222));
            canvas.frame_rect(gfx::RectF(sx(cx - 23), sy(base + 50 + 23), 46 * zoom, 46 * zoom), gfx::black, 1.4);
            canvas.fill_rect(gfx::RectF(sx(cx - 30), sy(base + 5), 60 * zoom, 5 * zoom), gfx::make_color(40, 120, 220));
        }
    }
    // Badges hang under the board above the tier.
    auto badge = [&](const std::string& name, double wx, double dy, int dan) {
        const gfx::Surface* b = pick(name);
        canvas.draw_surface(
            *b, gfx::RectF(sx(wx), sy((dan + 1) * tier - board - dy), b->width() * zoom, b->height() * zoom),
            gfx::Sampling::smooth);
    };
    // The third argument is the drop below the board's underside: 5 puts the top at 350 - 25 - 5 =
    // 320 in the sky look. 180 and 635 are the centres of the binders at 145 and 600; the
    // subtraction gives the left edge.
    badge("PNG_MARK", 180 - 17.5, 5, 0);
    badge("PNG_ALARM", 480 - 18, 30, 0);
    badge("PNG_LOCK", 530, 30, 0);
    badge("PNG_MONITOR", 635 - 13.5, 5, 0);
    // The four shelf buttons along the top.
    const gfx::Surface* button = pick("PNG_MODORU");
    const double bw = sky ? 40 : 80;
    const double bh = sky ? 30 : 20;
    const gfx::Font button_font{"arial", bh / 2, 400};
    const std::vector<const char*> labels{"<", ">", "UNDO", "REDO"};
    // Buttons sit in plain pixels, outside the shelf's scaling: at 24, 64, 104 and 144 in the sky
    // look.
    for (int i = 0; i < 4; ++i) {
        canvas.draw_surface(*button, gfx::RectF(24 + i * bw, 0, bw, bh), gfx::Sampling::smooth);
        canvas.draw_text(labels[i], button_font, 24 + i * bw + bw / 2 - bh / 2, bh / 4, sky ? gfx::black : gfx::white);
    }
    return out;
}

}  // namespace artwork
