/*
 * Decodes a picture with gdk-pixbuf and turns it into a square image of premultiplied ARGB pixels.
 * The file is read whole, then fed to a loader that reports the picture's size early, so the
 * scaling is set, or the picture refused, before it is fully decoded. The result is then centred
 * on a transparent square; a failure at any stage gives an empty image.
 */
#include "platform/shell/icon_loader.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <string>

#include "platform/fs/fs.h"
#include "platform/text/codec.h"

namespace platform::shell {

namespace fs = platform::fs;
namespace text = platform::text;

namespace {

// An icon larger than this is no icon: refused before its pixels are made.
constexpr long long kMostIconPixels = 4096LL * 4096;

// Shared between decode_icon and the size handler: the side goes in, the refusal comes out.
struct IconScale {
    int side = 0;
    bool refused = false;
};

// Scales the picture to fit the square, keeping its proportion.
void on_size_prepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    auto* scale = static_cast<IconScale*>(data);
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMostIconPixels) {
        scale->refused = true;
        // The handler cannot stop the loader itself, so it asks for a tiny picture and leaves the
        // stopping to the flag.
        gdk_pixbuf_loader_set_size(loader, 1, 1);
        return;
    }
    // The tighter direction decides: 64 x 48 for side 32 gives the factor 0.5 and 32 x 24. The
    // lower bound of 1 keeps a very thin picture from vanishing.
    const double factor = std::min(static_cast<double>(scale->side) / width, static_cast<double>(scale->side) / height);
    gdk_pixbuf_loader_set_size(loader, std::max(1, static_cast<int>(width * factor + 0.5)),
                               std::max(1, static_cast<int>(height * factor + 0.5)));
}

// The file read as every file of the program is (regular files only, with
// a limit): an icon named by a launcher in a shown folder may be anything.
GdkPixbuf* decode_icon(const std::string& path, int side) {
    std::string bytes;
    if (!fs::read_file(text::to_cp932(path), bytes, fs::FinalLink::follow, fs::kMostPictureBytes) || bytes.empty())
        return nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    IconScale scale{side};
    g_signal_connect(loader, "size-prepared", G_CALLBACK(on_size_prepared), &scale);
    constexpr std::size_t piece = 64 * 1024;
    bool written = true;
    // Feeding in pieces lets the loop end soon after a refusal.
    for (std::size_t at = 0; at < bytes.size() && written && !scale.refused; at += piece)
        written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data() + at),
                                          std::min(piece, bytes.size() - at), nullptr);
    // Closed after a refusal or a failed write too, since a loader has to be closed before its
    // last reference goes.
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* pixbuf = written && closed && !scale.refused ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    // The loader owns the pixbuf, so a reference is taken before the loader is released.
    if (pixbuf) g_object_ref(pixbuf);
    g_object_unref(loader);
    return pixbuf;
}

}  // namespace

IconImage load_icon_image(const std::string& path, int side) {
    IconImage image;
    if (side <= 0) return image;
    GdkPixbuf* pixbuf = decode_icon(path, side);
    if (pixbuf == nullptr) return image;
    // Bounds the copy below to the square even if a loader does not honour the requested size.
    int width = std::min(gdk_pixbuf_get_width(pixbuf), side);
    int height = std::min(gdk_pixbuf_get_height(pixbuf), side);
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && channels >= 3) {
        image.width = side;
        image.height = side;
        image.pixels.assign(static_cast<std::size_t>(side) * side, 0);
        // A 32 x 24 picture on side 32 gets left 0 and top 4.
        int left = (side - width) / 2;
        int top = (side - height) / 2;
        for (int y = 0; y < height; ++y) {
            const guchar* row = data + static_cast<std::ptrdiff_t>(y) * stride;
            for (int x = 0; x < width; ++x) {
                const guchar* p = row + x * channels;
                std::uint32_t a = alpha ? p[3] : 255;
                // Colours are multiplied by alpha, and adding 127 rounds to the nearest value: 200
                // at alpha 128 gives 25727 / 255, so 100.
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
