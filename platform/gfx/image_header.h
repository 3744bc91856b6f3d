// The pixel size a picture file declares in its header, read without
// decoding: lets the decoder refuse a huge picture before the codec spends
// seconds expanding a tiny file into gigabytes of rows.
#pragma once

#include <optional>
#include <string_view>

namespace platform::gfx {

struct DeclaredSize {
    long long width = 0;
    long long height = 0;
};

// The picture formats the program decodes, told by their first bytes.
enum class PictureFormat { none, png, jpeg, gif, bmp, tiff };
PictureFormat picture_format(std::string_view bytes);

// PNG, GIF, BMP, JPEG and TIFF (its first page); nullopt for other formats
// or a header too short to tell.
std::optional<DeclaredSize> declared_image_size(std::string_view bytes);

// Whether a whole picture file has a header that no real picture has and
// that makes the codec reserve memory by what it says: a BMP whose info
// header is of a size no layout has, whose rows begin past the file's end
// or whose palette is larger than the file (the codec reserves what they
// say, up to gigabytes for a tiny file).
bool header_is_implausible(std::string_view bytes);

}  // namespace platform::gfx
