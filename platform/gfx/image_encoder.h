// Writing surfaces as image files (PNG, JPEG, BMP, TIFF).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/fs.h"
#include "platform/gfx/surface.h"

namespace platform::gfx {

enum class ImageFormat { png, jpeg, bmp, tiff };

// The format named by a path's extension (".png", ".jpg", ".jpeg", ".bmp",
// ".tif", ".tiff", any case); empty for others.
std::optional<ImageFormat> format_for_extension(std::string_view path);

// quality (0..100) is used by JPEG only. A surface without any transparent
// pixel is written without an alpha channel.
platform::fs::Status encode_image(const Surface& surface, ImageFormat format, int quality, std::string& out);
// Encodes and writes atomically (beside the file, then renamed over it).
platform::fs::Status write_image_file(const Surface& surface, std::string_view cp932_path, ImageFormat format,
                                      int quality = 80);

}  // namespace platform::gfx
