// Painting invalid windows and composing each top-level window's image from
// its own surface and its children's, clipped to every parent.
#include "platform/win/window_state.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/image_encoder.h"

#include <algorithm>
#include <vector>

namespace platform::win {

namespace {

// Brings one window's own surface up to date: it matches the surface to the window's size, sends
// erase and then paint with drawing clipped to the invalid area, and reports that area for
// composition. A hidden window returns early and keeps its invalid area, so it is painted once it
// is shown.
void paint_window(Window window) {
    WindowRecord* r = record(window);
    if (!r || r->invalid.empty() || !is_shown(window)) return;
    if (r->surface.width() != r->rect.width() || r->surface.height() != r->rect.height())
        r->surface.resize(std::max(0, r->rect.width()), std::max(0, r->rect.height()));
    const Rect dirty = r->invalid;
    r->invalid = {};  // cleared first: the paint may invalidate again
    {
        gfx::Canvas canvas(r->surface);
        canvas.push_clip(gfx::RectF(dirty.left, dirty.top, dirty.width(), dirty.height()));
        send(window, msg::erase, pointer_param(&canvas));
        // The erase handler may have destroyed the window, so the record is looked up again, and
        // `r` is not used from here on.
        if (record(window)) send(window, msg::paint, pointer_param(&canvas), pointer_param(&dirty));
        canvas.pop_clip();
    }
    if (WindowRecord* still = record(window)) mark_composition_changed(*still, dirty);
}

void compose_child(gfx::Surface& image, WindowRecord& child, Point origin, const Rect& clip) {
    if (!child.visible) return;
    const Rect placed = child.rect.offset(origin.x, origin.y);
    const Rect shown = placed.intersect(clip);
    if (shown.empty()) return;
    image.copy_from(child.surface,
                    gfx::Rect{shown.left - placed.left, shown.top - placed.top, shown.width(), shown.height()},
                    shown.left, shown.top);
    // Children are copied after their parent and so cover it. Passing `shown` rather than `clip`
    // keeps a grandchild inside every ancestor.
    for (Window w : child.children)
        if (WindowRecord* grandchild = record(w)) compose_child(image, *grandchild, {placed.left, placed.top}, shown);
}

// The parts of `area` that no shown child of `top` copies its pixels over:
// a child's copy replaces what is under it, so the top-level's own surface
// is needed only here.
std::vector<Rect> uncovered_parts(const WindowRecord& top, const Rect& area) {
    std::vector<Rect> parts{area};
    for (Window w : top.children) {
        const WindowRecord* child = record(w);
        if (!child || !child->visible) continue;
        // Only where the child's surface reaches: a surface not yet resized
        // to its window leaves the rest to the parent's.
        const Rect copied = child->rect.intersect(
            {child->rect.left, child->rect.top, child->rect.left + child->surface.width(),
             child->rect.top + child->surface.height()});
        if (copied.empty()) continue;
        std::vector<Rect> left;
        for (const Rect& p : parts) {
            const Rect cut = p.intersect(copied);
            if (cut.empty()) {
                left.push_back(p);
                continue;
            }
            const Rect pieces[] = {{p.left, p.top, p.right, cut.top},
                                   {p.left, cut.bottom, p.right, p.bottom},
                                   {p.left, cut.top, cut.left, cut.bottom},
                                   {cut.right, cut.top, p.right, cut.bottom}};
            for (const Rect& piece : pieces)
                if (!piece.empty()) left.push_back(piece);
        }
        parts = std::move(left);
    }
    return parts;
}

// Composes `area` of the top-level's image (all of it when the size
// changed): each pixel is copied once, from the surface that is on top.
void compose_into(WindowRecord& top, gfx::Surface& image, Rect area) {
    const int width = std::max(0, top.rect.width());
    const int height = std::max(0, top.rect.height());
    const Rect all{0, 0, width, height};
    if (image.width() != width || image.height() != height) {
        image.resize(width, height);
        area = all;
    }
    area = area.intersect(all);
    if (area.empty()) return;
    for (const Rect& part : uncovered_parts(top, area))
        image.copy_from(top.surface, gfx::Rect{part.left, part.top, part.width(), part.height()}, part.left,
                        part.top);
    for (Window w : top.children)
        if (WindowRecord* child = record(w)) compose_child(image, *child, {0, 0}, area);
}

}  // namespace

// Paints the window before its children. Handlers run by paint_window may destroy the window, so
// only the id is kept across that call and the record is fetched anew.
void paint_tree(WindowRecord& window) {
    const Window id = window.id;
    paint_window(id);
    WindowRecord* r = record(id);
    if (!r) return;
    // The loop runs over a copy because a handler may add or remove children; those gone by their
    // turn have no record and are skipped.
    for (Window child : std::vector<Window>(r->children))
        if (WindowRecord* c = record(child)) paint_tree(*c);
}

void paint_pending(Window only_top_level) {
    auto& s = state();
    for (Window top : std::vector<Window>(s.top_levels)) {
        if (only_top_level != Window::none && top != only_top_level) continue;
        if (WindowRecord* r = record(top)) paint_tree(*r);
        // Looked up again since painting may have destroyed the window. Composition happens once
        // per top-level window, after its whole tree is painted.
        if (WindowRecord* r = record(top); r && r->needs_present) compose_and_present(*r);
    }
}

// Climbs to the top-level window, moving the area into each parent's coordinates and cutting it to
// the parent's size. An area 0,0 to 5,5 in a child at 10,20 becomes 10,20 to 15,25. If a parent
// has no record, nothing is marked.
void mark_composition_changed(WindowRecord& window, const Rect& client_area) {
    Rect area = client_area;
    WindowRecord* r = &window;
    while (!r->top_level) {
        area = area.offset(r->rect.left, r->rect.top);
        WindowRecord* p = record(r->parent);
        if (!p) return;
        area = area.intersect({0, 0, p->rect.width(), p->rect.height()});
        r = p;
    }
    r->needs_present = true;
    r->changed = r->changed.unite(area);
}

// The same climb for a window's full rectangle. The result is empty when the parents clip it away
// entirely or the chain of parents is broken.
Rect rect_in_top_level(const WindowRecord& window) {
    Rect area{0, 0, window.rect.width(), window.rect.height()};
    const WindowRecord* r = &window;
    while (!r->top_level) {
        area = area.offset(r->rect.left, r->rect.top);
        const WindowRecord* p = record(r->parent);
        if (!p) return {};
        area = area.intersect({0, 0, p->rect.width(), p->rect.height()});
        r = p;
    }
    return area;
}

gfx::Surface compose_image(WindowRecord& top) {
    gfx::Surface image;
    compose_into(top, image, {0, 0, top.rect.width(), top.rect.height()});
    return image;
}

void compose_and_present(WindowRecord& top) {
    if (!top.visible) return;  // presented when shown again
    Backend* b = backend();
    if (!b) return;
    // Only the changed part is composed again: the rest of the kept image
    // is what was presented last.
    const Rect changed = top.changed.empty() ? Rect{0, 0, top.rect.width(), top.rect.height()} : top.changed;
    compose_into(top, top.composed, changed);
    top.needs_present = false;
    top.changed = {};
    PixelView view;
    if (b->wants_pixels()) {
        // The backend reads the composed rows themselves, during the call.
        const gfx::Surface::Rows rows = top.composed.rows();
        view = {reinterpret_cast<const std::uint8_t*>(rows.data), rows.width, rows.height, rows.stride_pixels * 4,
                top.composed.scale()};
    }
    b->present(top.id, view, changed);
    place_native_edits(top);
}

// --- the painting calls of the API ---

void invalidate(Window window, std::optional<Rect> area) {
    // Only adds to the invalid area, cut to the client area; handlers run later, when the tree is
    // painted. No area means the whole client area.
    WindowRecord* r = record(window);
    if (!r) return;
    const Rect client = client_rect(window);
    const Rect part = area ? area->intersect(client) : client;
    r->invalid = r->invalid.unite(part);
}

void update_window(Window window) {
    WindowRecord* r = record(window);
    if (!r) return;
    // Paints this window and those below it, but composes the whole top-level window, which is
    // looked up afterwards because a handler may have destroyed it.
    paint_tree(*r);
    if (WindowRecord* top = record(top_level(window))) compose_and_present(*top);
}

void present_now(Window window) {
    WindowRecord* top = record(top_level(window));
    if (!top) return;
    // Marks everything changed so that a smaller area recorded earlier does not limit the present.
    // No paint messages are sent, so the existing surfaces are used.
    mark_composition_changed(*top, client_rect(top->id));
    compose_and_present(*top);
}

void when_painted(Window window, std::function<void()> done) {
    Backend* b = backend();
    // Without a backend or a window, `done` is dropped and not called.
    if (!b || !record(window)) return;
    b->when_painted(top_level(window), std::move(done));
}

gfx::Surface window_image(Window window) {
    WindowRecord* top = record(window);
    if (!top || !top->top_level) return gfx::Surface();
    // Pending paints run first so the image is current; they may destroy the window, hence the
    // second lookup.
    paint_tree(*top);
    top = record(window);
    return top ? compose_image(*top) : gfx::Surface();
}

bool save_window_image(Window window, const std::string& path) {
    if (!is_top_level(window)) return false;
    return gfx::write_image_file(window_image(window), path, gfx::ImageFormat::png).ok;
}

}  // namespace platform::win
