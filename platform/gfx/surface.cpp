#include "platform/gfx/surface.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/gfx/detail/surface_impl.h"

namespace platform::gfx {

namespace {
// cairo refuses image surfaces larger than this on either side.
constexpr int max_side = 32767;
}  // namespace

Rect intersect(const Rect& a, const Rect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

Surface::Impl::~Impl() {
    if (view) cairo_surface_destroy(view);
}

void Surface::Impl::rebuild_view() {
    if (view) cairo_surface_destroy(view);
    if (width > 0 && height > 0) {
        view = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(buffer.get()),
                                                   CAIRO_FORMAT_ARGB32, width, height,
                                                   allocated_width * 4);
    } else {
        view = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    }
    ++generation;
}

bool Surface::Impl::reshape(int new_width, int new_height, bool keep_larger) {
    new_width = std::max(new_width, 0);
    new_height = std::max(new_height, 0);
    const bool too_large = new_width > max_side || new_height > max_side;
    if (too_large) new_width = new_height = 0;
    const bool fits = new_width <= allocated_width && new_height <= allocated_height;
    bool ok = !too_large;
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
        fill_raw(0xFF000000u);
        return ok;
    }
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

Surface::Surface(int width, int height) : m_impl(std::make_unique<Impl>()) {
    m_impl->reshape(width, height, false);
}

Surface::~Surface() = default;
Surface::Surface(Surface&&) noexcept = default;
Surface& Surface::operator=(Surface&&) noexcept = default;

bool Surface::valid() const { return m_impl && !m_impl->failed; }
int Surface::width() const { return m_impl ? m_impl->width : 0; }
int Surface::height() const { return m_impl ? m_impl->height : 0; }
int Surface::allocated_width() const { return m_impl ? m_impl->allocated_width : 0; }
int Surface::allocated_height() const { return m_impl ? m_impl->allocated_height : 0; }

bool Surface::resize(int width, int height, Allocation allocation) {
    if (!m_impl) m_impl = std::make_unique<Impl>();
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
    if (!m_impl || x < 0 || y < 0 || x >= m_impl->width || y >= m_impl->height) return 0;
    m_impl->flush();
    const std::uint32_t p = m_impl->row(y)[x];
    const std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    auto channel = [&](int shift) {
        const std::uint32_t c = (p >> shift) & 0xFF;
        return static_cast<int>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
    };
    return make_color(channel(16), channel(8), channel(0));
}

int Surface::alpha(int x, int y) const {
    if (!m_impl || x < 0 || y < 0 || x >= m_impl->width || y >= m_impl->height) return 0;
    m_impl->flush();
    return static_cast<int>(m_impl->row(y)[x] >> 24);
}

void Surface::set_pixel(int x, int y, Color color, int alpha) {
    if (!m_impl || x < 0 || y < 0 || x >= m_impl->width || y >= m_impl->height) return;
    const std::uint32_t a = static_cast<std::uint32_t>(std::clamp(alpha, 0, 255));
    auto pre = [&](int c) { return (static_cast<std::uint32_t>(c) * a + 127) / 255; };
    m_impl->flush();
    m_impl->row(y)[x] = (a << 24) | (pre(red_of(color)) << 16) | (pre(green_of(color)) << 8) |
                        pre(blue_of(color));
    m_impl->mark_dirty();
}

void copy_pixels(Surface::Impl& dst, const Surface::Impl& src, const Rect& source_rect, int x, int y) {
    // Clip the source rectangle to the source, then the shifted result to us.
    Rect from = intersect(source_rect, {0, 0, src.width, src.height});
    x += from.x - source_rect.x;
    y += from.y - source_rect.y;
    const Rect to = intersect({x, y, from.width, from.height}, {0, 0, dst.width, dst.height});
    if (to.empty()) return;
    from.x += to.x - x;
    from.y += to.y - y;
    src.flush();
    dst.flush();
    const std::size_t bytes = static_cast<std::size_t>(to.width) * 4;
    // Source and destination may be the same surface: copying downwards
    // walks the rows from the bottom so that no row is read after it was written.
    const bool upwards = &dst == &src && to.y > from.y;
    for (int i = 0; i < to.height; ++i) {
        const int r = upwards ? to.height - 1 - i : i;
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

Surface Surface::clone() const {
    Surface copy(width(), height());
    copy.copy_from(*this);
    return copy;
}

}  // namespace platform::gfx
