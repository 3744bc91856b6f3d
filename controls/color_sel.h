// CColorSel: the strip of colour swatches of the attribute bar. Twenty cells
// as wide as the strip is high: the sixteen palette colours, the label
// "set" and the custom colour (picked in the platform's colour chooser), the
// label "previous" and the previous custom colour. A matching press and
// release sends kMsgCommand (kCommandValueReport, ValueReport*) with the
// kind and the colour text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/win/types.h"
#include "render/vmem.h"

namespace controls {

inline constexpr int kColourCells = 20;
inline constexpr int kCellSetLabel = 16;
inline constexpr int kCellCustom = 17;
inline constexpr int kCellPreviousLabel = 18;
inline constexpr int kCellPrevious = 19;

enum class SwatchStyle { circles = 1, squares = 2, bars = 3 };

class CColorSel {
public:
    CColorSel();
    virtual ~CColorSel();
    CColorSel(const CColorSel&) = delete;
    CColorSel& operator=(const CColorSel&) = delete;

    // A child of the owner at the rectangle (owner client pixels), hidden;
    // once only.
    bool create_window(platform::win::Window owner, const platform::win::Rect& rect);
    platform::win::Window window() const { return m_window; }

    // Takes a colour text: a palette number selects its cell, "r.g.b" the
    // custom cell (the custom colour moves to the previous one).
    void set_value(std::string_view colour_text);
    const std::string& colour_text() const { return m_colour_text; }
    int current_cell() const { return m_current_cell; }
    int hover_cell() const { return m_hover_cell; }
    int custom_colour() const { return m_custom_colour; }
    int previous_colour() const { return m_previous_colour; }

    int kind() const { return m_kind; }
    void set_kind(int kind) { m_kind = kind; }
    int swatch_style() const { return m_swatch_style; }
    void set_swatch_style(int style) { m_swatch_style = style; }
    int text_colour() const { return m_text_colour; }
    void set_text_colour(int colour) { m_text_colour = colour; }
    void set_base_surface(const render::CHoldVmem* base) { m_base = base; }

    // Cell under a client point for a strip of this height, -1 for none.
    static int cell_at(platform::win::Point client, int cell_size);
    // Colour shown in a swatch cell (0..15, 17, 19); -1 for a label cell.
    int cell_colour(int cell) const;
    const render::CHoldVmem& surface() const { return *m_surface; }

    virtual platform::win::Result procedure(platform::win::Window window, platform::win::MessageId id,
                                            platform::win::Param first, platform::win::Param second);

private:
    int cell_size() const;
    void paint(platform::gfx::Canvas& canvas);
    void draw_cell(platform::gfx::Canvas& canvas, int cell, int size) const;
    void handle_move(platform::win::Point client);
    void handle_press(platform::win::Point client);
    void handle_release(platform::win::Point client);
    void choose_custom_colour();
    void send_report();

    int m_kind = -1;
    int m_swatch_style = -1;
    int m_text_colour = 0x000000;
    std::string m_colour_text;
    int m_current_cell = 4;
    int m_hover_cell = -1;
    int m_custom_colour = 0xF5177A;
    int m_previous_colour = 0xF5177A;
    std::unique_ptr<render::CHoldVmem> m_surface;
    const render::CHoldVmem* m_base = nullptr;
    int m_pressed_cell = -1;
    int m_released_cell = -1;
    bool m_pressed = false;
    platform::win::Window m_owner = platform::win::Window::none;
    platform::win::Window m_window = platform::win::Window::none;
};

}  // namespace controls
