#include "platform/gfx/detail/text_engine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "platform/gfx/font_map.h"
#include "platform/text/codec.h"

namespace platform::gfx {

namespace {

// Cached layouts are made at heights on a grid of 16 steps per octave.
constexpr double steps_per_octave = 16.0;

double grid_height(double height) {
    if (!(height > 0)) return height;
    return std::exp2(std::round(std::log2(height) * steps_per_octave) / steps_per_octave);
}

// Em sizes are derived at this reference size so the ratio is precise.
constexpr double reference_em = 1000.0;

PangoContext* new_context(PangoFontMap* map, bool vertical, Antialias antialias) {
    PangoContext* ctx = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, antialias == Antialias::on ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    // Unhinted metrics keep text widths proportional to the height, so a
    // zoomed shelf lays out the same at every scale.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(ctx, options);
    cairo_font_options_destroy(options);
    // Glyph positions rounded to whole pixels at the cached height turn into
    // visible gaps inside words once the layout is drawn scaled.
    pango_context_set_round_glyph_positions(ctx, FALSE);
    if (vertical) {
        // The layout is drawn turned a quarter clockwise; East gravity keeps
        // CJK upright in it while Latin runs along the line.
        PangoMatrix turn = PANGO_MATRIX_INIT;
        pango_matrix_rotate(&turn, -90.0);
        pango_context_set_matrix(ctx, &turn);
        pango_context_set_base_gravity(ctx, PANGO_GRAVITY_EAST);
        pango_context_set_gravity_hint(ctx, PANGO_GRAVITY_HINT_NATURAL);
    }
    return ctx;
}

// Whole pixels from Pango units.
int round_pixels(long long units) { return static_cast<int>(std::llround(static_cast<double>(units) / PANGO_SCALE)); }
int pixels_up(int units) { return static_cast<int>(std::ceil(static_cast<double>(units) / PANGO_SCALE)); }

PangoFontDescription* new_description(const std::string& family, int weight, bool italic, double em_pixels) {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family.c_str());
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(desc, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(desc, em_pixels * PANGO_SCALE);
    return desc;
}

}  // namespace

TextEngine& TextEngine::instance() {
    static TextEngine engine;
    return engine;
}

TextEngine::TextEngine() : m_font_map(pango_cairo_font_map_new()) {
    for (int v = 0; v < 2; ++v) {
        m_contexts[v][0] = new_context(m_font_map, v == 1, Antialias::off);
        m_contexts[v][1] = new_context(m_font_map, v == 1, Antialias::on);
    }
}

TextEngine::~TextEngine() {
    m_index.clear();
    m_recent.clear();
    for (auto& pair : m_contexts)
        for (PangoContext* ctx : pair) g_object_unref(ctx);
    g_object_unref(m_font_map);
}

PangoContext* TextEngine::context(bool vertical, Antialias antialias) const {
    return m_contexts[vertical ? 1 : 0][antialias == Antialias::on ? 1 : 0];
}

double TextEngine::em_per_cell(const std::string& family, int weight, bool italic) {
    const auto key = std::make_tuple(family, weight, italic);
    if (auto it = m_em_per_cell.find(key); it != m_em_per_cell.end()) return it->second;
    double ratio = 1.0;
    PangoFontDescription* desc = new_description(family, weight, italic, reference_em);
    if (PangoFont* font = pango_font_map_load_font(m_font_map, context(false, Antialias::on), desc)) {
        PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
        const double cell =
            static_cast<double>(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) /
            PANGO_SCALE;
        if (cell > 0) ratio = reference_em / cell;
        pango_font_metrics_unref(metrics);
        g_object_unref(font);
    }
    pango_font_description_free(desc);
    m_em_per_cell.emplace(key, ratio);
    return ratio;
}

PangoLayout* TextEngine::make_layout(const std::string& utf8, const Font& font, Antialias antialias) {
    const std::string family = font_family_for(font.face);
    const double cell = std::max(font.height, 0.01);
    const double em = cell * em_per_cell(family, font.weight, font.italic);
    PangoLayout* layout = pango_layout_new(context(font.vertical(), antialias));
    PangoFontDescription* desc = new_description(family, font.weight, font.italic, em);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    if (font.underline) {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    if (on_pixel_rows(font)) place_clusters_on_pixels(layout);
    return layout;
}

bool TextEngine::on_pixel_rows(const Font& font) { return font.vertical() && font.height < pixel_rows_below; }

double TextEngine::scale_for(const Font& font, const TextLayout& cached_layout) {
    const double base = cached_layout.font().height;
    return base > 0 && font.height > 0 ? font.height / base : 1.0;
}

TextEngine::Rows TextEngine::drawn_rows(PangoFont* font, const PangoGlyphString& glyphs, int from, int to) {
    std::string key;
    if (PangoFontDescription* desc = pango_font_describe_with_absolute_size(font)) {
        char* name = pango_font_description_to_string(desc);
        key = name;
        g_free(name);
        pango_font_description_free(desc);
    }
    int width = 0;
    for (int k = from; k < to; ++k) {
        const PangoGlyphInfo& g = glyphs.glyphs[k];
        key += ' ' + std::to_string(g.glyph) + ',' + std::to_string(g.geometry.x_offset) + ',' +
               std::to_string(g.geometry.y_offset) + ',' + std::to_string(width);
        width += g.geometry.width;
    }
    if (auto it = m_cluster_rows.find(key); it != m_cluster_rows.end()) return it->second;

    // The cluster drawn down a column from a whole pixel, as Canvas draws
    // vertical text, on a surface with room on every side.
    PangoGlyphString* cluster = pango_glyph_string_new();
    pango_glyph_string_set_size(cluster, to - from);
    for (int k = from; k < to; ++k) {
        cluster->glyphs[k - from] = glyphs.glyphs[k];
        cluster->log_clusters[k - from] = 0;
    }
    PangoRectangle ink{};
    pango_glyph_string_extents(cluster, font, &ink, nullptr);
    // Far more room than the ink needs, whatever the face adds to it.
    const int reach = 8 + pixels_up(std::abs(ink.x)) + pixels_up(std::abs(ink.x + ink.width)) +
                      pixels_up(std::abs(ink.y)) + pixels_up(std::abs(ink.y + ink.height));
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 2 * reach, 2 * reach);
    cairo_t* cr = cairo_create(probe);
    cairo_translate(cr, reach, reach);
    cairo_rotate(cr, std::numbers::pi / 2);
    pango_cairo_show_glyph_string(cr, font, cluster);
    cairo_destroy(cr);
    cairo_surface_flush(probe);
    Rows rows;
    const unsigned char* data = cairo_image_surface_get_data(probe);
    const int stride = cairo_image_surface_get_stride(probe);
    bool any = false;
    for (int y = 0; y < 2 * reach; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        if (std::any_of(row, row + 2 * reach, [](unsigned char a) { return a != 0; })) {
            if (!any) rows.first = y - reach;
            rows.end = y - reach + 1;
            any = true;
        }
    }
    cairo_surface_destroy(probe);
    pango_glyph_string_free(cluster);
    if (m_cluster_rows.size() >= cache_capacity) m_cluster_rows.clear();
    m_cluster_rows.emplace(std::move(key), rows);
    return rows;
}

// Starts every cluster of glyphs on a whole pixel down the column, and
// pushes a cluster on until its ink begins on the pixel after the one
// where the ink before it ended, as text output with whole-pixel advances
// places letters. At a few pixels per letter the softened edges of
// neighbours otherwise share pixels, and a synthesised bold face, which is
// thickened after it is turned, reaches back into the letter before.
void TextEngine::place_clusters_on_pixels(PangoLayout* layout) {
    for (GSList* l = pango_layout_get_lines(layout); l != nullptr; l = l->next) {
        auto* line = static_cast<PangoLayoutLine*>(l->data);
        long long natural = 0;  // Pango units: the line as shaped
        int ink_end = 0;        // pixels: one past the ink so far
        bool inked = false;
        PangoGlyphInfo* previous_last = nullptr;  // last glyph of the cluster before
        int previous_origin = 0;                  // pixels: where that cluster starts
        int previous_width = 0;                   // Pango units: its width as shaped
        for (GSList* r = line->runs; r != nullptr; r = r->next) {
            auto* run = static_cast<PangoGlyphItem*>(r->data);
            PangoGlyphString* glyphs = run->glyphs;
            for (int i = 0; i < glyphs->num_glyphs;) {
                int j = i + 1;
                while (j < glyphs->num_glyphs && glyphs->log_clusters[j] == glyphs->log_clusters[i]) ++j;
                const Rows rows = drawn_rows(run->item->analysis.font, *glyphs, i, j);
                const bool has_ink = rows.end > rows.first;
                int origin = round_pixels(natural);
                if (has_ink && inked) origin = std::max(origin, ink_end - rows.first);
                if (previous_last != nullptr) {
                    origin = std::max(origin, previous_origin);
                    previous_last->geometry.width += (origin - previous_origin) * PANGO_SCALE - previous_width;
                }
                if (has_ink) {
                    ink_end = inked ? std::max(ink_end, origin + rows.end) : origin + rows.end;
                    inked = true;
                }
                int width = 0;
                for (int k = i; k < j; ++k) width += glyphs->glyphs[k].geometry.width;
                natural += width;
                previous_last = &glyphs->glyphs[j - 1];
                previous_origin = origin;
                previous_width = width;
                i = j;
            }
        }
    }
}

std::size_t TextEngine::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    auto mix = [&](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>()(k.font.face));
    mix(std::hash<double>()(k.font.height));
    mix(static_cast<std::size_t>(k.font.weight));
    mix(static_cast<std::size_t>(k.font.escapement));
    mix((k.font.italic ? 1u : 0u) | (k.font.underline ? 2u : 0u) | (k.antialias == Antialias::on ? 4u : 0u));
    return h;
}

const TextLayout& TextEngine::cached(std::string_view cp932_text, const Font& font, Antialias antialias) {
    Font on_grid = font;
    // Letters placed on whole pixels are laid out at the very height, so
    // that no scaling moves them off the pixels again.
    if (!on_pixel_rows(font)) on_grid.height = grid_height(font.height);
    Key key{std::string(cp932_text), on_grid, antialias};
    if (auto it = m_index.find(key); it != m_index.end()) {
        m_recent.splice(m_recent.begin(), m_recent, it->second);
        return *it->second->second;
    }
    if (m_recent.size() >= cache_capacity) {
        m_index.erase(m_recent.back().first);
        m_recent.pop_back();
    }
    auto layout = std::make_unique<TextLayout>(cp932_text, on_grid, antialias);
    m_recent.emplace_front(key, std::move(layout));
    m_index.emplace(std::move(key), m_recent.begin());
    return *m_recent.front().second;
}

}  // namespace platform::gfx
