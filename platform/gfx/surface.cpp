/*
 * Keeps a surface's pixels in one buffer and lays a cairo view over the same memory, so that cairo
 * drawing and direct row access work on the same pixels. The public methods take logical
 * coordinates and check bounds or clip there, then multiply by the scale to reach device pixels.
 * Sizes change only through reshape(), which replaces or reuses the buffer and has the view
 * rebuilt to match. Code that touches rows directly calls flush() first and, after writing,
 * mark_dirty(). A moved-from surface has no Impl: it reports 0x0, and resize() gives it a new one.
 */
#include "platform/gfx/surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "platform/gfx/detail/surface_impl.h"

namespace platform::gfx {

namespace {
// cairo refuses image surfaces larger than this on either side.
constexpr int max_side = 32767;

// Read when a surface is made without a scale of its own; a later change leaves existing surfaces
// at theirs.
std::atomic<int> g_default_scale{1};

int valid_scale(int scale) { return std::clamp(scale, 1, 8); }
}  // namespace

Rect intersect(const Rect& a, const Rect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that merely touch count as not overlapping. {0,0,10,10} and {5,5,10,10} give
    // {5,5,5,5}.
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

Surface::Impl::~Impl() {
    // The view points into the buffer, so it goes here, before the members are destroyed.
    if (view) cairo_surface_destroy(view);
}

void Surface::Impl::rebuild_view() {
    if (view) cairo_surface_destroy(view);
    if (width > 0 && height > 0) {
        // The stride comes from the allocated width, not the current one, so rows stay where they
        // are when a surface shrinks inside its buffer.
        view = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(buffer.get()), CAIRO_FORMAT_ARGB32,
                                                   width, height, allocated_width * 4);
    } else {
        // With no pixels there may be no buffer to wrap; an empty cairo surface keeps the view
        // usable.
        view = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    }
    // Drawing in logical coordinates lands on the device pixels.
    cairo_surface_set_device_scale(view, scale, scale);
    ++generation;
}

bool Surface::Impl::reshape(int new_width, int new_height, bool keep_larger, bool fill) {
    new_width = std::max(new_width, 0);
    new_height = std::max(new_height, 0);
    // Compared before multiplying, so a huge size cannot overflow. At scale 2 the largest logical
    // side is 32767 / 2 = 16383.
    const bool too_large = new_width > max_side / scale || new_height > max_side / scale;
    new_width *= scale;
    new_height *= scale;
    if (too_large) new_width = new_height = 0;
    const bool fits = new_width <= allocated_width && new_height <= allocated_height;
    bool ok = !too_large;
    // A refused size has become 0x0, which would fit any buffer; too_large forces this branch so
    // that the old pixels are dropped and the failure is recorded.
    if (!(keep_larger && fits) || too_large) {
        const std::size_t count = static_cast<std::size_t>(new_width) * new_height;
        std::unique_ptr<std::uint32_t[]> fresh;
        if (count > 0) {
            fresh.reset(new (std::nothrow) std::uint32_t[count]);
            if (!fresh) {
                new_width = new_height = 0;
                ok = false;
            }
        }
        failed = !ok;
        // The old view must go before the buffer it points into is replaced. Clearing the pointer
        // keeps rebuild_view() from destroying it a second time.
        if (view) {
            cairo_surface_destroy(view);
            view = nullptr;
        }
        buffer = std::move(fresh);
        allocated_width = new_width;
        allocated_height = new_height;
        width = new_width;
        height = new_height;
        rebuild_view();
        if (fill) fill_raw(0xFF000000u);
        return ok;
    }
    // The buffer is kept, and pixels outside the new size stay in it: growing again within the
    // allocation shows them as they were left.
    if (new_width != width || new_height != height || !view) {
        width = new_width;
        height = new_height;
        rebuild_view();
    }
    return ok;
}

void Surface::Impl::fill_raw(std::uint32_t argb) {
    if (width <= 0 || height <= 0) return;
    flush();
    for (int y = 0; y < height; ++y) std::fill_n(row(y), width, argb);
    mark_dirty();
}

Surface::Surface(int width, int height) : Surface(width, height, g_default_scale.load()) {}

Surface::Surface(int width, int height, int scale) : m_impl(std::make_unique<Impl>()) {
    static std::atomic<std::uint64_t> made{0};
    m_impl->id = ++made;
    // Must be set before reshape(), which multiplies the size by it.
    m_impl->scale = valid_scale(scale);
    m_impl->reshape(width, height, false);
}

void Surface::set_default_scale(int scale) { g_default_scale = valid_scale(scale); }
int Surface::default_scale() { return g_default_scale.load(); }

Surface::~Surface() = default;
Surface::Surface(Surface&&) noexcept = default;
Surface& Surface::operator=(Surface&&) noexcept = default;

bool Surface::valid() const { return m_impl && !m_impl->failed; }
int Surface::width() const { return m_impl ? m_impl->width / m_impl->scale : 0; }
int Surface::height() const { return m_impl ? m_impl->height / m_impl->scale : 0; }
int Surface::allocated_width() const { return m_impl ? m_impl->allocated_width / m_impl->scale : 0; }
int Surface::allocated_height() const { return m_impl ? m_impl->allocated_height / m_impl->scale : 0; }
int Surface::scale() const { return m_impl ? m_impl->scale : 1; }

bool Surface::resize(int width, int height, Allocation allocation) {
    if (!m_impl) {
        m_impl = std::make_unique<Impl>();
        m_impl->scale = g_default_scale.load();
    }
    return m_impl->reshape(width, height, allocation == Allocation::keep_larger);
}

void Surface::clear(Color color) {
    if (m_impl) m_impl->fill_raw(opaque_pixel(color));
}

Surface::Rows Surface::rows() const {
    if (!m_impl || !m_impl->buffer) return {};
    m_impl->flush();
    return {m_impl->buffer.get(), m_impl->width, m_impl->height, m_impl->allocated_width};
}

Color Surface::pixel(int x, int y) const {
    if (!m_impl || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    m_impl->flush();
    const int s = m_impl->scale;
    const std::uint32_t p = m_impl->row(y * s)[x * s];
    const std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    // Undoes the premultiplication, rounding to nearest: alpha 128 with a stored 64 gives (64 *
    // 255 + 64) / 128 = 128. The cap covers a stored channel greater than its alpha.
    auto channel = [&](int shift) {
        const std::uint32_t c = (p >> shift) & 0xFF;
        return static_cast<int>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
    };
    return make_color(channel(16), channel(8), channel(0));
}

int Surface::alpha(int x, int y) const {
    if (!m_impl || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    m_impl->flush();
    const int s = m_impl->scale;
    return static_cast<int>(m_impl->row(y * s)[x * s] >> 24);
}

void Surface::set_pixel(int x, int y, Color color, int alpha) {
    if (!m_impl || x < 0 || y < 0 || x >= width() || y >= height()) return;
    const std::uint32_t a = static_cast<std::uint32_t>(std::clamp(alpha, 0, 255));
    // Premultiplies with rounding: 128 at alpha 128 gives (16384 + 127) / 255 = 64.
    auto pre = [&](int c) { return (static_cast<std::uint32_t>(c) * a + 127) / 255; };
    m_impl->flush();
    const std::uint32_t value =
        (a << 24) | (pre(red_of(color)) << 16) | (pre(green_of(color)) << 8) | pre(blue_of(color));
    const int s = m_impl->scale;
    for (int dy = 0; dy < s; ++dy) std::fill_n(m_impl->row(y * s + dy) + x * s, s, value);
    m_impl->mark_dirty();
}

namespace {

// Between two scales: the source drawn with the nearest pixels, replacing
// what is there.
void copy_scaled(Surface::Impl& dst, const Surface::Impl& src, const Rect& from, int x, int y) {
    cairo_t* cr = cairo_create(dst.view);
    // The clip confines the SOURCE operator, which would otherwise also clear the destination
    // outside the copied picture.
    cairo_rectangle(cr, x, y, from.width, from.height);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, src.view, x - from.x, y - from.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
}

}  // namespace

void copy_pixels(Surface::Impl& dst, const Surface::Impl& src, const Rect& source_rect, int x, int y) {
    // Clip the source rectangle to the source, then the shifted result to us
    // (in logical pixels).
    Rect from = intersect(source_rect, {0, 0, src.width / src.scale, src.height / src.scale});
    // What was cut off the source's left or top moves the target by as much: a source starting at
    // -5 and aimed at x = 10 lands at 15.
    x += from.x - source_rect.x;
    y += from.y - source_rect.y;
    Rect to = intersect({x, y, from.width, from.height}, {0, 0, dst.width / dst.scale, dst.height / dst.scale});
    if (to.empty()) return;
    // The reverse for the destination: aimed at x = -3, the copy starts 3 pixels further into the
    // source.
    from.x += to.x - x;
    from.y += to.y - y;
    from.width = to.width;
    from.height = to.height;
    src.flush();
    dst.flush();
    if (src.scale != dst.scale) {
        copy_scaled(dst, src, from, to.x, to.y);
        return;
    }
    from = device_rect(from, src.scale);
    to = device_rect(to, dst.scale);
    const std::size_t bytes = static_cast<std::size_t>(to.width) * 4;
    // Source and destination may be the same surface: copying downwards
    // walks the rows from the bottom so that no row is read after it was written.
    const bool upwards = &dst == &src && to.y > from.y;
    for (int i = 0; i < to.height; ++i) {
        const int r = upwards ? to.height - 1 - i : i;
        // Within one row the ranges may overlap when a surface is copied onto itself sideways,
        // hence memmove.
        std::memmove(dst.row(to.y + r) + to.x, src.row(from.y + r) + from.x, bytes);
    }
    dst.mark_dirty();
}

void Surface::copy_from(const Surface& source, const Rect& source_rect, int x, int y) {
    if (m_impl && source.m_impl) copy_pixels(*m_impl, *source.m_impl, source_rect, x, y);
}

void Surface::copy_from(const Surface& source, int x, int y) {
    copy_from(source, {0, 0, source.width(), source.height()}, x, y);
}

std::uint64_t Surface::id() const { return m_impl ? m_impl->id : 0; }

Surface Surface::clone() const {
    // Starts at 0x0 so that the full buffer is allocated just once, below. The copy gets its own
    // id and none of the source's spare allocation.
    Surface copy(0, 0, scale());
    // Every pixel is copied over: no fill first.
    copy.m_impl->reshape(width(), height(), false, false);
    copy.copy_from(*this);
    return copy;
}

}  // namespace platform::gfx
