// A text prepared once for drawing many times (shaped with its font).
//
// Placement follows GDI's text output: the point given to the canvas is the
// top-left corner of the text cell. A horizontal text's first line starts
// there and is font.height high. A vertical text runs downwards from the
// point and its column lies to the LEFT of it (the cell turned a quarter
// clockwise about the point, as a font with escapement 2700 draws), i.e. it
// covers x - height .. x.
//
// Texts are shaped and drawn from the one drawing thread only.
#pragma once

#include <memory>
#include <string_view>

#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"

namespace platform::gfx {

class TextLayout {
public:
    // cp932_text is converted with platform::text::to_display_utf8. A line
    // feed starts a new line (column, when vertical).
    TextLayout(std::string_view cp932_text, const Font& font, Antialias antialias = Antialias::on);
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    const Font& font() const;
    Antialias antialias() const;
    // Extent on screen: for vertical text the width is the column width
    // and the height the length of the run.
    SizeF size() const;

    struct Impl;
    Impl* impl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};

// Extent of a text drawn in a font (the same as TextLayout::size()).
SizeF measure_text(std::string_view cp932_text, const Font& font);

}  // namespace platform::gfx
