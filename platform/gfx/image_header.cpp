#include "platform/gfx/image_header.h"

#include <cstdint>
#include <cstdlib>

namespace platform::gfx {

namespace {

std::uint32_t byte_at(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }

std::uint32_t big_endian(std::string_view b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = (v << 8) | byte_at(b, at + i);
    return v;
}

std::uint32_t little_endian(std::string_view b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | byte_at(b, at + i);
    return v;
}

bool starts_with(std::string_view b, std::string_view prefix) { return b.substr(0, prefix.size()) == prefix; }

std::optional<DeclaredSize> jpeg_size(std::string_view b) {
    std::size_t at = 2;
    while (at + 9 <= b.size()) {
        // Bytes between segments are skipped up to the next marker, as the
        // codec skips them: a segment whose length is off must not hide the
        // frame header behind it.
        if (byte_at(b, at) != 0xFF) {
            ++at;
            continue;
        }
        const std::uint32_t marker = byte_at(b, at + 1);
        if (marker == 0xFF) {
            ++at;
            continue;
        }  // fill byte
        if (marker == 0x00) {
            at += 2;
            continue;
        }  // no marker: a stuffed 0xFF
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return DeclaredSize{big_endian(b, at + 7, 2), big_endian(b, at + 5, 2)};
        at += 2 + big_endian(b, at + 2, 2);
    }
    return std::nullopt;
}

// The info header's own size tells its layout: the old 12-byte core header
// holds two unsigned 16-bit sides, every later one two signed 32-bit sides.
// A negative height means rows stored top-down; a negative width means
// nothing, and is taken by its size so that a huge one is still refused.
std::optional<DeclaredSize> bmp_size(std::string_view b) {
    if (b.size() < 18) return std::nullopt;
    if (little_endian(b, 14, 4) == 12) {
        if (b.size() < 22) return std::nullopt;
        return DeclaredSize{little_endian(b, 18, 2), little_endian(b, 20, 2)};
    }
    if (b.size() < 26) return std::nullopt;
    const auto width = static_cast<std::int32_t>(little_endian(b, 18, 4));
    const auto height = static_cast<std::int32_t>(little_endian(b, 22, 4));
    return DeclaredSize{std::llabs(width), std::llabs(height)};
}

// The first directory's width and length, as short or long values.
std::optional<DeclaredSize> tiff_size(std::string_view b) {
    const bool little = b[0] == 'I';
    auto number = [&](std::size_t at, int count) {
        return little ? little_endian(b, at, count) : big_endian(b, at, count);
    };
    if (b.size() < 8) return std::nullopt;
    const std::size_t directory = number(4, 4);
    if (directory < 8 || directory + 2 > b.size()) return std::nullopt;
    const std::size_t entries = number(directory, 2);
    long long width = -1, height = -1;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t at = directory + 2 + 12 * i;
        if (at + 12 > b.size()) break;
        const std::uint32_t tag = number(at, 2);
        const std::uint32_t type = number(at + 2, 2);
        if ((tag != 256 && tag != 257) || (type != 3 && type != 4)) continue;
        const long long value = type == 3 ? number(at + 8, 2) : number(at + 8, 4);
        (tag == 256 ? width : height) = value;
    }
    if (width < 0 || height < 0) return std::nullopt;
    return DeclaredSize{width, height};
}

}  // namespace

PictureFormat picture_format(std::string_view b) {
    if (starts_with(b, "\x89PNG\r\n\x1a\n")) return PictureFormat::png;
    if (starts_with(b, "\xFF\xD8")) return PictureFormat::jpeg;
    if (starts_with(b, "GIF87a") || starts_with(b, "GIF89a")) return PictureFormat::gif;
    if (starts_with(b, "BM")) return PictureFormat::bmp;
    if (starts_with(b, std::string_view("II*\0", 4)) || starts_with(b, std::string_view("MM\0*", 4)))
        return PictureFormat::tiff;
    return PictureFormat::none;
}

std::optional<DeclaredSize> declared_image_size(std::string_view b) {
    if (starts_with(b, "\x89PNG\r\n\x1a\n") && b.size() >= 24 && b.substr(12, 4) == "IHDR")
        return DeclaredSize{big_endian(b, 16, 4), big_endian(b, 20, 4)};
    if ((starts_with(b, "GIF87a") || starts_with(b, "GIF89a")) && b.size() >= 10)
        return DeclaredSize{little_endian(b, 6, 2), little_endian(b, 8, 2)};
    if (starts_with(b, "BM")) return bmp_size(b);
    if (starts_with(b, "\xFF\xD8")) return jpeg_size(b);
    if (picture_format(b) == PictureFormat::tiff) return tiff_size(b);
    return std::nullopt;
}

bool header_is_implausible(std::string_view b) {
    if (!starts_with(b, "BM") || b.size() < 18) return false;
    // The codec reserves room up to where the rows begin.
    if (little_endian(b, 10, 4) > b.size()) return true;
    // The core, OS/2 and Windows info header layouts.
    const std::uint32_t info_size = little_endian(b, 14, 4);
    switch (info_size) {
    case 12:
    case 16:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124: break;
    default: return true;
    }
    // The palette it announces (four bytes a colour) must lie in the file.
    if (info_size >= 40 && b.size() >= 50 && little_endian(b, 46, 4) > b.size() / 4) return true;
    return false;
}

}  // namespace platform::gfx
