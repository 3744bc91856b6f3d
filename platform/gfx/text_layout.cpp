/*
 * Shapes a CP932 text through TextEngine and keeps the layout with its font, antialias mode and
 * extent, so that size() only reads a stored value. measure_text constructs no TextLayout itself:
 * it takes one from the engine's cache and scales its size.
 */
#include "platform/gfx/text_layout.h"

#include "platform/gfx/detail/text_engine.h"
#include "platform/text/codec.h"

namespace platform::gfx {

TextLayout::TextLayout(std::string_view cp932_text, const Font& font, Antialias antialias)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->font = font;
    m_impl->antialias = antialias;
    const std::string utf8 = platform::text::to_display_utf8(cp932_text);
    m_impl->layout = TextEngine::instance().make_layout(utf8, font, antialias);
    PangoRectangle logical;
    pango_layout_get_extents(m_impl->layout, nullptr, &logical);
    const double along = static_cast<double>(logical.width) / PANGO_SCALE;
    const double across = static_cast<double>(logical.height) / PANGO_SCALE;
    // Pango measures along the run, so a vertical run 100 long and 16 across is stored as 16 wide
    // and 100 high.
    m_impl->size = font.vertical() ? SizeF{across, along} : SizeF{along, across};
}

TextLayout::~TextLayout() = default;
// Moving leaves the source with a null m_impl, so font(), antialias() and size() must not be
// called on it afterwards.
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

const Font& TextLayout::font() const { return m_impl->font; }
Antialias TextLayout::antialias() const { return m_impl->antialias; }
SizeF TextLayout::size() const { return m_impl->size; }

SizeF measure_text(std::string_view cp932_text, const Font& font) {
    const TextLayout& layout = TextEngine::instance().cached(cp932_text, font, Antialias::on);
    const double scale = TextEngine::scale_for(font, layout);
    return {layout.size().width * scale, layout.size().height * scale};
}

}  // namespace platform::gfx
