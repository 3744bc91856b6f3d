// Makes the help document that the program carries as "EXPLANE": the help
// text laid out on A4 pages as a PDF, with the program's own text drawing
// (pango on a cairo PDF surface) in the Japanese fonts of its font map.
//
//   quirelta_help_document HELP_TEXT OUTPUT.pdf

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx/pdf_document.h"
#include "platform/text/codec.h"
#include "tools/help_document/help_text.h"

namespace {

namespace gfx = platform::gfx;
using help_document::Block;
using help_document::BlockKind;

// Positions and sizes in this layout are in points, measured from the top left of the page.
constexpr double kPageWidth = 595;  // A4 in points
constexpr double kPageHeight = 842;
constexpr double kMargin = 56;
// Strip kept free above the bottom margin, so that text ends at 842 - 56 - 28 = 758, clear of the
// page number at 786.
constexpr double kFooter = 28;
constexpr double kEntryIndent = 14;
constexpr gfx::Color kHeadingColour = gfx::make_color(0x2B, 0x3F, 0x66);
constexpr gfx::Color kRuleColour = gfx::make_color(0x9A, 0xA8, 0xC0);

// Face names are UTF-8 in this source and are converted to CP932, like the block texts.
gfx::Font font(const char* utf8_face, double height, int weight = 400) {
    gfx::Font f;
    f.face = platform::text::to_cp932(utf8_face);
    f.height = height;
    f.weight = weight;
    return f;
}

// Lays the blocks out top to bottom, page after page, never splitting a
// block and never leaving a heading alone at the foot of a page.
class Pages {
public:
    explicit Pages(gfx::PdfDocument& doc) : m_doc(doc) {}

    // Measures the block at the width it will be drawn with, decides whether it still fits, draws
    // it at the current height and moves that height down past it.
    void add(const Block& block) {
        const gfx::PdfText text = styled(block);
        const double indent = block.kind == BlockKind::entry ? kEntryIndent : 0;
        const double width = text_width() - indent;
        const double height = m_doc.text_height(text, width);
        const double before = space_before(block.kind);
        const bool heading = block.kind == BlockKind::part || block.kind == BlockKind::section;
        // A heading asks for 48 points beyond its own height, so some of the text that follows
        // fits on the same page.
        const double keep = heading ? 3 * 16.0 : 0;  // room for the first lines after it
        // A block at the top of a page gets no gap and never causes a break, so one taller than a
        // page cannot produce an empty page first. Elsewhere, a section 18 points high at 700
        // needs 700 + 16 + 18 + 48 = 782, which is past 758, and moves to a new page.
        if (m_y > kMargin && m_y + before + height + keep > bottom())
            new_page();
        else if (m_y > kMargin)
            m_y += before;
        // The bullet copies the entry's style so that both share font and spacing. It sits in the
        // indent column at the same height and does not advance the position.
        if (block.kind == BlockKind::entry) {
            gfx::PdfText bullet = text;
            bullet.text = platform::text::to_cp932("・");
            m_doc.draw_text(bullet, kMargin, m_y, kEntryIndent);
        }
        m_doc.draw_text(text, kMargin + indent, m_y, width);
        m_y += height;
        // The rule and its gaps take 7 points that the fit test does not count separately; they
        // come out of the 48 reserved for a heading.
        if (heading) {
            m_y += 3;
            m_doc.draw_rule(kMargin, kPageWidth - kMargin, m_y, block.kind == BlockKind::part ? 1.2 : 0.6, kRuleColour);
            m_y += 4;
        }
    }

    // Numbers the last page, which no page break follows. Call it once, after the last block and
    // before the document is written.
    void finish() { draw_footer(); }

private:
    static double text_width() { return kPageWidth - 2 * kMargin; }
    static double bottom() { return kPageHeight - kMargin - kFooter; }

    static double space_before(BlockKind kind) {
        switch (kind) {
        case BlockKind::part: return 26;
        case BlockKind::section: return 16;
        case BlockKind::entry: return 4;
        case BlockKind::paragraph: return 8;
        }
        return 8;
    }

    static gfx::PdfText styled(const Block& block) {
        gfx::PdfText text;
        text.text = platform::text::to_cp932(block.text);
        switch (block.kind) {
        case BlockKind::part:
            text.font = font("ＭＳ Ｐゴシック", 19, 700);
            text.colour = kHeadingColour;
            break;
        case BlockKind::section:
            text.font = font("ＭＳ Ｐゴシック", 13.5, 700);
            text.colour = kHeadingColour;
            break;
        case BlockKind::entry:
        case BlockKind::paragraph:
            text.font = font("ＭＳ Ｐ明朝", 10.5);
            text.line_spacing = 3;
            break;
        }
        return text;
    }

    // Draws at a fixed height without touching the layout position, so it can run whatever the
    // page holds.
    void draw_footer() {
        gfx::PdfText number;
        number.text = "- " + std::to_string(m_page) + " -";
        number.font = font("ＭＳ Ｐゴシック", 9);
        number.colour = kRuleColour;
        number.centred = true;
        m_doc.draw_text(number, kMargin, kPageHeight - kMargin, text_width());
    }

    // The footer comes first, while the old page is still current and the counter still holds its
    // number.
    void new_page() {
        draw_footer();
        m_doc.next_page();
        ++m_page;
        m_y = kMargin;
    }

    // Held by reference, so the document must outlive this object.
    gfx::PdfDocument& m_doc;
    // Top of the next block; equal to the margin exactly while the page has no block yet, which is
    // what the break test relies on.
    double m_y = kMargin;
    int m_page = 1;
};

// Binary mode keeps the bytes as they are; the parser trims carriage returns. An empty file still
// counts as read and is reported later as holding no text.
bool read_text(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

// Exits with 2 for wrong usage, 1 when reading, parsing or writing yields nothing usable, and 0
// once the PDF is written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quirelta_help_document HELP_TEXT OUTPUT.pdf\n");
        return 2;
    }
    std::string source;
    if (!read_text(argv[1], source)) {
        std::fprintf(stderr, "quirelta_help_document: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<Block> blocks = help_document::parse_help_text(source);
    // Must come before the title is set, since that reads the first block.
    if (blocks.empty()) {
        std::fprintf(stderr, "quirelta_help_document: %s holds no text\n", argv[1]);
        return 1;
    }
    gfx::PdfDocument doc(kPageWidth, kPageHeight);
    // The first block becomes the title whatever its kind, so the source should open with its main
    // heading.
    doc.set_title(platform::text::to_cp932(blocks.front().text));
    Pages pages(doc);
    for (const Block& block : blocks) pages.add(block);
    pages.finish();
    const platform::fs::Status written = doc.write(platform::text::to_cp932(argv[2]));
    if (!written) {
        std::fprintf(stderr, "quirelta_help_document: %s\n", written.message.c_str());
        return 1;
    }
    return 0;
}
