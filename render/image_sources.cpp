/*
 * Turns picture names and paths into decoded images or filled surfaces, and holds the small canvas
 * primitives used by other drawing code. A skin picture is tried first as a replacement file, then
 * as a built-in resource picked by the name's prefix and skin number. The loaders that fill a
 * surface drop its old retained image and put a small coloured square there before decoding, so a
 * failed load leaves that square. On success the surface takes the picture's size, and some
 * pictures are also kept decoded in it for later scaled drawing.
 */
#include "render/image_sources.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "render/pixel_round.h"
#include "resources/embedded_resources.h"
#include "shelf/shelf_item.h"
#include "store/file_helpers.h"

namespace render {

using platform::gfx::Image;

namespace {

bool equal_nocase(std::string_view a, std::string_view b) {
    // The sizes must match first, because std::equal reads as many characters from b as a has. The
    // unsigned char casts keep bytes above 127 from reaching tolower as negative values, which is
    // undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equal_nocase(text.substr(0, prefix.size()), prefix);
}

// The extension of the path's last name, with its dot; empty when none.
std::string extension_of(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/c" has its dot at 1 and its slash at
    // 3, so the result is empty.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return std::string(path.substr(dot));
}

// A copy of the picture at exactly the size (never below 1x1), or the
// picture itself when it already has it.
std::unique_ptr<Image> at_size(Image&& decoded, int width, int height) {
    // Integer fitting can bring a thin side down to 0; it is raised to 1 before any scaling.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (decoded.width() == width && decoded.height() == height) return std::make_unique<Image>(std::move(decoded));
    return std::make_unique<Image>(decoded.scaled(width, height));
}

// Sizes the surface to the picture over the colour and draws it 1:1.
void show_image(CHoldVmem& surface, const Image& image, int background) {
    vmem_resize(surface, image.width(), image.height(), kVmemKeep, background);
    surface.canvas().draw_image(image, platform::gfx::RectF(0, 0, image.width(), image.height()),
                                platform::gfx::Sampling::nearest);
}

// Step 3 of a skin picture: a replacement file in the face folder.
int load_face_file(CHoldVmem& surface, std::string_view exe_dir, std::string_view base) {
    const std::string file = store::find_image_beside(base, face_folder(exe_dir));
    if (file.empty()) return 0;
    std::string extension;
    // The extension comes back from the loader because the name given here has none, and it
    // decides below whether the decoded image is kept.
    std::unique_ptr<Image> image = load_image_file(file, kSkinImageLimit, &extension);
    if (!image) return 0;
    show_image(surface, *image, kVmemBlack);
    // A face background is drawn once into the surface; BMP files carry no
    // transparency worth keeping.
    if (!equal_nocase(extension, ".bmp") && !equal_nocase(base, "haikei")) surface.retain_image(std::move(image));
    return 1;
}

int load_built_in_bitmap(CHoldVmem& surface, std::string_view full_name) {
    const auto bytes = resources::find_embedded_resource(full_name);
    if (!bytes) return 0;
    std::optional<Image> decoded =
        Image::decode_memory(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!decoded || decoded->width() <= 0 || decoded->height() <= 0) return 0;
    // Nothing is retained for a bitmap, so the surface's own pixels are all that later drawing
    // has.
    show_image(surface, *decoded, kVmemGreen);
    return 1;
}

}  // namespace

std::string face_folder(std::string_view exe_dir) {
    std::string folder(exe_dir);
    folder += shelf::kOwnName;
    folder += "/face/";
    return folder;
}

int load_skin_image(CHoldVmem& surface, std::string_view exe_dir, std::string_view name, int skin) {
    // A picture kept from an earlier load must not outlive the failure of
    // this one.
    surface.release_image();
    vmem_resize(surface, 16, 16, kVmemKeep, kVmemRed);
    // Guarantees that cutting the four prefix characters leaves a base name of at least three.
    if (name.size() < 7) return 0;
    const std::string_view base = name.substr(4);
    if (load_face_file(surface, exe_dir, base)) return 1;

    // Built-in names are upper case; a name is found whatever its case.
    std::string full_name = std::string(name) + "_" + std::to_string(skin);
    // Only the resource name is changed; the face folder was already searched with the caller's
    // spelling.
    for (char& c : full_name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (starts_with_nocase(name, "JPG_") || starts_with_nocase(name, "PNG_")) {
        std::unique_ptr<Image> image = load_resource_image(full_name);
        if (!image) return 0;
        const bool jpeg = starts_with_nocase(name, "JPG_");
        show_image(surface, *image, jpeg ? kVmemWhite : kVmemBlack);
        // PNG pictures are drawn again scaled and with their transparency.
        if (!jpeg) surface.retain_image(std::move(image));
        return 1;
    }
    if (starts_with_nocase(name, "BMP_")) return load_built_in_bitmap(surface, full_name);
    return 0;
}

std::unique_ptr<Image> load_resource_image(std::string_view full_name) {
    const auto bytes = resources::find_embedded_resource(full_name);
    if (!bytes) return nullptr;
    std::optional<Image> decoded =
        Image::decode_memory(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!decoded) return nullptr;
    // Wider than int, since a side multiplied by 8888 passes the int range from about 241,600
    // pixels on.
    long long w = decoded->width();
    long long h = decoded->height();
    // Must come before the fitting, which divides by these sides.
    if (w == 0 || h == 0) return nullptr;
    if (w > kSkinImageLimit) {
        h = h * kSkinImageLimit / w;
        w = kSkinImageLimit;
    }
    // Works on the sides left by the width step: 10000x20000 first becomes 8888x17776, then
    // 4444x8888 here.
    if (h > kSkinImageLimit) {
        w = w * kSkinImageLimit / h;
        h = kSkinImageLimit;
    }
    if (starts_with_nocase(full_name, "GIF_")) return std::make_unique<Image>(std::move(*decoded));
    return at_size(std::move(*decoded), static_cast<int>(w), static_cast<int>(h));
}

std::unique_ptr<Image> load_image_file(std::string_view path, int limit, std::string* extension,
                                       DecodedSize* decoded_size) {
    if (!store::is_file(path)) return nullptr;
    const std::string ext = extension_of(path);
    // A GIF is kept as decoded; any other picture is decoded no larger than
    // the limit needs.
    platform::gfx::ImageSize declared;
    std::optional<Image> decoded =
        equal_nocase(ext, ".gif") ? Image::decode_file(path) : Image::decode_file_fitted(path, limit, &declared);
    if (!decoded) return nullptr;
    // The fitting starts from the size the file declares, as the decoded picture may already have
    // been reduced; the decoded size serves when no usable one was reported.
    if (declared.width <= 0 || declared.height <= 0) declared = {decoded->width(), decoded->height()};
    const int w = declared.width;
    const int h = declared.height;
    // Stored before the empty check so that a caller learns the size even when null is returned.
    if (decoded_size) *decoded_size = {w, h};
    if (w == 0 || h == 0) return nullptr;
    double fitted_w = w;
    double fitted_h = h;
    if (fitted_w > limit) {
        fitted_h = std::trunc(fitted_h / fitted_w * limit + 0.5);
        fitted_w = limit;
    }
    // Tests the height after the width step. With limit 100, 200x300 becomes 100x150 above and
    // 67x100 here; 300x200 is already 100x67 and skips this.
    if (fitted_h > limit) {
        fitted_w = std::trunc(limit * fitted_w / fitted_h + 0.5);
        fitted_h = limit;
    }
    // Reached only once the picture is usable; on the null returns above, the caller's string
    // stays as it was.
    if (extension) *extension = ext;
    if (equal_nocase(ext, ".gif")) return std::make_unique<Image>(std::move(*decoded));
    // A very long, thin picture keeps at least one pixel across.
    return at_size(std::move(*decoded), static_cast<int>(fitted_w), static_cast<int>(fitted_h));
}

int load_file_into_surface(CHoldVmem& surface, std::string_view path, int limit, int background_colour) {
    surface.release_image();
    vmem_resize(surface, 16, 16, kVmemKeep, kVmemWhite);
    std::unique_ptr<Image> image = load_image_file(path, limit);
    if (!image) return 0;
    show_image(surface, *image, background_colour);
    // Has to follow the drawing, because the move leaves the local pointer empty.
    surface.retain_image(std::move(image));
    return 1;
}

void fill_rect(platform::gfx::Canvas& canvas, int left, int top, int right, int bottom, int colour,
               RectOutline outline) {
    // Corners may come in either order; after the swaps a size can be zero but not negative, and a
    // zero size draws nothing.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const platform::gfx::RectF area(left, top, right - left, bottom - top);
    if (area.width <= 0 || area.height <= 0) return;
    // Keeps the low 24 bits, so a colour of -1 fills with 0xFFFFFF.
    canvas.fill_rect(area, static_cast<platform::gfx::Color>(colour) & 0xFFFFFF);
    if (outline == RectOutline::black_pen) canvas.frame_rect(area, platform::gfx::black, 1.0);
}

void stretch_rounded(platform::gfx::Canvas& destination, double x, double y, double width, double height,
                     const platform::gfx::Surface& source, double source_x, double source_y, double source_width,
                     double source_height) {
    // Position and size are rounded separately, so the right edge falls at rnd(x) + rnd(width),
    // which may differ by a pixel from rnd(x + width).
    const platform::gfx::Rect from{rnd(source_x), rnd(source_y), rnd(source_width), rnd(source_height)};
    const platform::gfx::RectF to(rnd(x), rnd(y), rnd(width), rnd(height));
    // Tested after rounding, since a small size can round to zero and leave nothing to copy.
    if (from.empty() || to.width <= 0 || to.height <= 0) return;
    destination.draw_surface(source, from, to, platform::gfx::Sampling::nearest);
}

void draw_image_alpha(platform::gfx::Canvas& canvas, const Image& image, const platform::gfx::RectF& destination,
                      const platform::gfx::Rect& source, double transparency) {
    // A transparency of 0.25 gives alpha 0.75; values below 0 draw at full alpha and values above
    // 1 give alpha 0.
    const double alpha = std::clamp(1.0 - transparency, 0.0, 1.0);
    canvas.draw_image(image, source, destination, platform::gfx::Sampling::smooth, alpha);
}

platform::gfx::PointF scale_point(platform::gfx::PointF point, double divisor) {
    // Keeps the division finite for ordinary coordinates and preserves the sign: -1e-30 becomes
    // -1e-20, while 0 becomes +1e-20.
    if (std::fabs(divisor) < 1e-20) divisor = divisor < 0 ? -1e-20 : 1e-20;
    return {point.x / divisor, point.y / divisor};
}

}  // namespace render
