// Decoded pictures: PNG, JPEG, BMP, GIF and TIFF, no other format. A GIF
// gives its first frame. A picture whose pixels would take more than a fixed
// budget of memory (32 million pixels as decoded) is refused before it is
// decoded; a file is read with the picture limit of platform::fs.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/fs/fs.h"
#include "platform/gfx/image_header.h"
#include "platform/gfx/surface.h"

namespace platform::gfx {

using Status = platform::fs::Status;

// The size a picture file declares.
struct ImageSize {
    int width = 0;
    int height = 0;
};

class Image {
public:
    // Decodes a file (CP932 path). Empty on failure, with the reason in
    // *status when given.
    static std::optional<Image> decode_file(std::string_view cp932_path, Status* status = nullptr);
    // Decoded no larger than needed to fit a box of fit_side x fit_side
    // (keeping its proportion): a JPEG is decoded at 1/2, 1/4 or 1/8 of its
    // size where that is enough, so a large photo never fills memory at full
    // size. `original` gets the size the file declares.
    static std::optional<Image> decode_file_fitted(std::string_view cp932_path, int fit_side,
                                                   ImageSize* original = nullptr, Status* status = nullptr);
    // Whether decode_file_fitted refuses a picture of this format and
    // declared size before decoding it (beyond the memory budget).
    static bool too_large_to_decode(PictureFormat format, long long width, long long height, int fit_side);
    // Decodes file bytes held in memory.
    static std::optional<Image> decode_memory(std::string_view bytes, Status* status = nullptr);
    // An image holding a copy of a surface's pixels.
    static Image from_surface(const Surface& surface);

    int width() const { return m_pixels.width(); }
    int height() const { return m_pixels.height(); }
    bool has_alpha() const { return m_has_alpha; }

    // The pixels, for drawing with a Canvas.
    const Surface& pixels() const { return m_pixels; }
    Surface to_surface() const { return m_pixels.clone(); }
    // A smoothly scaled copy (sizes below 1 become 1).
    Image scaled(int width, int height) const;
    // The pixels of scaled(width, height) as a new surface. The image keeps
    // the last few small sizes asked for, so that the same picture drawn at
    // one size for many items is scaled once and then only copied.
    Surface scaled_surface(int width, int height) const;

    Image(Image&&) noexcept;
    Image& operator=(Image&&) noexcept;
    ~Image();

private:
    static std::optional<Image> decode_bytes(std::string_view bytes, int fit_side, ImageSize* original, Status* status);
    Image(Surface pixels, bool has_alpha);
    struct ScaledCopies;
    Surface m_pixels;
    bool m_has_alpha = false;
    std::unique_ptr<ScaledCopies> m_scaled;  // none once moved from
};

}  // namespace platform::gfx
