#include "render/shelf_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gfx/text_layout.h"
#include "render/image_sources.h"
#include "render/pixel_round.h"
#include "render/text_drawing.h"
#include "render/view_fit.h"

namespace render {

namespace gfx = platform::gfx;
using shelf::CHoldTana;

namespace {

// Width in view pixels of the strip at the left edge that holds the file counter. draw_tier_label
// keeps its text right of the same 24 pixels with a literal of its own, so the two values belong
// together.
constexpr double kCounterWidth = 24;

// Truncates toward zero without adding a half. Callers add their own bias first: 0.5 for the
// nearest pixel, 0.99 to round nearly every fraction up.
int trunc_int(double v) { return static_cast<int>(v); }

// A bold font of the given face (the Gothic face when none is configured).
gfx::Font bold_font(double height, const std::string& face) {
    gfx::Font font = make_font_description(height, face.empty() ? kGothicFace : std::string_view(face));
    font.weight = 700;
    return font;
}

// The cells [k * pitch, (k + 1) * pitch] of the shelf that can reach the
// view: first <= k < end. The loops over tiles and columns run over these
// only, so their cost follows the view, wherever it stands and however long
// the shelf is; a view that is not a number shows none.
struct CellRange {
    long long first = 0;
    long long end = 0;
};

CellRange visible_cells(const CHoldTana& shelf, double pitch) {
    const double view_left = shelf.world_size()[0] + shelf.pan_x();
    const double view_right = view_left + shelf.world_size()[2];
    if (!(pitch > 0) || !std::isfinite(view_left) || !std::isfinite(view_right) || !std::isfinite(shelf.tana_length()))
        return {};
    const double first = std::max(0.0, std::floor(view_left / pitch) - 1);
    const double end = std::min(std::ceil(shelf.tana_length() / pitch), std::floor(view_right / pitch) + 1);
    if (!(end > first)) return {};
    return {static_cast<long long>(first), static_cast<long long>(end)};
}

// 1. The view height follows the number of tiers shown, keeping its top edge.
void size_view(CHoldTana& shelf, FrameKind kind) {
    const shelf::Appearance& a = shelf.appearance();
    const double pitch = a.m_dan_height, thick = a.m_dan_thick;
    shelf.clamp_shown_tiers();
    const double height = shelf.disp_dan() * pitch + thick + a.m_top_aki + a.m_bottom_aki;
    std::array<double, 4> view = shelf.world_size();
    view[1] += view[3] - height;
    view[3] = height;
    if (kind == FrameKind::full) {
        const double highest = (shelf.dan_max() - shelf.disp_dan()) * pitch - a.m_bottom_aki - thick;
        view[1] = std::min(view[1], highest);
    }
    shelf.correct_view(view);
    (void)clamp_view_x(shelf);
}

int back_board_colour(const CHoldTana& shelf, int tier) {
    const shelf::Appearance& a = shelf.appearance();
    if (a.m_gradation != 1) return a.m_bottom_color;
    const int tiers = std::max(1, shelf.dan_max());
    int c[3];
    for (int k = 0; k < 3; ++k)
        c[k] = std::clamp(rnd(a.m_bottom_rgb[k] + (a.m_top_rgb[k] - a.m_bottom_rgb[k]) / tiers * tier), 0, 255);
    return static_cast<int>(gfx::make_color(c[0], c[1], c[2]));
}

// The view pixels of tier's back board, clipped to the view (reals as
// they are and whole pixels as the opaque fill rounds them); false when
// none of it is in view.
bool back_board_area(const CHoldTana& shelf, int tier, gfx::RectF& exact, gfx::Rect& pixels) {
    const shelf::Appearance& a = shelf.appearance();
    const double pitch = a.m_dan_height, thick = a.m_dan_thick;
    const double top = (tier + 1) * pitch - thick;
    if (!rect_visible(shelf, 0, top, shelf.tana_length(), pitch - thick)) return false;
    const gfx::PointF p = world_to_screen(shelf, 0, top);
    const gfx::PointF size = world_to_screen(shelf, shelf.tana_length(), pitch - thick, true);
    const double l = std::max(0.0, p.x), t = std::max(0.0, p.y);
    const double r = std::min(shelf.view_pixel_width(), p.x + size.x);
    const double b = std::min(shelf.view_pixel_height(), p.y + size.y);
    if (r <= l || b <= t) return false;
    exact = gfx::RectF(l, t, r - l, b - t);
    pixels = gfx::Rect{rnd(l), rnd(t), rnd(r) - rnd(l), rnd(b) - rnd(t)};
    return true;
}

// Back boards drawn opaque: what lies beneath them is never seen.
bool back_boards_opaque(const CHoldTana& shelf) { return shelf.back_open_sw() != 1 && shelf.seita_touka_sw() != 1; }

void draw_back_board(DrawContext& context, int tier) {
    CHoldTana& shelf = context.shelf;
    gfx::RectF exact;
    gfx::Rect pixels;
    if (!back_board_area(shelf, tier, exact, pixels)) return;
    const gfx::Color colour = static_cast<gfx::Color>(back_board_colour(shelf, tier));
    if (shelf.seita_touka_sw() == 1) {
        context.canvas.set_antialias(gfx::Antialias::on);
        context.canvas.fill_rect(exact, colour, 128 / 255.0);
    } else {
        fill_rect(context.canvas, pixels.x, pixels.y, pixels.x + pixels.width, pixels.y + pixels.height,
                  static_cast<int>(colour), RectOutline::none);
    }
}

// The parts of the view that no opaque back board covers, as bands: the
// background is drawn there only.
std::vector<gfx::RectF> uncovered_bands(const CHoldTana& shelf) {
    const int width = rnd(shelf.view_pixel_width()) + 1, height = rnd(shelf.view_pixel_height()) + 1;
    std::vector<gfx::Rect> covered;
    for (int i = 0; i < shelf.dan_max(); ++i) {
        gfx::RectF exact;
        gfx::Rect pixels;
        if (back_board_area(shelf, i, exact, pixels) && !pixels.empty()) covered.push_back(pixels);
    }
    std::sort(covered.begin(), covered.end(), [](const gfx::Rect& a, const gfx::Rect& b) { return a.y < b.y; });
    std::vector<gfx::RectF> bands;
    int row = 0;
    for (const gfx::Rect& c : covered) {
        if (c.y > row) bands.emplace_back(0, row, width, c.y - row);
        const int from = std::max(row, c.y), to = c.y + c.height;
        if (to > from) {
            if (c.x > 0) bands.emplace_back(0, from, c.x, to - from);
            if (c.x + c.width < width) bands.emplace_back(c.x + c.width, from, width - c.x - c.width, to - from);
        }
        row = std::max(row, to);
    }
    if (row < height) bands.emplace_back(0, row, width, height - row);
    return bands;
}

// The comparisons are strict, so rectangles that only touch do not overlap. step_aside relies on
// this when it moves a label down exactly to an area's lower edge.
bool overlaps(const gfx::RectF& a, const gfx::RectF& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// How far a label at `at` moves along one axis (right or down) until it is
// clear of every keep-out area: each area it meets pushes it past its far
// edge, plus a small gap when moving right.
enum class Aside { right, down };
gfx::RectF step_aside(gfx::RectF at, const std::vector<gfx::RectF>& areas, Aside aside) {
    constexpr double kGap = 4;
    for (bool moved = true; moved;) {
        moved = false;
        for (const gfx::RectF& area : areas) {
            if (!overlaps(at, area)) continue;
            if (aside == Aside::right)
                at.x = area.x + area.width + kGap;
            else
                at.y = area.y + area.height;
            moved = true;
        }
    }
    return at;
}

void draw_tier_label(DrawContext& context, int tier, double board_top) {
    const CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.appearance();
    const double thick = label_thick(a);
    const int number_height = rnd(thick * shelf.zoom());
    const int name_height = rnd(thick * shelf.zoom() * 4 / 5);
    int x0 = std::max(24, rnd((30 - (shelf.pan_x() + shelf.world_size()[0])) * shelf.zoom()));
    const std::string number = std::to_string(tier + 1);
    const gfx::Font number_font = bold_font(number_height, a.m_tana_number_font);
    const std::string& name = shelf.dan()[static_cast<std::size_t>(tier)].name;
    const gfx::Font name_font = bold_font(name_height, a.m_tana_name_font);
    if (!context.label_keep_out.empty()) {
        // The number and the name move right together, past the shelf
        // buttons that would cover them.
        double width = gfx::measure_text(number, number_font).width;
        if (!name.empty()) width = 2 * number_height + gfx::measure_text(name, name_font).width;
        const gfx::RectF label(x0, board_top, width, number_height);
        x0 = static_cast<int>(std::ceil(step_aside(label, context.label_keep_out, Aside::right).x));
    }
    draw_text(context.canvas, number, number_font.face, context.gdiout, x0, board_top, number_height,
              a.m_tana_text_color, &number_font);
    if (name.empty()) return;
    draw_text(context.canvas, name, name_font.face, context.gdiout, x0 + 2 * number_height,
              board_top + number_height / 10, name_height, a.m_tana_text_color, &name_font);
}

void draw_file_counter(DrawContext& context) {
    const CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.appearance();
    if (shelf.file_count() == 0) return;
    const int bottom = rnd(a.m_undo_height);
    fill_rect(context.canvas, 0, 0, static_cast<int>(kCounterWidth), bottom, a.m_back_color, RectOutline::none);
    const long long count = static_cast<long long>(shelf.file_count());
    const long long bar = std::min<long long>(count / 10 + 1, bottom - 12) + 2;
    fill_rect(context.canvas, 0, bottom - static_cast<int>(bar), static_cast<int>(kCounterWidth), bottom, 0xFFFFFF,
              RectOutline::none);
    draw_text(context.canvas, std::to_string(count), kFixedGothicFace, context.gdiout, 0, 0, 12, a.m_undo_text_color);
}

void draw_monitor_badge(DrawContext& context) {
    const CHoldVmem* badge = context.pictures.get(ShelfPicture::monitor);
    if (!badge) return;
    const gfx::RectF dest(2, rnd(context.shelf.appearance().m_undo_height) + 2, 20, 20);
    if (const gfx::Image* image = badge->retained_image())
        context.canvas.draw_image(*image, dest, gfx::Sampling::smooth);
    else
        context.canvas.draw_surface(badge->surface(), dest, gfx::Sampling::smooth);
}

void draw_items(DrawContext& context, const ShelfFrameState& state) {
    CHoldTana& shelf = context.shelf;
    const double pitch = shelf.appearance().m_dan_height;
    // One pass finds what reaches the view; items off it keep nothing.
    std::vector<int> visible;
    visible.reserve(512);
    for (int i = 0; i < shelf.item_count(); ++i) {
        shelf::CHoldBind& item = shelf.item_for_drawing(i);
        // An item without extras has never been drawn nor moved: its
        // record alone tells where it stands (asking for its drawing state
        // would make one for every item of the shelf).
        const bool extras = item.has_extras();
        const double glide_x = extras ? item.drawing().glide_x : 0;
        const double glide_y = extras ? item.drawing().glide_y : 0;
        if (rect_visible(shelf, item.pos_x() + glide_x, item.dan() * pitch + item.height() + glide_y, item.width(),
                         item.height())) {
            visible.push_back(i);
            continue;
        }
        if (!extras) continue;  // never drawn: nothing kept
        shelf::ItemDrawing& kept = item.drawing();
        if (kept.drawn) kept.drawn = false;
        if (kept.face) kept.forget_face();
    }
    // Selected items last, so they lie on top.
    for (int selected = 0; selected < 2; ++selected) {
        for (const int i : visible) {
            shelf::CHoldBind& item = shelf.item_for_drawing(i);
            if ((item.selected() == 1 ? 1 : 0) != selected) continue;
            const std::string spine = shelf.attribute_text(i, state.spine_selector).value_or("");
            const std::string lower = shelf.attribute_text(i, state.lower_selector).value_or("");
            draw_item(context, item, lower, spine);
        }
    }
}

// Whether this drawing shows the button: what it would do can be done.
bool button_shown(const CHoldTana& shelf, const ShelfFrameState& state, int id) {
    switch (id) {
    case shelf::kButtonBack: return state.history_index > 0;
    case shelf::kButtonForward: return state.history_index + 1 < state.history_count;
    case shelf::kButtonUndo: return shelf.undo_possible();
    case shelf::kButtonRedo: return shelf.redo_possible();
    default: return false;
    }
}

// The rectangles of the buttons this drawing will show, for the labels
// drawn before them to keep clear of.
std::vector<gfx::RectF> shown_button_areas(CHoldTana& shelf, const ShelfFrameState& state) {
    shelf.layout_shelf_buttons();
    std::vector<gfx::RectF> areas;
    for (const shelf::ShelfButton& b : shelf.buttons())
        if (button_shown(shelf, state, b.id)) areas.emplace_back(b.x, b.y, b.width, b.height);
    return areas;
}

void draw_buttons(DrawContext& context, const ShelfFrameState& state) {
    CHoldTana& shelf = context.shelf;
    shelf.layout_shelf_buttons();
    shelf.reset_button_states();
    for (const shelf::ShelfButton& b : shelf.buttons())
        if (button_shown(shelf, state, b.id)) draw_shelf_button(context, b);
}

}  // namespace

void render_shelf(CHoldTana& shelf, ShelfPictures& pictures, const ShelfFrameState& state, FrameKind kind) {
    size_view(shelf, kind);
    CHoldVmem& target = *pictures.shelf_surface;
    vmem_resize(target, shelf.view_pixel_width(), shelf.view_pixel_height(), kVmemKeep | kVmemNoClear, kVmemGreen);
    DrawContext context{
        shelf, pictures, target.canvas(), state.gdiout, shelf.disp_icon_sw(), shown_button_areas(shelf, state)};
    context.no_shortcuts = state.no_shortcuts;
    // The view is fitted first: the background is drawn only where the back
    // boards of the fitted view leave it to be seen.
    fit_view(shelf, kind == FrameKind::fast);
    if (state.no_shortcuts || !back_boards_opaque(shelf)) {
        draw_background(context, pictures.background.get());
    } else {
        for (const gfx::RectF& band : uncovered_bands(shelf)) {
            context.canvas.push_clip(band);
            draw_background(context, pictures.background.get());
            context.canvas.pop_clip();
        }
    }
    draw_tiers(context);
    draw_items(context, state);
    draw_keyboard_focus(context, state.keyboard_current);
    draw_file_counter(context);
    draw_buttons(context, state);
    if (shelf.is_monitor()) draw_monitor_badge(context);
    context.canvas.set_antialias(gfx::Antialias::on);
}

void draw_keyboard_focus(DrawContext& context, int index) {
    const CHoldTana& shelf = context.shelf;
    if (!shelf.valid_index(index)) return;
    const shelf::CHoldBind& item = shelf.item(index);
    if (!item.drawing().drawn) return;
    // A dark band with a bright one inside, seen on both looks and on any
    // spine colour, a little outside the item.
    const shelf::DrawBox& box = item.drawing().screen;
    const gfx::RectF outer(std::floor(box.x) - 4, std::floor(box.y) - 4, std::ceil(box.width) + 8,
                           std::ceil(box.height) + 8);
    context.canvas.set_antialias(gfx::Antialias::on);
    context.canvas.frame_rect(outer, gfx::make_color(20, 20, 28), 4, 0.85);
    context.canvas.frame_rect(gfx::RectF(outer.x + 1, outer.y + 1, outer.width - 2, outer.height - 2),
                              gfx::make_color(255, 196, 40), 2);
}

void draw_background(DrawContext& context, const CHoldVmem* background) {
    const CHoldTana& shelf = context.shelf;
    const double w = shelf.view_pixel_width(), h = shelf.view_pixel_height();
    if (shelf.haikei_sw() == 1 && background && background->image_flag == 1 && h > 0 && background->width() > 0 &&
        background->height() > 0) {
        // Cropped to the view's proportion and centred; it does not move with the view.
        const double iw = background->width(), ih = background->height();
        const double ratio = w / h;
        gfx::Rect source{0, 0, background->width(), background->height()};
        if (iw / ih > ratio) {
            source.width = std::max(1, rnd(ratio * ih));
            source.x = rnd((iw - source.width) / 2);
        } else {
            source.height = std::max(1, rnd(iw / ratio));
            source.y = rnd((ih - source.height) / 2);
        }
        context.canvas.draw_surface(background->surface(), source, gfx::RectF(0, 0, rnd(w), rnd(h)),
                                    gfx::Sampling::nearest);
        return;
    }
    fill_rect(context.canvas, 0, 0, rnd(w) + 1, rnd(h) + 1, shelf.appearance().m_back_color, RectOutline::none);
}

void draw_tiers(DrawContext& context) {
    CHoldTana& shelf = context.shelf;
    for (int i = 0; i < shelf.dan_max(); ++i) {
        if (shelf.back_open_sw() != 1) draw_back_board(context, i);
        draw_board(context, i);
        draw_side_boards(context, i);
    }
    draw_board(context, -1);
    draw_side_boards(context, -1);
    draw_block_letters(context);
}

void draw_board(DrawContext& context, int tier) {
    CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.appearance();
    const double pitch = a.m_dan_height, thick = a.m_dan_thick;
    const double top = (tier + 1) * pitch;
    if (!rect_visible(shelf, 0, top, shelf.tana_length(), thick)) return;
    const CHoldVmem* tile = context.pictures.get(ShelfPicture::tana_ita);
    if (thick > 0 && tile && pitch > 0) {
        const int w = trunc_int(pitch * shelf.zoom() + 0.99);
        const int h = trunc_int(thick * shelf.zoom() + 0.5);
        const CellRange cells = visible_cells(shelf, pitch);
        for (long long k = cells.first; k < cells.end; ++k) {
            if (!rect_visible(shelf, k * pitch, top, pitch, thick)) continue;
            const gfx::PointF p = world_to_screen(shelf, k * pitch, top);
            context.canvas.draw_surface(tile->surface(), gfx::RectF(trunc_int(p.x), trunc_int(p.y + 0.5), w, h),
                                        gfx::Sampling::nearest);
        }
    }
    if (tier >= 0) draw_tier_label(context, tier, world_to_screen(shelf, 0, top).y);
}

void draw_side_boards(DrawContext& context, int tier) {
    CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.appearance();
    const double side = a.m_side_thick, pitch = a.m_dan_height, thick = a.m_dan_thick;
    const CHoldVmem* picture = context.pictures.get(ShelfPicture::tana_side);
    if (side <= 0 || !picture || pitch <= 0) return;
    const double top = tier >= 0 ? (tier + 1) * pitch : 0;
    const double height = tier >= 0 ? pitch : thick;
    gfx::Rect source{0, 0, picture->width(), picture->height()};
    if (tier < 0) source.height = std::max(1, rnd(thick / pitch * picture->height()));
    const int w = trunc_int(side * shelf.zoom() + 0.5);
    const int h = trunc_int(height * shelf.zoom() + 0.99);
    for (const double left : {-side, shelf.tana_length()}) {
        if (!rect_visible(shelf, left, top, side, height)) continue;
        const gfx::PointF p = world_to_screen(shelf, left, top);
        context.canvas.draw_surface(picture->surface(), source, gfx::RectF(rnd(p.x), rnd(p.y), w, h),
                                    gfx::Sampling::nearest);
    }
}

void draw_block_letters(DrawContext& context) {
    CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.appearance();
    const double pitch = a.m_dan_height, thick = a.m_dan_thick;
    if (pitch <= 0) return;
    int tier = 0;
    for (int b = 0; b < shelf.dan_max(); ++b) {
        if (rect_visible(shelf, 0, (b + 1) * pitch - 2 * thick, shelf.tana_length(), thick)) {
            tier = b;
            break;
        }
    }
    const int height = thick < 25 ? rnd(25 * shelf.zoom()) : trunc_int(thick * shelf.zoom());
    const gfx::Font font = bold_font(height, a.m_tana_block_font);
    const double top = (tier + 1) * pitch;
    // The letters stand below the line of the tier number and name, which
    // a thin board does not hold: it is as high as a 25-unit board.
    const double below_labels = label_thick(a) * shelf.zoom();
    const CellRange cells = visible_cells(shelf, pitch);
    for (long long k = cells.first; k < cells.end; ++k) {
        if (!rect_visible(shelf, k * pitch, top, pitch, thick)) continue;
        const gfx::PointF p = world_to_screen(shelf, k * pitch, top);
        const std::string label = k < 26 ? std::string(1, static_cast<char>('A' + k)) : std::to_string(k);
        gfx::RectF at(trunc_int(p.x + pitch * shelf.zoom() / 2 + 0.5), trunc_int(p.y + below_labels), 0, height);
        if (!context.label_keep_out.empty()) {
            // A letter under a shelf button goes down below it, in its column.
            at.width = gfx::measure_text(label, font).width;
            at = step_aside(at, context.label_keep_out, Aside::down);
        }
        draw_text(context.canvas, label, font.face, context.gdiout, at.x, std::ceil(at.y), height, a.m_tana_block_color,
                  &font);
    }
}

void draw_shelf_button(DrawContext& context, const shelf::ShelfButton& button) {
    const shelf::Appearance& a = context.shelf.appearance();
    const gfx::RectF rect(button.x, button.y, button.width, button.height);
    if (const CHoldVmem* face = context.pictures.get(ShelfPicture::modoru)) {
        if (const gfx::Image* image = face->retained_image())
            context.canvas.draw_image(*image, rect, gfx::Sampling::smooth);
        else
            context.canvas.draw_surface(face->surface(), rect, gfx::Sampling::smooth);
    }
    const int t = rnd(button.height / 2);
    draw_text(context.canvas, button.label, kFixedGothicFace, context.gdiout, rnd(button.x + button.width / 2 - t),
              rnd(button.y + button.height / 4), t, a.m_undo_text_color);
    context.shelf.enable_button(button.id, true);
}

}  // namespace render
