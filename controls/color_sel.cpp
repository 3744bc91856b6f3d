/*
 * Shows a strip of square colour cells and reports the colour text picked with the mouse to the
 * owner window. The procedure passes messages on to the paint, move, press and release handlers,
 * which share the hovered, pressed and current cell numbers. cell_at turns client points into
 * those numbers, and draw_cell reads them back to choose each outline, so the mouse handlers
 * invalidate the window after changing them. A release on the pressed cell updates the colour text
 * and sends it. set_value changes the same state from outside but sends no report.
 */
#include "controls/color_sel.h"

#include <cstdio>
#include <cstdlib>

#include "controls/command_ids.h"
#include "controls/control_class.h"
#include "controls/value_report.h"
#include "platform/text/codec.h"
#include "platform/win/messages.h"
#include "platform/win/window_system.h"
#include "render/text_drawing.h"
#include "store/colour_text.h"

namespace controls {

namespace win = platform::win;
namespace gfx = platform::gfx;

namespace {

constexpr std::string_view kClassName = "CColorSel Class";
constexpr std::string_view kPropertyName = "CColorSelClass";
// The gap between a cell's edge and its swatch. cell_at adds it too, so hit testing and drawing
// must keep sharing it.
constexpr int kCellInset = 4;
constexpr gfx::Color kHoverOutline = 0x0000FF;
constexpr gfx::Color kCurrentOutline = 0x000000;
constexpr double kPlainOutlineAlpha = 0x40 / 255.0;
constexpr double kOutlineWidth = 3;

// The labels are converted once, on first use. Any cell other than kCellSetLabel gets the
// "previous" label, so callers pass label cells only.
const std::string& label_text(int cell) {
    static const std::string set_label = platform::text::to_cp932("設定");
    static const std::string previous_label = platform::text::to_cp932("前回");
    return cell == kCellSetLabel ? set_label : previous_label;
}

// A custom colour always as "r.g.b": the short form of the colour texts
// would turn a very dark red such as (5, 0, 0) into the palette number 5.
std::string custom_colour_text(int colour) {
    // Red sits in the low byte: 0xF5177A gives "122.23.245", from 0x7A, 0x17 and 0xF5.
    return std::to_string(colour & 0xFF) + "." + std::to_string((colour >> 8) & 0xFF) + "." +
           std::to_string((colour >> 16) & 0xFF);
}

}  // namespace

CColorSel::CColorSel() : m_surface(std::make_unique<render::CHoldVmem>()) {}

CColorSel::~CColorSel() { destroy_control_window(m_window, kPropertyName); }

// Later calls return true at once and ignore their arguments, so the first owner and rectangle
// stay. The helper creates the window visible, hence the explicit hiding.
bool CColorSel::create_window(win::Window owner, const win::Rect& rect) {
    if (m_window != win::Window::none) return true;
    m_window = create_control_window(this, kClassName, kPropertyName, "colorselect", owner, rect);
    if (m_window == win::Window::none) return false;
    m_owner = owner;
    win::show_window(m_window, win::Visibility::hidden);
    return true;
}

// Can be called before the window exists; the state is then kept for the first paint.
void CColorSel::set_value(std::string_view colour_text) {
    m_colour_text = std::string(colour_text);
    int cell = -1;
    const int colour = store::parse_colour_text(colour_text, &cell);
    m_current_cell = cell;
    // Only cells above the "set" label carry a custom colour. The old one must be saved before it
    // is overwritten. This is the one place where m_previous_colour changes.
    if (cell > kCellSetLabel) {
        m_previous_colour = m_custom_colour;
        m_custom_colour = colour;
    }
    if (m_window != win::Window::none) win::invalidate(m_window);
}

// Cell borders are shifted right by the inset. With a cell size of 40, x = 43 is still cell 0, x =
// 44 is cell 1, and x = 804 lies past cell 19 and gives -1. Label cells are returned like
// swatches.
int CColorSel::cell_at(win::Point client, int cell_size) {
    if (client.x < 0 || client.y < 0 || client.y > cell_size) return -1;
    for (int i = 0; i < kColourCells; ++i)
        if (client.x < (i + 1) * cell_size + kCellInset) return i;
    return -1;
}

int CColorSel::cell_colour(int cell) const {
    if (cell >= 0 && cell < kCellSetLabel) return store::palette_colour(cell);
    if (cell == kCellCustom) return m_custom_colour;
    if (cell == kCellPrevious) return m_previous_colour;
    return -1;
}

// Cells are square, so the client height is also their width. Without a window the size is 0.
int CColorSel::cell_size() const { return m_window == win::Window::none ? 0 : win::client_rect(m_window).height(); }

// For a size of 40, d is 32: a swatch covers 4 to 36 within its cell, while labels and bars start
// at y = 12 and are 16 high, which centres them vertically.
void CColorSel::draw_cell(gfx::Canvas& canvas, int cell, int size) const {
    const int d = size - 8;
    const double x = cell * size + kCellInset;
    if (cell == kCellSetLabel || cell == kCellPreviousLabel) {
        render::draw_text(canvas, label_text(cell), render::kGothicFace, 1, x, d / 4 + kCellInset, d / 2,
                          m_text_colour);
        return;
    }
    // Label cells have returned by now, so the -1 of cell_colour never reaches this mask.
    const gfx::Color colour = static_cast<gfx::Color>(cell_colour(cell)) & 0xFFFFFF;
    gfx::Color outline = colour;
    double outline_alpha = kPlainOutlineAlpha;
    // Hover is tested before the current cell, so a cell that is both gets the hover outline.
    if (cell == m_hover_cell) {
        outline = kHoverOutline;
        outline_alpha = 1;
    } else if (cell == m_current_cell) {
        outline = kCurrentOutline;
        outline_alpha = 1;
    }
    switch (m_swatch_style) {
    case static_cast<int>(SwatchStyle::squares): {
        const gfx::RectF square(x, kCellInset, d, d);
        canvas.fill_rect(square, colour);
        canvas.frame_rect(square, outline, kOutlineWidth, outline_alpha);
        break;
    }
    case static_cast<int>(SwatchStyle::bars): {
        const gfx::RectF bar(x, d / 4 + kCellInset, d, d / 2);
        canvas.fill_rect(bar, colour);
        canvas.frame_rect(bar, outline, kOutlineWidth, outline_alpha);
        break;
    }
    // Circles are also the fallback for unknown styles, including the initial -1.
    default: {
        const gfx::RectF square(x, kCellInset, d, d);
        canvas.fill_ellipse(square, colour);
        canvas.frame_ellipse(square, outline, kOutlineWidth, outline_alpha);
        break;
    }
    }
}

// The strip is put together in m_surface and reaches the window in one copy, so half-drawn cells
// are not shown.
void CColorSel::paint(gfx::Canvas& canvas) {
    const win::Rect client = win::client_rect(m_window);
    render::vmem_resize(*m_surface, client.width(), client.height(), render::kVmemKeep, render::kVmemWhite);
    gfx::Canvas& strip = m_surface->canvas();
    strip.set_antialias(gfx::Antialias::on);
    // The base picture is read from column 5 on and scaled to the client area; with 5 columns or
    // fewer nothing would remain to draw.
    if (m_base && m_base->width() > 5 && m_base->height() > 0)
        strip.draw_surface(m_base->surface(), gfx::Rect{5, 0, m_base->width() - 5, m_base->height()},
                           gfx::RectF(0, 0, client.width(), client.height()));
    const int size = client.height();
    for (int cell = 0; cell < kColourCells; ++cell) draw_cell(strip, cell, size);
    canvas.copy_surface(m_surface->surface());
}

// Hovering takes the capture so that a move off the strip still arrives here and can clear the
// outline. While a button is held the capture stays put until handle_release.
void CColorSel::handle_move(win::Point client) {
    m_hover_cell = cell_at(client, cell_size());
    if (!m_pressed) {
        if (m_hover_cell >= 0)
            win::set_capture(m_window);
        else if (win::capture() == m_window)
            win::release_capture();
    }
    win::invalidate(m_window);
}

void CColorSel::handle_press(win::Point client) {
    m_hover_cell = -1;
    win::set_capture(m_window);
    m_pressed_cell = cell_at(client, cell_size());
    m_pressed = true;
    win::invalidate(m_window);
}

void CColorSel::choose_custom_colour() {
    // The platform's chooser keeps its own custom colour slots, so only the
    // initial colour is handed over.
    const std::optional<win::Color> chosen = win::choose_colour(m_owner, static_cast<win::Color>(m_custom_colour));
    if (chosen) {
        m_custom_colour = static_cast<int>(*chosen & 0xFFFFFF);
        m_colour_text = custom_colour_text(m_custom_colour);
    }
    m_current_cell = kCellCustom;
}

void CColorSel::handle_release(win::Point client) {
    m_hover_cell = -1;
    // The capture is given up before the colour chooser may open, so the strip does not hold the
    // mouse meanwhile.
    if (win::capture() == m_window) win::release_capture();
    m_released_cell = cell_at(client, cell_size());
    // m_pressed_cell keeps its value after a click, so m_pressed is needed to reject a release
    // without a press. m_pressed stays set through the chooser and the report, which keeps
    // handle_move from taking the capture again. A click on a label matches no branch below and
    // reports the unchanged text.
    if (m_pressed && m_released_cell == m_pressed_cell) {
        const int cell = m_released_cell;
        if (cell >= 0 && cell < kCellSetLabel) {
            m_current_cell = cell;
            m_colour_text = std::to_string(cell);
        } else if (cell == kCellCustom) {
            choose_custom_colour();
        } else if (cell == kCellPrevious) {
            m_custom_colour = m_previous_colour;
            m_colour_text = custom_colour_text(m_custom_colour);
            m_current_cell = kCellPrevious;
        }
        win::invalidate(m_window);
        send_report();
    }
    m_pressed = false;
}

void CColorSel::send_report() {
    // The report lives on the stack, so the receiver may use the pointer only while it handles the
    // message.
    ValueReport report{m_kind, m_colour_text};
    win::send(m_owner, kMsgCommand, kCommandValueReport, win::pointer_param(&report));
}

win::Result CColorSel::procedure(win::Window window, win::MessageId id, win::Param first, win::Param second) {
    switch (id) {
    case win::msg::paint:
        if (auto* canvas = win::param_pointer<gfx::Canvas>(first)) paint(*canvas);
        return 0;
    // A nonzero result says the background is dealt with; paint covers the whole client area
    // itself.
    case win::msg::erase: return 1;
    case win::msg::size:
        // The cell size follows the height, so the old hover cell may no longer lie under the
        // mouse.
        m_hover_cell = -1;
        win::invalidate(window);
        return 0;
    case win::msg::mouse_move: handle_move(win::unpack_point(second)); return 0;
    case win::msg::left_press: handle_press(win::unpack_point(second)); return 0;
    case win::msg::left_release: handle_release(win::unpack_point(second)); return 0;
    default: return win::default_procedure(window, id, first, second);
    }
}

}  // namespace controls
