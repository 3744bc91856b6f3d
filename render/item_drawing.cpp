#include "render/item_drawing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/shell/shell.h"
#include "render/image_sources.h"
#include "render/pixel_round.h"
#include "render/text_drawing.h"
#include "render/view_fit.h"
#include "store/file_helpers.h"
#include "store/text_helpers.h"

namespace render {

namespace gfx = platform::gfx;
using shelf::CHoldBind;
using shelf::CHoldTana;

namespace {

constexpr int kFootRed = 0x0000FF;
constexpr int kMarkDefaultColour = 0xFFDEC8;  // light blue
constexpr int kHandleRed = 0x0000FF;
// Faces larger than this are stretched every frame instead of being kept.
constexpr long long kFaceCacheLimit = 4LL * 1024 * 1024;

// The item's rectangle in view pixels, as reals.
struct ScreenRect {
    double x = 0, y = 0, w = 0, h = 0;
};

int trunc_int(double v) { return static_cast<int>(v); }

bool ends_with_nocase(const std::string& text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const unsigned char a = static_cast<unsigned char>(text[text.size() - suffix.size() + i]);
        if (std::tolower(a) != suffix[i]) return false;
    }
    return true;
}

// A launcher of a program rather than of a document.
bool launches_program(const CHoldBind& item) {
    if (item.drawing.target_kind == 1) return true;
    const std::string target = CHoldTana::launch_target(item);
    return ends_with_nocase(target, ".exe") || ends_with_nocase(target, ".lnk") ||
           ends_with_nocase(target, ".desktop");
}

// Draws a face stretched over the pixel rectangle, keeping the stretched
// copy on the item while source and size stay the same, so a steady frame
// only copies (or, for a face with transparent parts, blends) rows. A
// picture kept decoded is scaled smoothly with its transparency; a plain
// surface is stretched pixel for pixel.
void draw_face(DrawContext& context, CHoldBind& item, const void* key, const gfx::Image* image,
               const gfx::Surface* surface, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const int source_w = image ? image->width() : surface ? surface->width() : 0;
    const int source_h = image ? image->height() : surface ? surface->height() : 0;
    if (source_w <= 0 || source_h <= 0) return;
    const bool blend = image && image->has_alpha();
    const gfx::RectF dest(x, y, w, h);
    shelf::ItemDrawing& d = item.drawing;
    if (static_cast<long long>(w) * h > kFaceCacheLimit) {
        d.face.reset();
        if (image)
            context.canvas.draw_image(*image, dest, gfx::Sampling::smooth);
        else
            context.canvas.draw_surface(*surface, dest, gfx::Sampling::nearest);
        return;
    }
    if (!d.face || d.face_source != key || d.face_width != w || d.face_height != h) {
        std::unique_ptr<gfx::Surface> face;
        if (image) {
            face = std::make_unique<gfx::Surface>(image->scaled(w, h).to_surface());
        } else {
            face = std::make_unique<gfx::Surface>(w, h);
            gfx::Canvas canvas(*face);
            canvas.draw_surface(*surface, gfx::RectF(0, 0, w, h), gfx::Sampling::nearest);
        }
        d.face = std::move(face);
        d.face_source = key;
        d.face_width = w;
        d.face_height = h;
    }
    if (blend)
        context.canvas.draw_surface(*d.face, dest, gfx::Sampling::nearest);
    else
        context.canvas.copy_surface(*d.face, x, y);
}

// A fixed picture as a face: its decoded picture when it keeps one.
void draw_picture_face(DrawContext& context, CHoldBind& item, const CHoldVmem& picture, int x,
                       int y, int w, int h) {
    draw_face(context, item, &picture, picture.retained_image(),
              picture.retained_image() ? nullptr : &picture.surface(), x, y, w, h);
}

const CHoldVmem* picture(const DrawContext& context, ShelfPicture which) {
    return context.pictures.get(which);
}

// y of a mark: measured up from the item's bottom (base 1) or down from its top.
double mark_y(const CHoldTana& shelf, const CHoldBind& item, double place, int base) {
    const double bottom = item.dan * shelf.m_appearance.m_dan_height;
    return base == 1 ? bottom + place : bottom + item.height - place;
}

void draw_rect_mark(DrawContext& context, int shape_switch, FrameRule rule, double cx, double cy,
                    double w, double h, double frame, double inner, int colour, int minimum_pen) {
    const double left = cx - w / 2;
    const double top = cy + h / 2;
    if (shape_switch == 1)
        draw_mark_box(context, rule, left, top, w, h, frame, inner, colour, minimum_pen);
    else
        draw_mark_oval(context, colour, minimum_pen, rule, left, top, w, h, frame, inner);
}

// The 32x32 icon of a launch target's program on white; a black square
// when there is none.
std::unique_ptr<gfx::Surface> make_icon(const std::string& target, int& kind) {
    std::string program;
    kind = store::find_program_for(program, target);
    auto icon = std::make_unique<gfx::Surface>(32, 32);
    icon->clear(gfx::white);
    platform::shell::IconImage image;
    if (!program.empty()) image = platform::shell::shell().file_icon(target);
    if (image.empty() && !program.empty()) image = platform::shell::shell().file_icon(program);
    if (image.empty()) {
        gfx::Canvas canvas(*icon);
        canvas.fill_rect(gfx::RectF(1, 1, 30, 30), gfx::black);
        return icon;
    }
    // Premultiplied pixels over white.
    for (int y = 0; y < std::min(32, image.height); ++y) {
        for (int x = 0; x < std::min(32, image.width); ++x) {
            const std::uint32_t p = image.pixels[static_cast<std::size_t>(y) * image.width + x];
            const int a = static_cast<int>(p >> 24);
            const int r = std::min(255, static_cast<int>((p >> 16) & 0xFF) + 255 - a);
            const int g = std::min(255, static_cast<int>((p >> 8) & 0xFF) + 255 - a);
            const int b = std::min(255, static_cast<int>(p & 0xFF) + 255 - a);
            icon->set_pixel(x, y, gfx::make_color(r, g, b));
        }
    }
    return icon;
}

// The background of a picture icon: the shelf's bottom colour, or three
// fifths of the way to the top colour when the back boards are graded.
int picture_icon_background(const CHoldTana& shelf) {
    const shelf::Appearance& a = shelf.m_appearance;
    if (a.m_gradation != 1) return a.m_bottom_color;
    int c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = rnd(a.m_bottom_rgb[i] + (a.m_top_rgb[i] - a.m_bottom_rgb[i]) * 3.0 / 5.0);
    return static_cast<int>(gfx::make_color(c[0], c[1], c[2]));
}

std::unique_ptr<gfx::Surface> load_picture_icon(const std::string& path, int background) {
    auto image = load_image_file(path, 128);
    if (!image) return nullptr;
    auto surface = std::make_unique<gfx::Surface>(image->width(), image->height());
    surface->clear(static_cast<gfx::Color>(background));
    {
        gfx::Canvas canvas(*surface);
        canvas.draw_image(*image, gfx::RectF(0, 0, image->width(), image->height()));
    }
    return surface;
}

void draw_bookend_face(DrawContext& context, CHoldBind& item, int cls, const ScreenRect& s,
                       int& picture_flag) {
    const CHoldTana& shelf = context.shelf;
    if (item.image_object) {
        const gfx::Image* image = item.image_object.get();
        draw_face(context, item, image, image, nullptr, rnd(s.x), rnd(s.y), rnd(s.w), rnd(s.h));
        item.drawing.image_is_target =
            cls == shelf::kClassLaunchBookend && item.image_path == CHoldTana::launch_target(item);
        return;
    }
    const double foot = 5 * shelf.m_zoom;
    const int foot_colour = cls == shelf::kClassParentBookend ? kFootRed : 0x000000;
    fill_rect(context.canvas, rnd(s.x), rnd(s.y + s.h - foot), rnd(s.x + s.w), rnd(s.y + s.h),
              foot_colour, RectOutline::none);
    if (item.box_color >= 0) {
        fill_rect(context.canvas, rnd(s.x), rnd(s.y), rnd(s.x + s.w), rnd(s.y + s.h - foot),
                  item.box_color, RectOutline::none);
        return;
    }
    if (!item.image.empty()) {
        // A picture was chosen but is missing: an empty double frame.
        const int l = rnd(s.x), t = rnd(s.y), r = rnd(s.x + s.w), b = rnd(s.y + s.h - foot);
        context.canvas.frame_rect(gfx::RectF(l, t, r - l, b - t), gfx::black, 1);
        const int il = trunc_int(s.x + 1.5), it = trunc_int(s.y + 1.5);
        const int ir = trunc_int(s.x + s.w - 0.5), ib = trunc_int(s.y + s.h - foot - 0.5);
        context.canvas.frame_rect(gfx::RectF(il, it, ir - il, ib - it), gfx::white, 1);
        return;
    }
    const int x = rnd(s.x), y = rnd(s.y), w = rnd(s.w), h = rnd(s.h - foot);
    const CHoldVmem* face = nullptr;
    switch (cls) {
    case shelf::kClassParentBookend:
    case shelf::kClassPlainBookend:
        face = picture(context, ShelfPicture::spacer_back);
        break;
    case shelf::kClassLaunchBookend:
        face = picture(context, launches_program(item) ? ShelfPicture::kidou_back_pro
                                                       : ShelfPicture::kidou_back);
        break;
    case shelf::kClassJumpBookend:
        if (item.spine_surface) {
            const gfx::Surface* spine = item.spine_surface.get();
            draw_face(context, item, spine, nullptr, spine, x, y, w, h);
            picture_flag = 1;
            return;
        }
        face = picture(context, ShelfPicture::star_gate_back);
        break;
    default:
        break;
    }
    if (face) draw_picture_face(context, item, *face, x, y, w, h);
}

int bookend_text_default(const shelf::Appearance& a, int cls) {
    if (cls == shelf::kClassJumpBookend) return a.m_stargate_text_defo_color;
    if (cls == shelf::kClassLaunchBookend) return a.m_kidou_text_defo_color;
    return a.m_bookend_text_defo_color;
}

void draw_bookend(DrawContext& context, CHoldBind& item, int cls, const ScreenRect& s,
                  std::string_view spine_text, int& picture_flag) {
    const CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.m_appearance;
    draw_bookend_face(context, item, cls, s, picture_flag);
    const int colour = item.text_color >= 0 ? item.text_color : bookend_text_default(a, cls);
    draw_item_text(item, shelf, true, colour, item.pos_x + item.width / 2,
                   item.dan * a.m_dan_height + item.height - 10, a.m_title_text_h, context.canvas,
                   spine_text, context.gdiout);
}

// Stage, result and kind marks of a binder, and the boxes the input
// handling tests.
void draw_binder_marks(DrawContext& context, CHoldBind& item, double cx) {
    const CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.m_appearance;
    shelf::ItemDrawing& d = item.drawing;
    const double gy = item.glide_y;
    const bool counted = item.surface_paper_count != 0 || item.surface_dir_count != 0;
    d.result_centre = {cx - item.glide_x, mark_y(shelf, item, a.m_result_pos_y, a.m_result_pos_ybase)};
    d.result_radius = a.m_result_width / 2;
    if (counted) {
        if (a.m_stage_sw != 0) {
            const double cy = d.stage_box.y + a.m_stage_width / 2 + gy;
            draw_rect_mark(context, a.m_stage_sw, item.surface_paper_count > 0 ? FrameRule::black
                                                                               : FrameRule::counted,
                           cx, cy, a.m_stage_width, a.m_stage_width, a.m_stage_frame_w,
                           a.m_stage_inside_width, item.stage_color.value, 1);
        }
        if (a.m_result_sw != 0) {
            draw_rect_mark(context, a.m_result_sw,
                           item.surface_dir_count > 0 ? FrameRule::black : FrameRule::counted, cx,
                           d.result_centre.y + gy, a.m_result_width, a.m_result_width,
                           a.m_result_frame_w, a.m_result_inside_width, item.result_color.value, 1);
        }
    }
    const double ky = mark_y(shelf, item, a.m_kind_pos_y, a.m_kind_pos_ybase);
    d.kind_box = {cx - item.glide_x - a.m_kind_width / 2, ky - a.m_kind_height / 2, a.m_kind_width,
                  a.m_kind_height};
    if (a.m_kind_sw >= 1) {
        draw_rect_mark(context, a.m_kind_sw, FrameRule::black, cx, ky + gy, a.m_kind_width,
                       a.m_kind_height, a.m_kind_frame_w, 0, item.kind_color.value, 0);
    }
}

void draw_folder(DrawContext& context, CHoldBind& item, const ScreenRect& s, bool book,
                 std::string_view spine_text, int& picture_flag) {
    CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.m_appearance;
    shelf::ItemDrawing& d = item.drawing;
    if (book) {
        const gfx::Surface* spine = item.spine_surface.get();
        draw_face(context, item, spine, nullptr, spine, rnd(s.x), rnd(s.y), rnd(s.w), rnd(s.h));
        picture_flag = 1;
    } else if (auto* back = picture(context, ShelfPicture::binder_back)) {
        draw_picture_face(context, item, *back, rnd(s.x), rnd(s.y), rnd(s.w), rnd(s.h));
    }
    const double centre = item.pos_x + item.width / 2;  // without the glide
    const double cx = centre + item.glide_x;
    const double top = item.dan * a.m_dan_height + item.height;
    const int colour = item.text_color >= 0 ? item.text_color : a.m_binder_text_defo_color;

    const double stage_y = mark_y(shelf, item, a.m_stage_pos_y, a.m_stage_pos_ybase);
    d.stage_box = {centre - a.m_stage_width / 2, stage_y - a.m_stage_width / 2, a.m_stage_width,
                   a.m_stage_width};
    if (book) {
        if (!item.spine.notitle)
            draw_item_text(item, shelf, true, colour, centre, top - a.m_title_pos_y,
                           a.m_title_text_h, context.canvas, item.title, context.gdiout);
        return;
    }
    draw_binder_marks(context, item, cx);
    if (item.kasou_folder == 1 || shelf.m_is_monitor) {
        draw_image_at(context, cx - 10, stage_y + item.glide_y + 10, 20, 20,
                      picture(context, ShelfPicture::monitor));
    }
    draw_item_text(item, shelf, true, colour, centre, top - a.m_title_pos_y, a.m_title_text_h,
                   context.canvas, spine_text, context.gdiout);
}

void draw_lower_text(DrawContext& context, CHoldBind& item, std::string_view text) {
    const CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.m_appearance;
    const double bottom = item.dan * a.m_dan_height;
    item.drawing.lower_text_strip = {item.pos_x, bottom + 4, item.width, 16};
    if (text.empty()) return;
    int longest = 0;
    count_text_lines(text, &longest);
    const double estimate = longest * 0.6 * a.m_tantou_text_h;
    double t = a.m_tantou_text_h;
    if (estimate > item.width) t = std::max(3.0, a.m_tantou_text_h * item.width / estimate);
    const double left = item.pos_x + item.width / 2 - longest * 0.6 * t / 2;
    const double top = bottom + 4 + (a.m_tantou_text_h + t) / 2;
    draw_item_text(item, shelf, false, 0x000000, left, top, t, context.canvas, text,
                   context.gdiout);
}

void draw_badges(DrawContext& context, const CHoldBind& item, int cls) {
    const CHoldVmem* mark = picture(context, ShelfPicture::mark);
    const double mw = mark ? mark->width() : 0;
    const double mh = mark ? mark->height() : 0;
    if (item.mark_sw == 1) draw_badge(context, -mw / 2, 5, item, mark);
    if (!item.alarm.empty()) {
        const CHoldVmem* alarm = picture(context, ShelfPicture::alarm);
        if (alarm) draw_badge(context, -alarm->width(), mh + 5, item, alarm);
    }
    if (item.target_read_only == 1 && cls == shelf::kClassLaunchBookend)
        draw_badge(context, 0, mh + 5, item, picture(context, ShelfPicture::lock));
}

void draw_selection(DrawContext& context, CHoldBind& item, const ScreenRect& s, int picture_flag) {
    const shelf::Appearance& a = context.shelf.m_appearance;
    gfx::Canvas& canvas = context.canvas;
    const gfx::RectF frame(trunc_int(s.x - 1.5), trunc_int(s.y - 1.5), trunc_int(s.w + 3.5),
                           trunc_int(s.h + 3.5));
    const gfx::Color colour = static_cast<gfx::Color>(a.m_binder_select_defo_color);
    const double pen = a.m_binder_select_defo_width;
    if (a.m_binder_select_fill_sw == 1) {
        canvas.set_antialias(gfx::Antialias::on);
        canvas.fill_rect(frame, colour, 64 / 255.0);
        canvas.frame_rect(frame, colour, pen, 192 / 255.0);
    } else {
        canvas.set_antialias(gfx::Antialias::off);
        canvas.frame_rect(frame, colour, pen);
    }
    if (picture_flag != 1 || item.spine.lock) return;
    canvas.set_antialias(gfx::Antialias::off);
    const double l = frame.x, t = frame.y, r = frame.x + frame.width, b = frame.y + frame.height;
    const gfx::PointF centres[4] = {{(l + r) / 2, t}, {r, (t + b) / 2}, {r, t}, {l, b}};
    for (const gfx::PointF& c : centres)
        canvas.frame_rect(gfx::RectF(trunc_int(c.x) - 4, trunc_int(c.y) - 4, 8, 8), kHandleRed, 1);
}

void record_handles(const CHoldTana& shelf, CHoldBind& item) {
    const double f = 4 / (std::fabs(shelf.m_zoom) < 1e-20 ? 1e-20 : shelf.m_zoom);
    const double w = item.width, h = item.height;
    item.drawing.handles = {{{w / 2, h - f}, {w - f, h / 2}, {w - f, h - f}, {f, f}}};
}

void draw_launch_icon(DrawContext& context, CHoldBind& item) {
    shelf::ItemDrawing& d = item.drawing;
    if (!d.icon) d.icon = make_icon(CHoldTana::launch_target(item), d.target_kind);
    const double side = std::min(d.target_kind == 1 ? 40.0 : 30.0, item.width);
    const double left = item.pos_x + item.width / 2 - side / 2 + item.glide_x;
    const double top = item.dan * context.shelf.m_appearance.m_dan_height + 5 + side + item.glide_y;
    const gfx::PointF p = world_to_screen(context.shelf, left, top);
    const double size = side * context.shelf.m_zoom;
    stretch_rounded(context.canvas, p.x, p.y, size, size, *d.icon, 0, 0, 32, 32);
}

void draw_picture_icon(DrawContext& context, CHoldBind& item) {
    shelf::ItemDrawing& d = item.drawing;
    const std::string target = CHoldTana::launch_target(item);
    if (!item.spine_surface) {
        if (d.target_kind == 0) d.target_kind = store::file_kind(target);
        if (d.target_kind != 3) return;
        item.spine_surface = load_picture_icon(target, picture_icon_background(context.shelf));
        // A picture that does not load is not tried again every frame.
        if (!item.spine_surface) {
            d.target_kind = 2;
            return;
        }
    }
    const gfx::Surface& pic = *item.spine_surface;
    if (pic.width() <= 0 || pic.height() <= 0) return;
    const double side = std::min(50.0, item.width);
    const double scale = side / std::max(pic.width(), pic.height());
    const double w = pic.width() * scale, h = pic.height() * scale;
    const double left = item.pos_x + item.width / 2 - w / 2 + item.glide_x;
    const double top = item.dan * context.shelf.m_appearance.m_dan_height + 40 + h + item.glide_y;
    const gfx::PointF p = world_to_screen(context.shelf, left, top);
    context.canvas.draw_surface(pic, gfx::RectF(rnd(p.x), rnd(p.y), rnd(w * context.shelf.m_zoom),
                                                rnd(h * context.shelf.m_zoom)),
                                gfx::Sampling::smooth);
}

}  // namespace

void draw_item(DrawContext& context, CHoldBind& item, std::string_view lower_text,
               std::string_view spine_text) {
    CHoldTana& shelf = context.shelf;
    shelf::ItemDrawing& d = item.drawing;
    const double tier_y = item.dan * shelf.m_appearance.m_dan_height;
    d.drawn = 0;
    d.world = {item.pos_x + item.glide_x, tier_y + item.height + item.glide_y, item.width,
               item.height};
    const gfx::PointF origin = world_to_screen(shelf, d.world.x, d.world.y);
    const ScreenRect s{origin.x, origin.y, item.width * shelf.m_zoom, item.height * shelf.m_zoom};
    d.screen = {s.x, s.y, s.w, s.h};
    if (s.x > shelf.m_view_pixel_width || s.x + s.w < 0 || s.y > shelf.m_view_pixel_height ||
        s.y + s.h < 0)
        return;

    const int cls = item.item_class();
    const bool book = item.is_book && item.spine_surface;
    int picture_flag = 0;
    context.canvas.set_antialias(gfx::Antialias::off);
    if (cls == shelf::kClassFolder)
        draw_folder(context, item, s, book, spine_text, picture_flag);
    else if (cls & (shelf::kClassParentBookend | shelf::kMaskChildBookend))
        draw_bookend(context, item, cls, s, spine_text, picture_flag);
    item.is_book = picture_flag;

    draw_lower_text(context, item, lower_text);
    draw_badges(context, item, cls);
    record_handles(shelf, item);
    if (item.selected == 1) draw_selection(context, item, s, picture_flag);
    if (cls == shelf::kClassLaunchBookend) {
        if (shelf.m_disp_icon_sw == 1 && context.icon_context) draw_launch_icon(context, item);
        const int kind = d.target_kind;
        if (shelf.m_disp_image_by_icon == 1 && d.image_is_target == 0 && (kind == 0 || kind == 3))
            draw_picture_icon(context, item);
    }
    d.drawn = 1;
}

void draw_mark_box(DrawContext& context, FrameRule rule, double left, double top, double width,
                   double height, double frame_width, double inner_width, int colour,
                   int minimum_pen) {
    const CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.m_appearance;
    const double zoom = shelf.m_zoom;
    const int pen = std::max(rnd(frame_width * zoom), minimum_pen);
    if (colour < 0) colour = kMarkDefaultColour;
    const int frame_colour = rule == FrameRule::black ? 0x000000 : a.m_dir_count_defo_color;
    const gfx::PointF p = world_to_screen(shelf, left, top);
    const int l = rnd(p.x), t = rnd(p.y);
    const int r = trunc_int(l + width * zoom + 1.5), b = trunc_int(t + height * zoom + 1.5);
    gfx::Canvas& canvas = context.canvas;
    canvas.set_antialias(gfx::Antialias::off);
    if (inner_width <= 0) {
        fill_rect(canvas, l, t, r, b, colour, RectOutline::none);
    } else {
        const int inset = rnd(inner_width * zoom);
        fill_rect(canvas, l + inset, t + inset, r - inset, b - inset, colour, RectOutline::none);
    }
    if (pen > 0)
        canvas.frame_rect(gfx::RectF(l, t, r - l, b - t), static_cast<gfx::Color>(frame_colour), pen);
}

void draw_mark_oval(DrawContext& context, int colour, int minimum_pen, FrameRule rule,
                    double left, double top, double width, double height, double frame_width,
                    double inner_width) {
    if (colour < 0 && frame_width <= 0) return;
    const CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.m_appearance;
    const double zoom = shelf.m_zoom;
    const int pen = std::max(rnd(frame_width * zoom), minimum_pen);
    const int frame_colour = rule == FrameRule::black ? 0x000000 : a.m_dir_count_defo_color;
    const gfx::PointF p = world_to_screen(shelf, left, top);
    const int l = rnd(p.x), t = rnd(p.y);
    const int r = trunc_int(l + width * zoom + 1.5), b = trunc_int(t + height * zoom + 1.5);
    gfx::Canvas& canvas = context.canvas;
    canvas.set_antialias(context.gdiout == 1 ? gfx::Antialias::on : gfx::Antialias::off);
    if (colour >= 0) {
        const double inset = inner_width > 0 ? inner_width * zoom : 0;
        const double in = context.gdiout == 1 ? inset : rnd(inset);
        canvas.fill_ellipse(gfx::RectF(l + in, t + in, r - l - 2 * in, b - t - 2 * in),
                            static_cast<gfx::Color>(colour));
    }
    if (pen > 0)
        canvas.frame_ellipse(gfx::RectF(l, t, r - l, b - t), static_cast<gfx::Color>(frame_colour),
                             pen);
    canvas.set_antialias(gfx::Antialias::off);
}

void draw_badge(DrawContext& context, double dx, double dy, const CHoldBind& item,
                const CHoldVmem* image) {
    if (!image) return;
    const shelf::Appearance& a = context.shelf.m_appearance;
    const double left = item.pos_x + item.width / 2 + dx + item.glide_x;
    const double top = (item.dan + 1) * a.m_dan_height - a.m_dan_thick - dy + item.glide_y;
    draw_image_at(context, left, top, image->width(), image->height(), image);
}

void draw_image_at(DrawContext& context, double left, double top, double width, double height,
                   const CHoldVmem* image) {
    if (!image) return;
    const gfx::PointF p = world_to_screen(context.shelf, left, top);
    const double zoom = context.shelf.m_zoom;
    const gfx::RectF dest(rnd(p.x), rnd(p.y), rnd(width * zoom), rnd(height * zoom));
    if (const gfx::Image* picture = image->retained_image())
        context.canvas.draw_image(*picture, dest, gfx::Sampling::smooth);
    else
        context.canvas.draw_surface(image->surface(), dest, gfx::Sampling::smooth);
}

}  // namespace render
