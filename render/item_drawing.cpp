#include "render/item_drawing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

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
// A launch icon is made at the size it is drawn, up to this many pixels.
constexpr int kMostIconPixels = 256;
constexpr int kHandleRed = 0x0000FF;
// Faces larger than this are stretched every frame instead of being kept.
constexpr long long kFaceCacheLimit = 4LL * 1024 * 1024;

// The item's rectangle in view pixels, as reals.
struct ScreenRect {
    // Kept unrounded so that an edge is summed first and rounded once. The foot's top and the
    // bottom of the area above it both round s.y + s.h - foot, which leaves neither a gap nor an
    // overlap between them.
    double x = 0, y = 0, w = 0, h = 0;
};

// Cuts toward zero, unlike rnd: 8.5 becomes 8 and -1.5 becomes -1.
int trunc_int(double v) { return static_cast<int>(v); }

// Only the text is lowered, so the suffix must be given in lower case.
bool ends_with_nocase(const std::string& text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        // std::tolower is undefined for negative values, so bytes above 0x7F must go through
        // unsigned char first.
        const unsigned char a = static_cast<unsigned char>(text[text.size() - suffix.size() + i]);
        if (std::tolower(a) != suffix[i]) return false;
    }
    return true;
}

// A launcher of a program rather than of a document.
bool launches_program(const CHoldBind& item) {
    if (item.drawing().target_kind == store::FileKind::program) return true;
    const std::string target = CHoldTana::launch_target(item);
    return ends_with_nocase(target, ".exe") || ends_with_nocase(target, ".lnk") || ends_with_nocase(target, ".desktop");
}

// A face picture: a picture kept decoded (scaled smoothly, with its
// transparency) or a plain surface (stretched pixel for pixel).
struct FaceSource {
    // At most one of the two pointers is set, and neither is owned. With both null the size is 0 x
    // 0, which draw_face rejects before it follows a pointer.
    const gfx::Image* image = nullptr;
    const gfx::Surface* surface = nullptr;
    int width() const { return image ? image->width() : surface ? surface->width() : 0; }
    int height() const { return image ? image->height() : surface ? surface->height() : 0; }
};

// Which picture a face is made from, for the keys of what is kept.
std::uint64_t source_id(const FaceSource& source) {
    return source.image ? source.image->pixels().id() : source.surface ? source.surface->id() : 0;
}

// The result borrows from the picture, so the picture must outlive the drawing call.
FaceSource face_of(const CHoldVmem& picture) {
    if (picture.retained_image()) return {picture.retained_image(), nullptr};
    return {nullptr, &picture.surface()};
}

// A mark's rectangle in canvas pixels: left and top rounded, right and
// bottom reaching 1.5 pixels further (as a frame pen would cover them).
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};
PixelBox mark_pixels(const DrawContext& context, double left, double top, double width, double height) {
    const double zoom = context.shelf.zoom();
    const gfx::PointF p = world_to_screen(context.shelf, left, top);
    PixelBox box;
    box.left = rnd(p.x);
    box.top = rnd(p.y);
    box.right = static_cast<int>(rnd(p.x) + width * zoom + 1.5);
    box.bottom = static_cast<int>(rnd(p.y) + height * zoom + 1.5);
    return box;
}

// The colour marks of a binder: which are shown, how, and where.
struct BinderMarks {
    // Centre and sizes are in world units, minimum_pen is in pixels. A negative colour has two
    // effects: a box is filled with the default light blue, an oval is left unfilled.
    struct Mark {
        bool shown = false;
        int shape = 1;  // 1 box, else oval
        FrameRule rule = FrameRule::black;
        double cx = 0, cy = 0, width = 0, height = 0, frame = 0, inner = 0;
        int colour = -1;
        int minimum_pen = 0;
    };
    Mark stage, result, kind;
};

void paint_marks(DrawContext& context, const BinderMarks& marks);
bool marks_fit(const DrawContext& context, const BinderMarks& marks, int x, int y, int w, int h);
void put_marks_key(std::string& key, const DrawContext& context, const BinderMarks& marks, int x, int y);
void draw_link_mark(gfx::Canvas& canvas, const ScreenRect& s);

// Appends the bytes of a value to a key of what a kept face shows.
template <class T>
void put(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void put_text(std::string& key, std::string_view text) {
    put(key, text.size());
    key.append(text);
}

// What is drawn over an item's face, in drawing order. A steady item keeps
// them on its face: the colour marks as soon as the face is made, the
// layers after them once the item is drawn a second time in a row with the
// same ones, so that an item that moves (a glide, a drag, a scroll by a
// fraction of a pixel) does not make its face every frame. A layer goes
// onto the face only while it and every layer before it lie inside the
// face, and only onto an opaque face (the marks excepted), so that the
// pixels are those drawn layer by layer over the face.
struct FaceLayer {
    enum class Kind { marks, badge, text, link };
    Kind kind = Kind::text;
    const BinderMarks* marks = nullptr;
    const ItemTextPlan* text = nullptr;
    const CHoldVmem* image = nullptr;  // a badge, drawn whole into `badge`
    gfx::RectF badge;                  // view pixels, whole
    ScreenRect item;                   // where the link mark goes

    static FaceLayer of_marks(const BinderMarks& m) {
        FaceLayer l;
        l.kind = Kind::marks;
        l.marks = &m;
        return l;
    }
    static FaceLayer of_text(const ItemTextPlan& t) {
        FaceLayer l;
        l.text = &t;
        return l;
    }
    static FaceLayer of_badge(const CHoldVmem& image, const gfx::RectF& rect) {
        FaceLayer l;
        l.kind = Kind::badge;
        l.image = &image;
        l.badge = rect;
        return l;
    }
    static FaceLayer of_link(const ScreenRect& s) {
        FaceLayer l;
        l.kind = Kind::link;
        l.item = s;
        return l;
    }
};

struct FaceLayers {
    // marks, badge, spine text, link mark, lower text
    std::array<FaceLayer, 5> layer;
    int count = 0;
    void add(const FaceLayer& l) { layer[static_cast<std::size_t>(count++)] = l; }
    void add_text(const ItemTextPlan& text) {
        if (!text.lines.empty()) add(FaceLayer::of_text(text));
    }
};

// A whole picture drawn opaque into a pixel rectangle.
void draw_picture(gfx::Canvas& canvas, const CHoldVmem& image, const gfx::RectF& dest) {
    if (const gfx::Image* picture = image.retained_image())
        canvas.draw_image(*picture, dest, gfx::Sampling::smooth);
    else
        canvas.draw_surface(image.surface(), dest, gfx::Sampling::smooth);
}

// The pixel rectangle of a picture drawn into a world rectangle (top-left, size).
gfx::RectF picture_rect(const DrawContext& context, double left, double top, double width, double height) {
    const gfx::PointF p = world_to_screen(context.shelf, left, top);
    const double zoom = context.shelf.zoom();
    return gfx::RectF(rnd(p.x), rnd(p.y), rnd(width * zoom), rnd(height * zoom));
}

void draw_layer(DrawContext& context, const FaceLayer& l) {
    switch (l.kind) {
    case FaceLayer::Kind::marks: paint_marks(context, *l.marks); break;
    case FaceLayer::Kind::badge: draw_picture(context.canvas, *l.image, l.badge); break;
    case FaceLayer::Kind::text: draw_planned_text(context.canvas, *l.text); break;
    case FaceLayer::Kind::link: draw_link_mark(context.canvas, l.item); break;
    }
}

void draw_layers(DrawContext& context, const FaceLayers& layers, int from) {
    for (int k = from; k < layers.count; ++k) draw_layer(context, layers.layer[static_cast<std::size_t>(k)]);
}

bool inside(const gfx::Rect& r, int x, int y, int w, int h) {
    return r.x >= x && r.y >= y && r.x + r.width <= x + w && r.y + r.height <= y + h;
}

bool layer_fits(DrawContext& on_face, const FaceLayer& l, int x, int y, int w, int h) {
    switch (l.kind) {
    case FaceLayer::Kind::marks: return marks_fit(on_face, *l.marks, x, y, w, h);
    // A picture scaled into a rectangle is sampled in fixed point from
    // where the rectangle stands: moved onto the face it may take other
    // source pixels, so it is drawn over the face every time.
    case FaceLayer::Kind::badge: return false;
    case FaceLayer::Kind::text: {
        const std::optional<gfx::Rect> ink = planned_text_ink(on_face.canvas, *l.text);
        return ink && (ink->empty() || inside(*ink, x, y, w, h));
    }
    case FaceLayer::Kind::link: return false;  // drawn over the face every time
    }
    return false;
}

// What a layer looks like on a face whose top-left pixel is (x, y).
void put_layer_key(std::string& key, const DrawContext& context, const FaceLayer& l, int x, int y) {
    put(key, l.kind);
    switch (l.kind) {
    case FaceLayer::Kind::marks: put_marks_key(key, context, *l.marks, x, y); break;
    case FaceLayer::Kind::badge:
        put(key, static_cast<const void*>(l.image));
        put(key, l.badge.x - x);
        put(key, l.badge.y - y);
        put(key, l.badge.width);
        put(key, l.badge.height);
        break;
    case FaceLayer::Kind::text: {
        const ItemTextPlan& t = *l.text;
        put_text(key, t.font.face);
        put(key, t.font.height);
        put(key, t.font.weight);
        put(key, t.font.escapement);
        put(key, t.colour);
        put(key, t.aa);
        // The whole pixel and the fraction the text is drawn from, as the
        // canvas takes them: the same pair draws the same pixels.
        for (const ItemTextPlan::Line& line : t.lines) {
            put_text(key, line.text);
            const double fx = std::floor(line.x), fy = std::floor(line.y);
            put(key, fx - x);
            put(key, line.x - fx);
            put(key, fy - y);
            put(key, line.y - fy);
        }
        break;
    }
    case FaceLayer::Kind::link: break;
    }
}

// The face picture stretched to w x h pixels.
std::unique_ptr<gfx::Surface> bare_face(const FaceSource& source, int w, int h) {
    if (source.image) return std::make_unique<gfx::Surface>(source.image->scaled_surface(w, h));
    auto face = std::make_unique<gfx::Surface>(w, h);
    gfx::Canvas canvas(*face);
    canvas.draw_surface(*source.surface, gfx::RectF(0, 0, w, h), gfx::Sampling::nearest);
    return face;
}

// Rows of a bare face with one mark drawn on them, by what they show (see
// paste_mark_rows), shared by the faces of every item: binders of one size
// and colours have the same marks.
class MarkRows {
public:
    const gfx::Surface* find(const std::string& key) const {
        const auto found = m_rows.find(key);
        return found == m_rows.end() ? nullptr : &found->second;
    }
    const gfx::Surface& add(std::string key, gfx::Surface rows) {
        const std::size_t bytes = static_cast<std::size_t>(rows.width()) * rows.height() * 4;
        if (m_bytes + bytes > kBudget) {
            m_rows.clear();
            m_bytes = 0;
        }
        m_bytes += bytes;
        return m_rows.insert_or_assign(std::move(key), std::move(rows)).first->second;
    }

private:
    static constexpr std::size_t kBudget = 16u << 20;
    std::unordered_map<std::string, gfx::Surface> m_rows;
    std::size_t m_bytes = 0;
};

MarkRows& mark_rows() {
    static MarkRows rows;  // the drawing thread's
    return rows;
}

// A bare face made from a picture one pixel high has the same pixels in
// every row, so marks drawn on it are the same at any height: the face's
// rows with a group of marks drawn on them (marks whose rows meet, with a
// spare row around each, go together) are kept, and a face gets its marks
// by a copy of those rows where they stand. False for another face.
bool paste_mark_rows(const DrawContext& context, const BinderMarks& marks, const FaceSource& source, gfx::Surface& face,
                     int x, int y) {
    if (source.height() != 1) return false;
    BinderMarks::Mark BinderMarks::*const slots[3] = {&BinderMarks::stage, &BinderMarks::result, &BinderMarks::kind};
    int top[3] = {}, bottom[3] = {}, group[3] = {};
    for (int k = 0; k < 3; ++k) {
        const BinderMarks::Mark& m = marks.*slots[k];
        group[k] = m.shown ? k : -1;
        if (!m.shown) continue;
        const PixelBox b = mark_pixels(context, m.cx - m.width / 2, m.cy + m.height / 2, m.width, m.height);
        top[k] = b.top - 1;
        bottom[k] = b.bottom + 1;
    }
    // Groups of marks whose rows meet, each named by its first mark.
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j) {
                if (group[i] < 0 || group[j] < 0 || group[i] == group[j]) continue;
                if (top[i] < bottom[j] && top[j] < bottom[i]) {
                    const int from = group[j];
                    for (int k = 0; k < 3; ++k)
                        if (group[k] == from) group[k] = group[i];
                    top[i] = top[j] = std::min(top[i], top[j]);
                    bottom[i] = bottom[j] = std::max(bottom[i], bottom[j]);
                    merged = true;
                }
            }
    }
    const int w = face.width();
    for (int g = 0; g < 3; ++g) {
        if (group[g] != g) continue;
        BinderMarks together = marks;
        int rows_top = top[g], rows_bottom = bottom[g];
        for (int k = 0; k < 3; ++k) {
            BinderMarks::Mark& m = together.*slots[k];
            if (group[k] != g) {
                m.shown = false;
                continue;
            }
            rows_top = std::min(rows_top, top[k]);
            rows_bottom = std::max(rows_bottom, bottom[k]);
        }
        const int height = rows_bottom - rows_top;
        std::string key;
        key.reserve(160);
        put(key, source_id(source));
        put(key, source.width());
        put(key, w);
        put(key, height);
        put_marks_key(key, context, together, x, rows_top);  // where they lie in their rows
        const gfx::Surface* rows = mark_rows().find(key);
        if (!rows) {
            gfx::Surface made(w, height, face.scale());
            for (int r = 0; r < height; ++r) made.copy_from(face, {0, 0, w, 1}, 0, r);
            {
                gfx::Canvas canvas(made);
                canvas.set_origin(x, rows_top);
                DrawContext on_rows{context.shelf, context.pictures, canvas, context.gdiout, context.icon_context, {}};
                paint_marks(on_rows, together);
            }
            rows = &mark_rows().add(std::move(key), std::move(made));
        }
        face.copy_from(*rows, {0, 0, w, height}, 0, rows_top - y);
    }
    return true;
}

// Draws a face stretched over the pixel rectangle (x, y, w, h) and the
// layers over it, keeping the face with what fits of them on the item (see
// FaceLayer), so that a steady frame only copies (or, for a face with
// transparent parts, blends) its rows.
void draw_face(DrawContext& context, CHoldBind& item, const FaceSource& source, int x, int y, int w, int h,
               const FaceLayers& layers) {
    shelf::ItemDrawing& d = item.drawing();
    if (w <= 0 || h <= 0 || source.width() <= 0 || source.height() <= 0) {
        draw_layers(context, layers, 0);
        return;
    }
    const bool blend = source.image && source.image->has_alpha();
    const gfx::RectF dest(x, y, w, h);
    if (static_cast<long long>(w) * h > kFaceCacheLimit) {
        d.forget_face();
        if (source.image)
            context.canvas.draw_image(*source.image, dest, gfx::Sampling::smooth);
        else
            context.canvas.draw_surface(*source.surface, dest, gfx::Sampling::nearest);
        draw_layers(context, layers, 0);
        return;
    }
    const bool marks_first = layers.count > 0 && layers.layer[0].kind == FaceLayer::Kind::marks;
    const int base_layers = marks_first && marks_fit(context, *layers.layer[0].marks, x, y, w, h) ? 1 : 0;
    std::string key;
    key.reserve(160);
    put(key, source_id(source));
    put(key, source.width());
    put(key, source.height());
    put(key, w);
    put(key, h);
    put(key, base_layers);
    for (int k = 0; k < base_layers; ++k) put_layer_key(key, context, layers.layer[static_cast<std::size_t>(k)], x, y);
    const std::size_t base = key.size();
    for (int k = base_layers; k < layers.count; ++k)
        put_layer_key(key, context, layers.layer[static_cast<std::size_t>(k)], x, y);

    if (context.no_shortcuts) {
        d.forget_face();
        const std::unique_ptr<gfx::Surface> face = bare_face(source, w, h);
        if (blend)
            context.canvas.draw_surface(*face, dest, gfx::Sampling::nearest);
        else
            context.canvas.copy_surface(*face, x, y);
        draw_layers(context, layers, 0);
        return;
    }
    const bool same = d.face && key == d.face_key;
    const bool same_base = d.face && d.face_base == base && key.compare(0, base, d.face_key, 0, base) == 0;
    const bool fits = d.face && d.face->width() == w && d.face->height() == h;
    if (!fits || !(d.face_layers > base_layers ? same : same_base)) {
        std::unique_ptr<gfx::Surface> face = bare_face(source, w, h);
        if (base_layers > 0 && !paste_mark_rows(context, *layers.layer[0].marks, source, *face, x, y)) {
            gfx::Canvas canvas(*face);
            canvas.set_origin(x, y);
            DrawContext on_face{context.shelf, context.pictures, canvas, context.gdiout, context.icon_context, {}};
            for (int k = 0; k < base_layers; ++k) draw_layer(on_face, layers.layer[static_cast<std::size_t>(k)]);
        }
        d.face = std::move(face);
        d.face_layers = base_layers;
        d.face_tried = false;
    } else if (same && !d.face_tried && !blend) {
        // Drawn the same way twice in a row: what fits goes onto the face.
        gfx::Canvas canvas(*d.face);
        canvas.set_origin(x, y);
        canvas.set_antialias(context.canvas.antialias());
        DrawContext on_face{context.shelf, context.pictures, canvas, context.gdiout, context.icon_context, {}};
        while (d.face_layers < layers.count &&
               layer_fits(on_face, layers.layer[static_cast<std::size_t>(d.face_layers)], x, y, w, h)) {
            draw_layer(on_face, layers.layer[static_cast<std::size_t>(d.face_layers)]);
            ++d.face_layers;
        }
        d.face_tried = true;
    }
    if (!same) d.face_tried = false;
    if (blend)
        context.canvas.draw_surface(*d.face, dest, gfx::Sampling::nearest);
    else
        context.canvas.copy_surface(*d.face, x, y);
    draw_layers(context, layers, d.face_layers);
    d.face_key = std::move(key);
    d.face_base = base;
}

const CHoldVmem* picture(const DrawContext& context, ShelfPicture which) { return context.pictures.get(which); }

// y of a mark: measured up from the item's bottom (base 1) or down from its top.
double mark_y(const CHoldTana& shelf, const CHoldBind& item, double place, int base) {
    const double bottom = item.dan() * shelf.appearance().m_dan_height;
    return base == 1 ? bottom + place : bottom + item.height() - place;
}

// The icon of a launch target on white, `side` pixels square: its file
// type's icon from the desktop's icon theme, whether or not a program opens
// it, else its program's; a black square when there is neither.
std::unique_ptr<gfx::Surface> make_icon(const std::string& target, const std::string& program, int side) {
    auto icon = std::make_unique<gfx::Surface>(side, side);
    icon->clear(gfx::white);
    platform::shell::IconImage image;
    image = platform::shell::shell().file_icon(target, side);
    if (image.empty() && !program.empty()) image = platform::shell::shell().file_icon(program, side);
    if (image.empty()) {
        gfx::Canvas canvas(*icon);
        const double rim = std::max(1, side / 32);
        canvas.fill_rect(gfx::RectF(rim, rim, side - 2 * rim, side - 2 * rim), gfx::black);
        return icon;
    }
    // Premultiplied pixels over white.
    for (int y = 0; y < std::min(side, image.height); ++y) {
        for (int x = 0; x < std::min(side, image.width); ++x) {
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
    const shelf::Appearance& a = shelf.appearance();
    if (a.m_gradation != 1) return a.m_bottom_color;
    int c[3];
    for (int i = 0; i < 3; ++i) c[i] = rnd(a.m_bottom_rgb[i] + (a.m_top_rgb[i] - a.m_bottom_rgb[i]) * 3.0 / 5.0);
    return static_cast<int>(gfx::make_color(c[0], c[1], c[2]));
}

// A book's spine, or while its picture is being decoded the look's default
// spine (a plain face without one), so the book looks like a book at once.
FaceSource spine_face(DrawContext& context, const CHoldBind& item) {
    if (item.spine_surface()) return {nullptr, item.spine_surface()};
    if (const CHoldVmem* placeholder = picture(context, ShelfPicture::spine);
        placeholder && placeholder->width() > 0 && placeholder->height() > 0)
        return face_of(*placeholder);
    return {};
}

// Draws the spine and the layers over it.
void draw_spine(DrawContext& context, CHoldBind& item, int x, int y, int w, int h, const FaceLayers& layers) {
    const FaceSource face = spine_face(context, item);
    if (face.width() > 0) {
        draw_face(context, item, face, x, y, w, h, layers);
        return;
    }
    fill_rect(context.canvas, x, y, x + w, y + h, static_cast<int>(gfx::make_color(226, 220, 206)), RectOutline::none);
    context.canvas.frame_rect(gfx::RectF(x, y, w, h), gfx::make_color(120, 110, 96), 1);
    draw_layers(context, layers, 0);
}

// Draws the bookend's face and, when it has one, the layers over it
// (false: the caller draws them).
bool draw_bookend_face(DrawContext& context, CHoldBind& item, int cls, const ScreenRect& s, int& picture_flag,
                       const FaceLayers& layers) {
    const CHoldTana& shelf = context.shelf;
    if (item.image_object()) {
        const gfx::Image* image = item.image_object();
        item.drawing().image_is_target =
            cls == shelf::kClassLaunchBookend && item.image_path() == CHoldTana::launch_target(item);
        draw_face(context, item, FaceSource{image, nullptr}, rnd(s.x), rnd(s.y), rnd(s.w), rnd(s.h), layers);
        return true;
    }
    const double foot = 5 * shelf.zoom();
    const int foot_colour = cls == shelf::kClassParentBookend ? kFootRed : 0x000000;
    fill_rect(context.canvas, rnd(s.x), rnd(s.y + s.h - foot), rnd(s.x + s.w), rnd(s.y + s.h), foot_colour,
              RectOutline::none);
    if (item.box_color() >= 0) {
        fill_rect(context.canvas, rnd(s.x), rnd(s.y), rnd(s.x + s.w), rnd(s.y + s.h - foot), item.box_color(),
                  RectOutline::none);
        return false;
    }
    if (item.has_image()) {
        // A picture was chosen but is missing: an empty double frame.
        const int l = rnd(s.x), t = rnd(s.y), r = rnd(s.x + s.w), b = rnd(s.y + s.h - foot);
        context.canvas.frame_rect(gfx::RectF(l, t, r - l, b - t), gfx::black, 1);
        const int il = trunc_int(s.x + 1.5), it = trunc_int(s.y + 1.5);
        const int ir = trunc_int(s.x + s.w - 0.5), ib = trunc_int(s.y + s.h - foot - 0.5);
        context.canvas.frame_rect(gfx::RectF(il, it, ir - il, ib - it), gfx::white, 1);
        return false;
    }
    const int x = rnd(s.x), y = rnd(s.y), w = rnd(s.w), h = rnd(s.h - foot);
    const CHoldVmem* face = nullptr;
    switch (cls) {
    case shelf::kClassParentBookend:
    case shelf::kClassPlainBookend: face = picture(context, ShelfPicture::spacer_back); break;
    case shelf::kClassLaunchBookend:
        face = picture(context, launches_program(item) ? ShelfPicture::kidou_back_pro : ShelfPicture::kidou_back);
        break;
    case shelf::kClassJumpBookend:
        if (item.has_spine()) {
            picture_flag = 1;
            draw_spine(context, item, x, y, w, h, layers);
            return true;
        }
        face = picture(context, ShelfPicture::star_gate_back);
        break;
    default: break;
    }
    if (!face) return false;
    draw_face(context, item, face_of(*face), x, y, w, h, layers);
    return true;
}

int bookend_text_default(const shelf::Appearance& a, int cls) {
    if (cls == shelf::kClassJumpBookend) return a.m_stargate_text_defo_color;
    if (cls == shelf::kClassLaunchBookend) return a.m_kidou_text_defo_color;
    return a.m_bookend_text_defo_color;
}

void draw_bookend(DrawContext& context, CHoldBind& item, int cls, const ScreenRect& s, std::string_view spine_text,
                  const ItemTextPlan& lower, int& picture_flag) {
    const CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.appearance();
    const int colour = item.text_color() >= 0 ? item.text_color() : bookend_text_default(a, cls);
    const ItemTextPlan spine =
        plan_item_text(item, shelf, true, colour, item.pos_x() + item.width() / 2,
                       item.dan() * a.m_dan_height + item.height() - 10, a.m_title_text_h, spine_text, context.gdiout);
    FaceLayers layers;
    layers.add_text(spine);
    layers.add_text(lower);
    if (!draw_bookend_face(context, item, cls, s, picture_flag, layers)) draw_layers(context, layers, 0);
}

BinderMarks plan_marks(const CHoldTana& shelf, const CHoldBind& item, double cx) {
    const shelf::Appearance& a = shelf.appearance();
    const double gy = item.drawing().glide_y;
    const bool counted = item.surface_paper_count() != 0 || item.surface_dir_count() != 0;
    BinderMarks m;
    m.stage = {counted && a.m_stage_sw != 0,
               a.m_stage_sw,
               item.surface_paper_count() > 0 ? FrameRule::black : FrameRule::counted,
               cx,
               mark_y(shelf, item, a.m_stage_pos_y, a.m_stage_pos_ybase) + gy,
               a.m_stage_width,
               a.m_stage_width,
               a.m_stage_frame_w,
               a.m_stage_inside_width,
               item.stage_color().value,
               1};
    m.result = {counted && a.m_result_sw != 0,
                a.m_result_sw,
                item.surface_dir_count() > 0 ? FrameRule::black : FrameRule::counted,
                cx,
                mark_y(shelf, item, a.m_result_pos_y, a.m_result_pos_ybase) + gy,
                a.m_result_width,
                a.m_result_width,
                a.m_result_frame_w,
                a.m_result_inside_width,
                item.result_color().value,
                1};
    m.kind = {a.m_kind_sw >= 1,
              a.m_kind_sw,
              FrameRule::black,
              cx,
              mark_y(shelf, item, a.m_kind_pos_y, a.m_kind_pos_ybase) + gy,
              a.m_kind_width,
              a.m_kind_height,
              a.m_kind_frame_w,
              0,
              item.kind_color().value,
              0};
    return m;
}

void paint_mark(DrawContext& context, const BinderMarks::Mark& m) {
    if (!m.shown) return;
    const double left = m.cx - m.width / 2, top = m.cy + m.height / 2;
    if (m.shape == 1)
        draw_mark_box(context, m.rule, left, top, m.width, m.height, m.frame, m.inner, m.colour, m.minimum_pen);
    else
        draw_mark_oval(context, m.colour, m.minimum_pen, m.rule, left, top, m.width, m.height, m.frame, m.inner);
}

void paint_marks(DrawContext& context, const BinderMarks& marks) {
    paint_mark(context, marks.stage);
    paint_mark(context, marks.result);
    paint_mark(context, marks.kind);
}

// True when every shown mark lies inside the pixel rectangle, so the marks
// can be kept on the face.
bool marks_fit(const DrawContext& context, const BinderMarks& marks, int x, int y, int w, int h) {
    for (const BinderMarks::Mark* m : {&marks.stage, &marks.result, &marks.kind}) {
        if (!m->shown) continue;
        const PixelBox b = mark_pixels(context, m->cx - m->width / 2, m->cy + m->height / 2, m->width, m->height);
        if (b.left < x || b.top < y || b.right > x + w || b.bottom > y + h) return false;
    }
    return true;
}

// What the marks drawn on a face whose top-left pixel is (x, y) look like:
// where each lies on the face, its shape, pens and colours.
void put_marks_key(std::string& key, const DrawContext& context, const BinderMarks& marks, int x, int y) {
    put(key, context.gdiout);
    put(key, context.shelf.zoom());
    put(key, context.shelf.appearance().m_dir_count_defo_color);
    for (const BinderMarks::Mark* m : {&marks.stage, &marks.result, &marks.kind}) {
        put(key, m->shown);
        if (!m->shown) continue;
        const PixelBox b = mark_pixels(context, m->cx - m->width / 2, m->cy + m->height / 2, m->width, m->height);
        put(key, b.left - x);
        put(key, b.top - y);
        put(key, b.right - b.left);
        put(key, b.bottom - b.top);
        put(key, m->shape);
        put(key, m->rule);
        put(key, m->colour);
        put(key, m->minimum_pen);
        put(key, m->frame);
        put(key, m->inner);
    }
}

// The boxes the input handling tests (world units, without the glide).
void record_binder_boxes(const CHoldTana& shelf, CHoldBind& item) {
    const shelf::Appearance& a = shelf.appearance();
    shelf::ItemDrawing& d = item.drawing();
    const double centre = item.pos_x() + item.width() / 2;
    const double stage_y = mark_y(shelf, item, a.m_stage_pos_y, a.m_stage_pos_ybase);
    d.stage_box = {centre - a.m_stage_width / 2, stage_y - a.m_stage_width / 2, a.m_stage_width, a.m_stage_width};
    d.result_centre = {centre, mark_y(shelf, item, a.m_result_pos_y, a.m_result_pos_ybase)};
    d.result_radius = a.m_result_width / 2;
    const double ky = mark_y(shelf, item, a.m_kind_pos_y, a.m_kind_pos_ybase);
    d.kind_box = {centre - a.m_kind_width / 2, ky - a.m_kind_height / 2, a.m_kind_width, a.m_kind_height};
}

// The mark of a binder that is a link to a folder: a small white tile with
// an arrow leaving it, at the binder's foot, as desktops mark their links.
void draw_link_mark(gfx::Canvas& canvas, const ScreenRect& s) {
    const double side = std::clamp(s.w * 0.4, 9.0, 22.0);
    if (s.w < side + 2 || s.h < side + 2) return;
    const double x = s.x + 2, y = s.y + s.h - side - 2;
    const gfx::Color ink = gfx::make_color(40, 40, 40);
    canvas.fill_rounded_rect(gfx::RectF(x, y, side, side), side / 5, gfx::white, 0.9);
    canvas.frame_rounded_rect(gfx::RectF(x, y, side, side), side / 5, ink, 1.0);
    const double m = side / 4;
    const double pen = std::max(1.0, side / 9);
    const gfx::PointF shaft[] = {{x + m, y + side - m}, {x + m, y + side / 2}, {x + side - m * 1.6, y + m * 1.6}};
    canvas.draw_polyline(shaft, ink, pen);
    const gfx::PointF head[] = {
        {x + side - m, y + m}, {x + side - m, y + m + side / 3}, {x + side - m - side / 3, y + m}};
    canvas.fill_polygon(head, ink);
}

void draw_folder(DrawContext& context, CHoldBind& item, const ScreenRect& s, bool book, std::string_view spine_text,
                 const ItemTextPlan& lower, int& picture_flag) {
    CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.appearance();
    const double centre = item.pos_x() + item.width() / 2;  // without the glide
    const double cx = centre + item.drawing().glide_x;
    const double top = item.dan() * a.m_dan_height + item.height();
    const int colour = item.text_color() >= 0 ? item.text_color() : a.m_binder_text_defo_color;
    const int x = rnd(s.x), y = rnd(s.y), w = rnd(s.w), h = rnd(s.h);
    record_binder_boxes(shelf, item);
    FaceLayers layers;
    if (book) {
        ItemTextPlan title;
        if (!item.spine().notitle)
            title = plan_item_text(item, shelf, true, colour, centre, top - a.m_title_pos_y, a.m_title_text_h,
                                   item.title(), context.gdiout);
        layers.add_text(title);
        if (item.link_folder()) layers.add(FaceLayer::of_link(s));
        layers.add_text(lower);
        picture_flag = 1;
        draw_spine(context, item, x, y, w, h, layers);
        return;
    }
    const BinderMarks marks = plan_marks(shelf, item, cx);
    layers.add(FaceLayer::of_marks(marks));
    if (item.kasou_folder() == 1 || shelf.is_monitor()) {
        if (const CHoldVmem* badge = picture(context, ShelfPicture::monitor))
            layers.add(FaceLayer::of_badge(*badge, picture_rect(context, cx - 10, marks.stage.cy + 10, 20, 20)));
    }
    const ItemTextPlan spine = plan_item_text(item, shelf, true, colour, centre, top - a.m_title_pos_y,
                                              a.m_title_text_h, spine_text, context.gdiout);
    layers.add_text(spine);
    if (item.link_folder()) layers.add(FaceLayer::of_link(s));
    layers.add_text(lower);
    if (const CHoldVmem* back = picture(context, ShelfPicture::binder_back))
        draw_face(context, item, face_of(*back), x, y, w, h, layers);
    else
        draw_layers(context, layers, 0);
}

// The lower text, placed (its strip is recorded always).
ItemTextPlan plan_lower_text(DrawContext& context, CHoldBind& item, std::string_view text) {
    const CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.appearance();
    const double bottom = item.dan() * a.m_dan_height;
    item.drawing().lower_text_strip = {item.pos_x(), bottom + 4, item.width(), 16};
    if (text.empty()) return {};
    int longest = 0;
    count_text_lines(text, &longest);
    const double estimate = longest * 0.6 * a.m_tantou_text_h;
    double t = a.m_tantou_text_h;
    if (estimate > item.width()) t = std::max(3.0, a.m_tantou_text_h * item.width() / estimate);
    const double left = item.pos_x() + item.width() / 2 - longest * 0.6 * t / 2;
    const double top = bottom + 4 + (a.m_tantou_text_h + t) / 2;
    return plan_item_text(item, shelf, false, 0x000000, left, top, t, text, context.gdiout);
}

void draw_badges(DrawContext& context, const CHoldBind& item, int cls) {
    const CHoldVmem* mark = picture(context, ShelfPicture::mark);
    const double mw = mark ? mark->width() : 0;
    const double mh = mark ? mark->height() : 0;
    if (item.mark_sw() == 1) draw_badge(context, -mw / 2, 5, item, mark);
    if (item.has_alarm()) {
        const CHoldVmem* alarm = picture(context, ShelfPicture::alarm);
        if (alarm) draw_badge(context, -alarm->width(), mh + 5, item, alarm);
    }
    if (item.target_read_only() == 1 && cls == shelf::kClassLaunchBookend)
        draw_badge(context, 0, mh + 5, item, picture(context, ShelfPicture::lock));
}

void draw_selection(DrawContext& context, CHoldBind& item, const ScreenRect& s, int picture_flag) {
    const shelf::Appearance& a = context.shelf.appearance();
    gfx::Canvas& canvas = context.canvas;
    const gfx::RectF frame(trunc_int(s.x - 1.5), trunc_int(s.y - 1.5), trunc_int(s.w + 3.5), trunc_int(s.h + 3.5));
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
    if (picture_flag != 1 || item.spine().lock) return;
    canvas.set_antialias(gfx::Antialias::off);
    const double l = frame.x, t = frame.y, r = frame.x + frame.width, b = frame.y + frame.height;
    const gfx::PointF centres[4] = {{(l + r) / 2, t}, {r, (t + b) / 2}, {r, t}, {l, b}};
    for (const gfx::PointF& c : centres)
        canvas.frame_rect(gfx::RectF(trunc_int(c.x) - 4, trunc_int(c.y) - 4, 8, 8), kHandleRed, 1);
}

void record_handles(const CHoldTana& shelf, CHoldBind& item) {
    const double f = 4 / (std::fabs(shelf.zoom()) < 1e-20 ? 1e-20 : shelf.zoom());
    const double w = item.width(), h = item.height();
    item.drawing().handles = {{{w / 2, h - f}, {w - f, h / 2}, {w - f, h - f}, {f, f}}};
}

void draw_launch_icon(DrawContext& context, CHoldBind& item) {
    shelf::ItemDrawing& d = item.drawing();
    // The side depends on the target's kind, known once the icon is made.
    const auto world_side = [&] {
        return std::min(d.target_kind == store::FileKind::program ? 40.0 : 30.0, item.width());
    };
    const auto pixel_side = [&] {
        return std::clamp(static_cast<int>(std::lround(world_side() * context.shelf.zoom())), 1, kMostIconPixels);
    };
    // Made at the size it is drawn (again when the zoom changes it), so that
    // no small picture is blown up.
    if (!d.icon || d.icon->width() != pixel_side()) {
        const std::string target = CHoldTana::launch_target(item);
        std::string program;
        d.target_kind = store::find_program_for(program, target);
        d.icon = make_icon(target, program, pixel_side());
    }
    const double side = world_side();
    const double left = item.pos_x() + item.width() / 2 - side / 2 + item.drawing().glide_x;
    const double top = item.dan() * context.shelf.appearance().m_dan_height + 5 + side + item.drawing().glide_y;
    const gfx::PointF p = world_to_screen(context.shelf, left, top);
    const double size = side * context.shelf.zoom();
    stretch_rounded(context.canvas, p.x, p.y, size, size, *d.icon, 0, 0, d.icon->width(), d.icon->height());
}

void draw_picture_icon(DrawContext& context, CHoldBind& item) {
    shelf::ItemDrawing& d = item.drawing();
    if (!d.picture_icon) {
        if (!d.target_kind) d.target_kind = store::file_kind(CHoldTana::launch_target(item));
        if (d.target_kind != store::FileKind::image) return;
        // Decoded on the picture thread: nothing is drawn until it is in.
        context.shelf.request_picture_icon(item, CHoldTana::launch_target(item),
                                           picture_icon_background(context.shelf));
        if (!d.picture_icon) return;
    }
    const gfx::Surface& pic = *d.picture_icon;
    if (pic.width() <= 0 || pic.height() <= 0) return;
    const double side = std::min(50.0, item.width());
    const double scale = side / std::max(pic.width(), pic.height());
    const double w = pic.width() * scale, h = pic.height() * scale;
    const double left = item.pos_x() + item.width() / 2 - w / 2 + item.drawing().glide_x;
    const double top = item.dan() * context.shelf.appearance().m_dan_height + 40 + h + item.drawing().glide_y;
    const gfx::PointF p = world_to_screen(context.shelf, left, top);
    context.canvas.draw_surface(
        pic, gfx::RectF(rnd(p.x), rnd(p.y), rnd(w * context.shelf.zoom()), rnd(h * context.shelf.zoom())),
        gfx::Sampling::smooth);
}

}  // namespace

void draw_item(DrawContext& context, CHoldBind& item, std::string_view lower_text, std::string_view spine_text) {
    CHoldTana& shelf = context.shelf;
    shelf::ItemDrawing& d = item.drawing();
    const double tier_y = item.dan() * shelf.appearance().m_dan_height;
    d.drawn = false;
    d.world = {item.pos_x() + item.drawing().glide_x, tier_y + item.height() + item.drawing().glide_y, item.width(),
               item.height()};
    const gfx::PointF origin = world_to_screen(shelf, d.world.x, d.world.y);
    const ScreenRect s{origin.x, origin.y, item.width() * shelf.zoom(), item.height() * shelf.zoom()};
    d.screen = {s.x, s.y, s.w, s.h};
    if (s.x > shelf.view_pixel_width() || s.x + s.w < 0 || s.y > shelf.view_pixel_height() || s.y + s.h < 0) return;

    const int cls = item.item_class();
    const bool book = item.is_book() && item.has_spine();
    int picture_flag = 0;
    context.canvas.set_antialias(gfx::Antialias::off);
    // The lower text is drawn with the face, after the spine text.
    const ItemTextPlan lower = plan_lower_text(context, item, lower_text);
    if (cls == shelf::kClassFolder)
        draw_folder(context, item, s, book, spine_text, lower, picture_flag);
    else if (cls & (shelf::kClassParentBookend | shelf::kMaskChildBookend))
        draw_bookend(context, item, cls, s, spine_text, lower, picture_flag);
    else
        draw_planned_text(context.canvas, lower);
    d.with_picture = picture_flag == 1;
    draw_badges(context, item, cls);
    record_handles(shelf, item);
    if (item.selected() == 1) draw_selection(context, item, s, picture_flag);
    if (cls == shelf::kClassLaunchBookend) {
        if (shelf.disp_icon_sw() && context.icon_context) draw_launch_icon(context, item);
        const bool maybe_picture = !d.target_kind || d.target_kind == store::FileKind::image;
        if (shelf.disp_image_by_icon() && !d.image_is_target && maybe_picture) draw_picture_icon(context, item);
    }
    d.drawn = true;
}

void draw_mark_box(DrawContext& context, FrameRule rule, double left, double top, double width, double height,
                   double frame_width, double inner_width, int colour, int minimum_pen) {
    const CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.appearance();
    const double zoom = shelf.zoom();
    const int pen = std::max(rnd(frame_width * zoom), minimum_pen);
    if (colour < 0) colour = kMarkDefaultColour;
    const int frame_colour = rule == FrameRule::black ? 0x000000 : a.m_dir_count_defo_color;
    const PixelBox box = mark_pixels(context, left, top, width, height);
    const int l = box.left, t = box.top, r = box.right, b = box.bottom;
    gfx::Canvas& canvas = context.canvas;
    canvas.set_antialias(gfx::Antialias::off);
    if (inner_width <= 0) {
        fill_rect(canvas, l, t, r, b, colour, RectOutline::none);
    } else {
        const int inset = rnd(inner_width * zoom);
        fill_rect(canvas, l + inset, t + inset, r - inset, b - inset, colour, RectOutline::none);
    }
    if (pen > 0) canvas.frame_rect(gfx::RectF(l, t, r - l, b - t), static_cast<gfx::Color>(frame_colour), pen);
}

void draw_mark_oval(DrawContext& context, int colour, int minimum_pen, FrameRule rule, double left, double top,
                    double width, double height, double frame_width, double inner_width) {
    if (colour < 0 && frame_width <= 0) return;
    const CHoldTana& shelf = context.shelf;
    const shelf::Appearance& a = shelf.appearance();
    const double zoom = shelf.zoom();
    const int pen = std::max(rnd(frame_width * zoom), minimum_pen);
    const int frame_colour = rule == FrameRule::black ? 0x000000 : a.m_dir_count_defo_color;
    const PixelBox box = mark_pixels(context, left, top, width, height);
    const int l = box.left, t = box.top, r = box.right, b = box.bottom;
    gfx::Canvas& canvas = context.canvas;
    canvas.set_antialias(context.gdiout == 1 ? gfx::Antialias::on : gfx::Antialias::off);
    if (colour >= 0) {
        const double inset = inner_width > 0 ? inner_width * zoom : 0;
        const double in = context.gdiout == 1 ? inset : rnd(inset);
        canvas.fill_ellipse(gfx::RectF(l + in, t + in, r - l - 2 * in, b - t - 2 * in),
                            static_cast<gfx::Color>(colour));
    }
    if (pen > 0) canvas.frame_ellipse(gfx::RectF(l, t, r - l, b - t), static_cast<gfx::Color>(frame_colour), pen);
    canvas.set_antialias(gfx::Antialias::off);
}

void draw_badge(DrawContext& context, double dx, double dy, const CHoldBind& item, const CHoldVmem* image) {
    if (!image) return;
    const shelf::Appearance& a = context.shelf.appearance();
    const double left = item.pos_x() + item.width() / 2 + dx + item.drawing().glide_x;
    const double top = (item.dan() + 1) * a.m_dan_height - label_thick(a) - dy + item.drawing().glide_y;
    draw_image_at(context, left, top, image->width(), image->height(), image);
}

void draw_image_at(DrawContext& context, double left, double top, double width, double height, const CHoldVmem* image) {
    if (!image) return;
    draw_picture(context.canvas, *image, picture_rect(context, left, top, width, height));
}

}  // namespace render
