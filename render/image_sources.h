// Where pictures come from: the pictures built into the program (one set per
// skin), replacement files in the program's face folder, and picture files on
// disk; and the few drawing primitives the drawing code shares.
//
// Built-in names carry a prefix that tells their format ("PNG_", "JPG_",
// "BMP_", "GIF_"), a base name and the skin: "%s_%d" of name and skin, e.g.
// "PNG_TANA_SIDE_2". A face folder file named after the base name
// ("TANA_SIDE.png", ".jpg", ".bmp", ".gif", ".tif") replaces the built-in
// picture for either skin.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/canvas.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/image.h"
#include "render/vmem.h"

namespace render {

// Largest side of a built-in or face folder picture.
constexpr int kSkinImageLimit = 8888;

// The face folder of a program folder (with trailing '/'):
// exe_dir + "quirelta4817/face/".
std::string face_folder(std::string_view exe_dir);

// Loads a skin picture into the surface. The surface first becomes a 16x16
// red square, so a missing picture shows. 1 when the surface holds the
// picture, 0 otherwise (names shorter than 7 bytes, unknown prefixes, missing
// or undecodable pictures). PNG pictures and face files are kept decoded in
// the surface, except ".bmp" face files and the background ("haikei").
int load_skin_image(CHoldVmem& surface, std::string_view exe_dir, std::string_view name, int skin);

// A built-in picture by its full name ("PNG_MARK_1"), fitted into
// 8888x8888 keeping its proportion. Null when missing or undecodable.
std::unique_ptr<platform::gfx::Image> load_resource_image(std::string_view full_name);

// Size a picture file decoded to, before any fitting.
struct DecodedSize {
    int width = 0;
    int height = 0;
};

// A picture file fitted into limit x limit keeping its proportion (a GIF is
// returned as decoded). The extension (with its dot) and the decoded size
// are reported when asked for, the size also when the picture is empty.
// Null when the path is not a file or does not decode.
std::unique_ptr<platform::gfx::Image> load_image_file(std::string_view path, int limit,
                                                      std::string* extension = nullptr, DecodedSize* decoded = nullptr);

// Makes the surface show a picture file: 16x16 white first; on success the
// size of the (fitted) picture, cleared to the background colour, the
// picture drawn over it and kept in the surface. 1 or 0.
int load_file_into_surface(CHoldVmem& surface, std::string_view path, int limit, int background_colour);

// ---- drawing primitives ---------------------------------------------------

// How fill_rect outlines its rectangle.
enum class RectOutline {
    black_pen,  // a 1-pixel black frame inside the rectangle, as a plain rectangle draws
    none,
};

// Fills left..right x top..bottom (right and bottom excluded), opaque.
void fill_rect(platform::gfx::Canvas& canvas, int left, int top, int right, int bottom, int colour,
               RectOutline outline = RectOutline::black_pen);

// Copies a source rectangle stretched to a destination rectangle, pixel for
// pixel without filtering; every coordinate is rounded with rnd().
void stretch_rounded(platform::gfx::Canvas& destination, double x, double y, double width, double height,
                     const platform::gfx::Surface& source, double source_x, double source_y, double source_width,
                     double source_height);

// Draws the source rectangle of the picture into the destination rectangle
// with its alpha multiplied by 1 - transparency (0 draws it as it is).
void draw_image_alpha(platform::gfx::Canvas& canvas, const platform::gfx::Image& image,
                      const platform::gfx::RectF& destination, const platform::gfx::Rect& source, double transparency);

// Both coordinates divided by the divisor, whose magnitude is raised to
// 1e-20 when smaller (turns pixel distances into world distances).
platform::gfx::PointF scale_point(platform::gfx::PointF point, double divisor);

}  // namespace render
