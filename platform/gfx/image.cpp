#include "platform/gfx/image.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>

#include "platform/gfx/detail/surface_impl.h"
#include "platform/gfx/image_header.h"

namespace platform::gfx {

namespace {

// Beyond these a picture is refused before its pixels are allocated: cairo
// holds no larger surface, and a tiny file must not claim gigabytes.
constexpr int max_side = 32767;
constexpr long long max_pixels = 1LL << 28;

struct SizeGuard {
    bool too_large = false;
    int width = 0;
    int height = 0;
    int fit_side = 0;  // 0: full size
};

bool too_large(long long width, long long height) {
    return width > max_side || height > max_side || width * height > max_pixels;
}

void on_size_prepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    auto* guard = static_cast<SizeGuard*>(data);
    guard->width = width;
    guard->height = height;
    if (too_large(width, height)) {
        guard->too_large = true;
        gdk_pixbuf_loader_set_size(loader, 1, 1);
        return;
    }
    const int side = guard->fit_side;
    if (side > 0 && (width > side || height > side)) {
        const double scale = std::min(static_cast<double>(side) / width, static_cast<double>(side) / height);
        gdk_pixbuf_loader_set_size(loader, std::max(1, static_cast<int>(width * scale + 0.5)),
                                   std::max(1, static_cast<int>(height * scale + 0.5)));
    }
}

Status failure(std::string message) { return Status{false, 0, std::move(message)}; }

// Pixbuf rows (RGB or RGBA, straight alpha) into premultiplied ARGB.
Surface surface_from_pixbuf(GdkPixbuf* pixbuf, bool& has_alpha) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    // A picture keeps its own pixels: scale 1.
    Surface surface(width, height, 1);
    Surface::Impl& s = *surface.impl();
    has_alpha = false;
    s.flush();
    for (int y = 0; y < s.height; ++y) {
        const guchar* in = pixels + static_cast<std::size_t>(y) * stride;
        std::uint32_t* out = s.row(y);
        if (channels != 4) {
            // Opaque: premultiplying by 255 leaves every channel as it is.
            for (int x = 0; x < s.width; ++x, in += channels)
                out[x] = 0xFF000000u | (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
            continue;
        }
        for (int x = 0; x < s.width; ++x, in += channels) {
            const std::uint32_t a = in[3];
            if (a == 255) {
                out[x] = 0xFF000000u | (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
                continue;
            }
            has_alpha = true;
            auto pre = [a](guchar c) { return (static_cast<std::uint32_t>(c) * a + 127) / 255; };
            out[x] = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
        }
    }
    s.mark_dirty();
    return surface;
}

}  // namespace

std::optional<Image> Image::decode_memory(std::string_view bytes, Status* status) {
    return decode_bytes(bytes, 0, nullptr, status);
}

std::optional<Image> Image::decode_file_fitted(std::string_view cp932_path, int fit_side, ImageSize* original,
                                               Status* status) {
    std::string bytes;
    Status read = platform::fs::read_file(cp932_path, bytes, platform::fs::FinalLink::follow,
                                          platform::fs::kMostPictureBytes);
    if (!read) {
        if (status) *status = read;
        return std::nullopt;
    }
    std::optional<Image> image = decode_bytes(bytes, fit_side, original, status);
    if (!image && status) status->message = std::string(cp932_path) + ": " + status->message;
    return image;
}

std::optional<Image> Image::decode_bytes(std::string_view bytes, int fit_side, ImageSize* original,
                                         Status* status) {
    // The codec would expand a tiny file claiming a huge size row by row
    // before the size guard below could stop it; the header says it first.
    if (const auto declared = declared_image_size(bytes); declared && too_large(declared->width, declared->height)) {
        if (status)
            *status = failure("image too large: " + std::to_string(declared->width) + "x" +
                              std::to_string(declared->height));
        return std::nullopt;
    }
    if (header_is_implausible(bytes)) {
        if (status) *status = failure("damaged picture header");
        return std::nullopt;
    }
    Status result;
    std::optional<Image> image;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    SizeGuard guard;
    guard.fit_side = fit_side;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(on_size_prepared), &guard);
    GError* error = nullptr;
    // Fed in pieces so that a picture found too large stops being decoded
    // before its rows are written into memory.
    constexpr std::size_t piece = 64 * 1024;
    bool written = true;
    for (std::size_t at = 0; at < bytes.size() && written && !guard.too_large; at += piece) {
        const std::size_t n = std::min(piece, bytes.size() - at);
        written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data() + at),
                                          n, &error);
    }
    // Closing is required even after a failed write; its error is the one that counts then.
    GError* close_error = nullptr;
    const bool closed = gdk_pixbuf_loader_close(loader, written ? &close_error : nullptr);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (bytes.empty()) {
        result = failure("no image data");
    } else if (guard.too_large) {
        result = failure("image too large: " + std::to_string(guard.width) + "x" +
                         std::to_string(guard.height));
    } else if (!written || !closed || !pixbuf) {
        const GError* e = error ? error : close_error;
        result = failure(std::string("cannot decode image: ") + (e ? e->message : "unknown format"));
    } else {
        bool has_alpha = false;
        Surface pixels = surface_from_pixbuf(pixbuf, has_alpha);
        if (pixels.width() == 0 || pixels.height() == 0 || !pixels.valid())
            result = failure("image has no pixels or is too large for memory");
        else
            image = Image(std::move(pixels), has_alpha);
        if (original) *original = ImageSize{guard.width, guard.height};
    }
    if (error) g_error_free(error);
    if (close_error) g_error_free(close_error);
    g_object_unref(loader);
    if (status) *status = result;
    return image;
}

std::optional<Image> Image::decode_file(std::string_view cp932_path, Status* status) {
    std::string bytes;
    Status read = platform::fs::read_file(cp932_path, bytes, platform::fs::FinalLink::follow,
                                          platform::fs::kMostPictureBytes);
    if (!read) {
        if (status) *status = read;
        return std::nullopt;
    }
    std::optional<Image> image = decode_memory(bytes, status);
    if (!image && status) status->message = std::string(cp932_path) + ": " + status->message;
    return image;
}

Image Image::from_surface(const Surface& surface) {
    Surface copy = surface.clone();
    bool has_alpha = false;
    const Surface::Impl& s = *copy.impl();
    s.flush();
    for (int y = 0; y < s.height && !has_alpha; ++y) {
        const std::uint32_t* row = s.row(y);
        has_alpha = std::any_of(row, row + s.width, [](std::uint32_t p) { return (p >> 24) != 255; });
    }
    return Image(std::move(copy), has_alpha);
}

Image Image::scaled(int width, int height) const {
    Surface out(std::max(width, 1), std::max(height, 1), 1);
    Surface::Impl& o = *out.impl();
    o.fill_raw(0);
    if (this->width() > 0 && this->height() > 0) {
        cairo_t* cr = cairo_create(o.view);
        cairo_scale(cr, static_cast<double>(o.width) / this->width(),
                    static_cast<double>(o.height) / this->height());
        cairo_set_source_surface(cr, m_pixels.impl()->view, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    return Image(std::move(out), m_has_alpha);
}

}  // namespace platform::gfx
