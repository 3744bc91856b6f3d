// Pango state shared by every text: the font map, one context per
// direction and anti-aliasing, the cell-to-em ratios of the families and a
// cache of recently drawn layouts. Used from the drawing thread only.
#pragma once

#include <pango/pangocairo.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/text_layout.h"

namespace platform::gfx {

struct TextLayout::Impl {
    Font font;
    Antialias antialias = Antialias::on;
    PangoLayout* layout = nullptr;
    SizeF size;
    // The coverage of the text as drawn at the fractions of a pixel and
    // scales it was drawn at, kept so that drawing it there again only
    // composes the colour through it: an A8 mask whose top-left lies at
    // (left, top) from the whole pixel the text was drawn at. All layouts
    // together keep at most kCoverageBudget bytes of masks, one at most
    // kCoveragesKept of them; a text drawn beyond that draws glyph by glyph.
    struct Coverage {
        cairo_surface_t* mask = nullptr;
        int left = 0, top = 0;
        std::size_t bytes = 0;
    };
    static constexpr std::size_t kCoveragesKept = 1024;
    static constexpr std::size_t kCoverageBudget = 64u << 20;
    static inline std::size_t coverage_bytes = 0;                      // of all layouts
    std::map<std::tuple<double, double, double>, Coverage> coverages;  // by x, y fraction, scale
    ~Impl() {
        if (layout) g_object_unref(layout);
        for (const auto& [where, c] : coverages) {
            cairo_surface_destroy(c.mask);
            coverage_bytes -= c.bytes;
        }
    }
};

class TextEngine {
public:
    static TextEngine& instance();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // Shapes a UTF-8 text; the result belongs to the caller.
    PangoLayout* make_layout(const std::string& utf8, const Font& font, Antialias antialias);
    // A cached layout for a one-shot drawing, valid until the next call. It
    // is laid out at a nearby step of height (see scale_for) so that a zoom
    // animation, whose heights change every frame, still finds its texts:
    // metrics are unhinted, so a scaled layout matches one made at the
    // height, and cairo renders the glyphs at the size they are drawn.
    const TextLayout& cached(std::string_view cp932_text, const Font& font, Antialias antialias);
    // How much a cached layout is to be scaled to draw the font's height.
    static double scale_for(const Font& font, const TextLayout& cached_layout);
    // Small vertical texts: their glyph clusters start on whole pixels along
    // the column and never share a pixel with the ink before them. Drawn
    // with the column's start on a whole pixel as well (Canvas).
    static bool on_pixel_rows(const Font& font);
    static constexpr double pixel_rows_below = 16;  // cell height in pixels

private:
    TextEngine();
    PangoContext* context(bool vertical, Antialias antialias) const;
    double em_per_cell(const std::string& family, int weight, bool italic);

    // Pixel rows [first, end) that glyphs from..to of a run cover when drawn
    // down a column from a whole pixel (cached).
    struct Rows {
        int first = 0;
        int end = 0;
    };
    Rows drawn_rows(PangoFont* font, const PangoGlyphString& glyphs, int from, int to);
    void place_clusters_on_pixels(PangoLayout* layout);

    PangoFontMap* m_font_map = nullptr;
    PangoContext* m_contexts[2][2] = {};  // [vertical][antialias]
    std::map<std::tuple<std::string, int, bool>, double> m_em_per_cell;
    std::unordered_map<std::string, Rows> m_cluster_rows;

    struct Key {
        std::string text;
        Font font;
        Antialias antialias;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    using Entry = std::pair<Key, std::unique_ptr<TextLayout>>;
    std::list<Entry> m_recent;  // most recent first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> m_index;
    static constexpr std::size_t cache_capacity = 4096;
};

}  // namespace platform::gfx
