/*
 * Decodes a picture file with gdk-pixbuf and copies it into a square of 32-bit pixels, alpha in
 * the top byte, then red, green and blue, with the colours multiplied by alpha. Pixels outside the
 * picture stay 0, and a failure gives an empty image.
 */
#include "platform/shell/icon_loader.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>

namespace platform::shell {

IconImage load_icon_image(const std::string& path, int side) {
    IconImage image;
    if (side <= 0) return image;
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file_at_scale(path.c_str(), side, side, TRUE, &error);
    if (pixbuf == nullptr) {
        if (error) g_error_free(error);
        return image;
    }
    int width = std::min(gdk_pixbuf_get_width(pixbuf), side);
    int height = std::min(gdk_pixbuf_get_height(pixbuf), side);
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
    // Other sample formats leave the image empty, as the copy below reads one byte per sample and
    // at least three per pixel.
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && channels >= 3) {
        image.width = side;
        image.height = side;
        image.pixels.assign(static_cast<std::size_t>(side) * side, 0);
        int left = (side - width) / 2;
        // A 32x20 picture in a square of 32 gets 6 empty rows above it.
        int top = (side - height) / 2;
        for (int y = 0; y < height; ++y) {
            // Rows may be padded, so they are found by stride and not by width times channels.
            const guchar* row = data + static_cast<std::ptrdiff_t>(y) * stride;
            for (int x = 0; x < width; ++x) {
                const guchar* p = row + x * channels;
                std::uint32_t a = alpha ? p[3] : 255;
                // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 =
                // 100.
                std::uint32_t r = (p[0] * a + 127) / 255;
                std::uint32_t g = (p[1] * a + 127) / 255;
                std::uint32_t b = (p[2] * a + 127) / 255;
                image.pixels[static_cast<std::size_t>(top + y) * side + left + x] =
                    (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    }
    g_object_unref(pixbuf);
    return image;
}

}  // namespace platform::shell
