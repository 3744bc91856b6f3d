/*
 * Turns a surface into the bytes of a picture file with gdk-pixbuf. encode_image copies the
 * premultiplied pixels into a pixbuf with straight colours, has the codec save that into a buffer
 * of its own, and copies the buffer into the caller's string. write_image_file takes the same path
 * and then hands the complete bytes to an atomic write, so a failed encoding ends before the
 * target file is touched.
 */
#include "platform/gfx/image_encoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/gfx/detail/surface_impl.h"

namespace platform::gfx {

namespace {

using platform::fs::Status;

Status failure(std::string message) { return Status{false, 0, std::move(message)}; }

std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Premultiplied ARGB into a pixbuf with straight alpha (RGB when opaque).
GdkPixbuf* pixbuf_from_surface(const Surface& surface, bool keep_alpha) {
    const Surface::Impl& s = *surface.impl();
    s.flush();
    bool opaque = true;
    // Once a pixel below full alpha is found the scan ends with that row, so a later opaque row
    // cannot set the result back to true.
    for (int y = 0; y < s.height && opaque; ++y) {
        const std::uint32_t* row = s.row(y);
        opaque = std::all_of(row, row + s.width, [](std::uint32_t p) { return (p >> 24) == 255; });
    }
    const bool alpha = keep_alpha && !opaque;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, s.width, s.height);
    if (!pixbuf) return nullptr;
    const int channels = alpha ? 4 : 3;
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < s.height; ++y) {
        const std::uint32_t* in = s.row(y);
        // Rows are stepped by the pixbuf's stride, which may exceed width times channels; widening
        // first keeps the offset in a large picture from overflowing int.
        guchar* out = pixels + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < s.width; ++x, out += channels) {
            const std::uint32_t p = in[x];
            const std::uint32_t a = p >> 24;
            auto straight = [&](int shift) -> guchar {
                const std::uint32_t c = (p >> shift) & 0xFF;
                if (a == 0) return 0;
                // Undoes the premultiplication with rounding: colour 64 at alpha 128 gives (16320
                // + 64) / 128 = 128. The cap holds a colour stored above its alpha to 255.
                return static_cast<guchar>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
            };
            out[0] = straight(16);
            out[1] = straight(8);
            out[2] = straight(0);
            if (alpha) out[3] = static_cast<guchar>(a);
        }
    }
    return pixbuf;
}

}  // namespace

std::optional<ImageFormat> format_for_extension(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: in "a.b/c" the dot is at 1 and the slash
    // at 3, so there is no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::nullopt;
    const std::string ext = lower_ascii(path.substr(dot));
    if (ext == ".png") return ImageFormat::png;
    if (ext == ".jpg" || ext == ".jpeg") return ImageFormat::jpeg;
    if (ext == ".bmp") return ImageFormat::bmp;
    if (ext == ".tif" || ext == ".tiff") return ImageFormat::tiff;
    return std::nullopt;
}

Status encode_image(const Surface& surface, ImageFormat format, int quality, std::string& out) {
    out.clear();
    if (!surface.impl() || surface.width() <= 0 || surface.height() <= 0)
        return failure("cannot encode an empty surface");
    // JPEG and BMP carry no alpha here; transparent pixels keep their colour.
    const bool keep_alpha = format == ImageFormat::png || format == ImageFormat::tiff;
    GdkPixbuf* pixbuf = pixbuf_from_surface(surface, keep_alpha);
    if (!pixbuf) return failure("out of memory for the image");
    const char* type = "png";
    std::string quality_text = std::to_string(std::clamp(quality, 0, 100));
    // Option lists for the codec, each ended by a null. For formats other than JPEG the first
    // entry stays null, so no option is passed.
    std::array<char*, 2> keys{nullptr, nullptr};
    std::array<char*, 2> values{nullptr, nullptr};
    switch (format) {
    case ImageFormat::png: type = "png"; break;
    case ImageFormat::jpeg:
        type = "jpeg";
        keys[0] = const_cast<char*>("quality");
        // Points into quality_text, which therefore has to live until the save call is done.
        values[0] = quality_text.data();
        break;
    case ImageFormat::bmp: type = "bmp"; break;
    case ImageFormat::tiff: type = "tiff"; break;
    }
    gchar* buffer = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    const bool ok = gdk_pixbuf_save_to_bufferv(pixbuf, &buffer, &size, type, keys.data(), values.data(), &error);
    g_object_unref(pixbuf);
    Status result;
    if (ok) {
        out.assign(buffer, size);
    } else {
        result = failure(std::string("cannot encode ") + type + ": " + (error ? error->message : "unknown error"));
    }
    if (error) g_error_free(error);
    // g_free accepts null, so success and failure share this cleanup.
    g_free(buffer);
    return result;
}

Status write_image_file(const Surface& surface, std::string_view cp932_path, ImageFormat format, int quality) {
    std::string bytes;
    Status encoded = encode_image(surface, format, quality, bytes);
    if (!encoded) {
        encoded.message = std::string(cp932_path) + ": " + encoded.message;
        return encoded;
    }
    return platform::fs::write_file_atomic(cp932_path, bytes);
}

}  // namespace platform::gfx
