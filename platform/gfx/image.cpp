#include "platform/gfx/image.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <deque>
#include <mutex>

#include "platform/gfx/detail/decode_observer.h"
#include "platform/gfx/detail/surface_impl.h"
#include "platform/gfx/image_header.h"

namespace platform::gfx {

namespace {

// Beyond these a picture is refused before its pixels are allocated: cairo
// holds no larger surface, and a tiny file must not claim gigabytes. The
// budget is of the pixels the codec makes for one picture: a photo of 32
// million pixels is decoded whole, a picture claiming more is refused
// unless it is decoded smaller (a JPEG shown small).
constexpr int max_side = 32767;
constexpr long long pixel_budget = 1LL << 25;

struct Fitted {
    long long width = 0;
    long long height = 0;
};

// The size a picture is kept at: fitted into fit_side x fit_side keeping
// its proportion, when it is larger (fit_side 0: its own size).
Fitted fitted_size(long long width, long long height, int fit_side) {
    if (fit_side <= 0 || (width <= fit_side && height <= fit_side)) return {width, height};
    const double scale = std::min(static_cast<double>(fit_side) / width, static_cast<double>(fit_side) / height);
    return {std::max(1LL, static_cast<long long>(width * scale + 0.5)),
            std::max(1LL, static_cast<long long>(height * scale + 0.5))};
}

// The pixels the codec makes: a JPEG is decoded at 1/2, 1/4 or 1/8 of its
// size where that still covers the size kept; any other picture whole;
// then the copy at the size kept.
long long decoded_pixels(PictureFormat format, long long width, long long height, int fit_side) {
    const Fitted kept = fitted_size(width, height, fit_side);
    long long w = width, h = height;
    if (format == PictureFormat::jpeg) {
        for (int d = 8; d > 1; d /= 2) {
            const long long dw = (width + d - 1) / d, dh = (height + d - 1) / d;
            if (dw >= kept.width && dh >= kept.height) {
                w = dw;
                h = dh;
                break;
            }
        }
    }
    return w * h + (kept.width == width && kept.height == height ? 0 : kept.width * kept.height);
}

bool too_large(PictureFormat format, long long width, long long height, int fit_side) {
    const Fitted kept = fitted_size(width, height, fit_side);
    return kept.width > max_side || kept.height > max_side ||
           decoded_pixels(format, width, height, fit_side) > pixel_budget;
}

struct SizeGuard {
    PictureFormat format = PictureFormat::none;
    bool too_large = false;
    int width = 0;
    int height = 0;
    int fit_side = 0;  // 0: full size
};

void on_size_prepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    auto* guard = static_cast<SizeGuard*>(data);
    guard->width = width;
    guard->height = height;
    if (too_large(guard->format, width, height, guard->fit_side)) {
        guard->too_large = true;
        gdk_pixbuf_loader_set_size(loader, 1, 1);
        return;
    }
    const Fitted kept = fitted_size(width, height, guard->fit_side);
    if (kept.width != width || kept.height != height)
        gdk_pixbuf_loader_set_size(loader, static_cast<int>(kept.width), static_cast<int>(kept.height));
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
        // Rows are found by the stride, as the pixbuf may pad them. The offset is widened before
        // multiplying so that it cannot overflow an int.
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
            // Set by a pixel that needs it, not by the channel count: an RGBA picture with alpha
            // 255 throughout counts as opaque.
            has_alpha = true;
            // Rounded product: 200 at alpha 128 gives (25600 + 127) / 255 = 100. The result never
            // exceeds the alpha, as cairo's premultiplied format requires.
            auto pre = [a](guchar c) { return (static_cast<std::uint32_t>(c) * a + 127) / 255; };
            out[x] = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
        }
    }
    s.mark_dirty();
    return surface;
}

}  // namespace

bool Image::too_large_to_decode(PictureFormat format, long long width, long long height, int fit_side) {
    return too_large(format, width, height, fit_side);
}

std::optional<Image> Image::decode_memory(std::string_view bytes, Status* status) {
    return decode_bytes(bytes, 0, nullptr, status);
}

std::optional<Image> Image::decode_file_fitted(std::string_view cp932_path, int fit_side, ImageSize* original,
                                               Status* status) {
    std::string bytes;
    Status read =
        platform::fs::read_file(cp932_path, bytes, platform::fs::FinalLink::follow, platform::fs::kMostPictureBytes);
    if (!read) {
        if (status) *status = read;
        return std::nullopt;
    }
    std::optional<Image> image = decode_bytes(bytes, fit_side, original, status);
    if (!image && status) status->message = std::string(cp932_path) + ": " + status->message;
    return image;
}

std::optional<Image> Image::decode_bytes(std::string_view bytes, int fit_side, ImageSize* original, Status* status) {
    detail::notify_decode_observer();
    // Only the formats pictures come in: other codecs (vector drawings
    // among them) take time and memory that no size given first bounds.
    const PictureFormat format = picture_format(bytes);
    if (format == PictureFormat::none) {
        if (status) *status = failure(bytes.empty() ? "no image data" : "not a PNG, JPEG, GIF, BMP or TIFF picture");
        return std::nullopt;
    }
    // The codec would expand a tiny file claiming a huge size row by row
    // before the size guard below could stop it (a TIFF codec is never
    // stopped by it); the header says it first.
    const auto declared = declared_image_size(bytes);
    if (!declared && format == PictureFormat::tiff) {
        if (status) *status = failure("damaged picture header");
        return std::nullopt;
    }
    if (declared && too_large(format, declared->width, declared->height, fit_side)) {
        if (status)
            *status =
                failure("image too large: " + std::to_string(declared->width) + "x" + std::to_string(declared->height));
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
    guard.format = format;
    guard.fit_side = fit_side;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(on_size_prepared), &guard);
    GError* error = nullptr;
    // Fed in pieces so that a picture found too large stops being decoded
    // before its rows are written into memory.
    constexpr std::size_t piece = 64 * 1024;
    bool written = true;
    for (std::size_t at = 0; at < bytes.size() && written && !guard.too_large; at += piece) {
        const std::size_t n = std::min(piece, bytes.size() - at);
        written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data() + at), n, &error);
    }
    // Closing is required even after a failed write; its error is the one that counts then.
    GError* close_error = nullptr;
    const bool closed = gdk_pixbuf_loader_close(loader, written ? &close_error : nullptr);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (bytes.empty()) {
        result = failure("no image data");
    } else if (guard.too_large) {
        result = failure("image too large: " + std::to_string(guard.width) + "x" + std::to_string(guard.height));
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
    Status read =
        platform::fs::read_file(cp932_path, bytes, platform::fs::FinalLink::follow, platform::fs::kMostPictureBytes);
    if (!read) {
        if (status) *status = read;
        return std::nullopt;
    }
    std::optional<Image> image = decode_memory(bytes, status);
    if (!image && status) status->message = std::string(cp932_path) + ": " + status->message;
    return image;
}

// Works on a clone, so later drawing on the surface does not change the image. The alpha scan goes
// row by row because the buffer may be wider than the surface, and ends after the first row with a
// pixel that is not opaque.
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

// The scaled copies an image keeps: few, small, the oldest given up first.
// Drawing may ask from more than one thread, hence the lock.
struct Image::ScaledCopies {
    static constexpr std::size_t kKept = 4;
    static constexpr long long kMaxPixels = 256 * 1024;
    struct Copy {
        int width = 0;
        int height = 0;
        Surface pixels;
    };
    std::mutex lock;
    std::deque<Copy> copies;
};

Image::Image(Surface pixels, bool has_alpha)
    : m_pixels(std::move(pixels)), m_has_alpha(has_alpha), m_scaled(std::make_unique<ScaledCopies>()) {}
Image::Image(Image&&) noexcept = default;
Image& Image::operator=(Image&&) noexcept = default;
Image::~Image() = default;

Surface Image::scaled_surface(int width, int height) const {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (!m_scaled || static_cast<long long>(width) * height > ScaledCopies::kMaxPixels)
        return scaled(width, height).to_surface();
    std::lock_guard<std::mutex> hold(m_scaled->lock);
    for (const ScaledCopies::Copy& copy : m_scaled->copies)
        if (copy.width == width && copy.height == height) return copy.pixels.clone();
    if (m_scaled->copies.size() >= ScaledCopies::kKept) m_scaled->copies.pop_front();
    m_scaled->copies.push_back({width, height, scaled(width, height).to_surface()});
    return m_scaled->copies.back().pixels.clone();
}

Image Image::scaled(int width, int height) const {
    Surface out(std::max(width, 1), std::max(height, 1), 1);
    Surface::Impl& o = *out.impl();
    o.fill_raw(0);
    if (this->width() > 0 && this->height() > 0) {
        cairo_t* cr = cairo_create(o.view);
        cairo_scale(cr, static_cast<double>(o.width) / this->width(), static_cast<double>(o.height) / this->height());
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
