// A PDF document written page by page: texts laid out and wrapped by the
// program's text engine (pango) on a cairo PDF surface, so the texts stay
// text in the file (searchable, copyable) in the fonts of font_map.h.
// Made for documents built with the program, such as its help.
//
//   PdfDocument doc(595, 842);                       // A4, in points
//   double h = doc.draw_text({text, font}, 56, 56, 483);
//   doc.next_page();
//   platform::fs::Status written = doc.write("/tmp/help.pdf");
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/fs/fs.h"
#include "platform/gfx/color.h"
#include "platform/gfx/font.h"

namespace platform::gfx {

// One block of text. Its lines break at '\n' and wrap at the width given
// when it is drawn (between words, or between characters where a word does
// not fit, as Japanese needs).
struct PdfText {
    std::string text;  // CP932
    // The face and the cell height in points; weight 700 for bold.
    Font font;
    Color colour = black;
    bool centred = false;     // each line centred in the width, else left-aligned
    double line_spacing = 0;  // points added between two lines
};

class PdfDocument {
public:
    // Page size in points (1/72 inch).
    PdfDocument(double page_width, double page_height);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    double page_width() const { return m_page_width; }
    double page_height() const { return m_page_height; }
    // The document's title in the file's information (CP932).
    void set_title(std::string_view cp932_title);

    // The height the text takes when wrapped at `width`.
    double text_height(const PdfText& text, double width) const;
    // Draws the text with its top-left corner at (x, y), wrapped at
    // `width`; returns the height it took.
    double draw_text(const PdfText& text, double x, double y, double width);
    // A horizontal rule from x1 to x2 at y.
    void draw_rule(double x1, double x2, double y, double thickness, Color colour);
    void next_page();

    // Ends the document and writes it to `path` (CP932) atomically. The
    // document takes no drawing afterwards.
    fs::Status write(std::string_view path);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
    double m_page_width;
    double m_page_height;
};

}  // namespace platform::gfx
