#include "platform/gfx/detail/text_engine.h"

#include <algorithm>
#include <cmath>
#include <functional>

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
    cairo_font_options_set_antialias(options, antialias == Antialias::on ? CAIRO_ANTIALIAS_GRAY
                                                                         : CAIRO_ANTIALIAS_NONE);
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

PangoFontDescription* new_description(const std::string& family, int weight, bool italic,
                                      double em_pixels) {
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
        const double cell = static_cast<double>(pango_font_metrics_get_ascent(metrics) +
                                                pango_font_metrics_get_descent(metrics)) /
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
    return layout;
}

double TextEngine::scale_for(const Font& font, const TextLayout& cached_layout) {
    const double base = cached_layout.font().height;
    return base > 0 && font.height > 0 ? font.height / base : 1.0;
}

std::size_t TextEngine::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    auto mix = [&](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>()(k.font.face));
    mix(std::hash<double>()(k.font.height));
    mix(static_cast<std::size_t>(k.font.weight));
    mix(static_cast<std::size_t>(k.font.escapement));
    mix((k.font.italic ? 1u : 0u) | (k.font.underline ? 2u : 0u) |
        (k.antialias == Antialias::on ? 4u : 0u));
    return h;
}

const TextLayout& TextEngine::cached(std::string_view cp932_text, const Font& font,
                                     Antialias antialias) {
    Font on_grid = font;
    on_grid.height = grid_height(font.height);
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
