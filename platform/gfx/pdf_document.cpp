/*
 * Builds a PDF in memory and saves it in one step at the end. Cairo streams the document through a
 * callback into Impl::bytes, while each text gets a fresh Pango layout. Measuring and drawing
 * build that layout with the same code, so a caller can ask for a text's height, decide on a page
 * break, and then draw it at that height. Writing finishes the surface and sets a flag, after
 * which measuring, drawing and page breaks do nothing.
 */
#include "platform/gfx/pdf_document.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/gfx/font_map.h"
#include "platform/text/codec.h"

namespace platform::gfx {

struct PdfDocument::Impl {
    std::string bytes;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    bool finished = false;

    // The body runs before the members are destroyed, so bytes still exists if cairo sends its
    // last output through collect while the surface is being destroyed.
    ~Impl() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
    }

    static cairo_status_t collect(void* closure, const unsigned char* data, unsigned int length) {
        static_cast<Impl*>(closure)->bytes.append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    }

    // A layout of the text in its font, wrapped at the width.
    PangoLayout* layout(const PdfText& text, double width) const {
        // The layout needs a live context, so callers check finished first, as write destroys cr.
        // The caller owns the result and releases it with g_object_unref.
        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoFontDescription* desc = pango_font_description_new();
        const std::string family = font_family_for(text.font.face);
        pango_font_description_set_family(desc, family.c_str());
        pango_font_description_set_weight(desc, static_cast<PangoWeight>(std::clamp(text.font.weight, 100, 1000)));
        pango_font_description_set_style(desc, text.font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        // An absolute size is not scaled by the font map's resolution, so a height of 12 stays 12
        // page units, passed as 12 * 1024 = 12288.
        pango_font_description_set_absolute_size(desc, std::max(text.font.height, 0.5) * PANGO_SCALE);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
        // Pango reads a width of -1 as no wrapping; the lower bound of 1 keeps a zero or negative
        // width from turning wrapping off.
        pango_layout_set_width(layout, static_cast<int>(std::max(width, 1.0) * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        if (text.centred) pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        pango_layout_set_spacing(layout, static_cast<int>(std::max(text.line_spacing, 0.0) * PANGO_SCALE));
        const std::string utf8 = platform::text::to_display_utf8(text.text);
        pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
        return layout;
    }
};

PdfDocument::PdfDocument(double page_width, double page_height)
    : m_impl(std::make_unique<Impl>()), m_page_width(page_width), m_page_height(page_height) {
    // The closure is the heap-allocated Impl, whose address stays fixed for the surface's life.
    // Cairo reports failure through an error object instead of null, so the status can wait until
    // write.
    m_impl->surface = cairo_pdf_surface_create_for_stream(&Impl::collect, m_impl.get(), page_width, page_height);
    m_impl->cr = cairo_create(m_impl->surface);
}

PdfDocument::~PdfDocument() = default;

void PdfDocument::set_title(std::string_view cp932_title) {
    const std::string utf8 = platform::text::to_display_utf8(cp932_title);
    cairo_pdf_surface_set_metadata(m_impl->surface, CAIRO_PDF_METADATA_TITLE, utf8.c_str());
}

double PdfDocument::text_height(const PdfText& text, double width) const {
    if (m_impl->finished) return 0;
    PangoLayout* layout = m_impl->layout(text, width);
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    g_object_unref(layout);
    return static_cast<double>(h) / PANGO_SCALE;
}

double PdfDocument::draw_text(const PdfText& text, double x, double y, double width) {
    if (m_impl->finished) return 0;
    cairo_t* cr = m_impl->cr;
    PangoLayout* layout = m_impl->layout(text, width);
    cairo_save(cr);
    cairo_set_source_rgb(cr, red_of(text.colour) / 255.0, green_of(text.colour) / 255.0, blue_of(text.colour) / 255.0);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    g_object_unref(layout);
    return static_cast<double>(h) / PANGO_SCALE;
}

void PdfDocument::draw_rule(double x1, double x2, double y, double thickness, Color colour) {
    if (m_impl->finished) return;
    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    cairo_set_source_rgb(cr, red_of(colour) / 255.0, green_of(colour) / 255.0, blue_of(colour) / 255.0);
    // The stroke is centred on y: a thickness of 2 at y = 100 covers 99 to 101.
    cairo_set_line_width(cr, thickness);
    cairo_move_to(cr, x1, y);
    cairo_line_to(cr, x2, y);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PdfDocument::next_page() {
    if (!m_impl->finished) cairo_show_page(m_impl->cr);
}

fs::Status PdfDocument::write(std::string_view path) {
    // Finishing sends the remaining output through collect, so bytes is complete only afterwards.
    // A second call skips this and writes the same bytes again.
    if (!m_impl->finished) {
        m_impl->finished = true;
        cairo_destroy(m_impl->cr);
        m_impl->cr = nullptr;
        cairo_surface_finish(m_impl->surface);
    }
    const cairo_status_t status = cairo_surface_status(m_impl->surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return {false, 0, "cannot make the PDF document: " + std::string(cairo_status_to_string(status))};
    return fs::write_file_atomic(path, m_impl->bytes);
}

}  // namespace platform::gfx
