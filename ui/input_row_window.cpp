// The main window's side of the input row: its OK and NO, and the count a
// search leaves on the shelf.
#include <cstdio>
#include <string>

#include "controls/command_ids.h"
#include "controls/text_cut.h"
#include "controls/value_report.h"
#include "platform/win/window_drawing.h"
#include "platform/win/window_system.h"
#include "render/text_drawing.h"
#include "ui/commands/command_handlers.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

namespace {

constexpr int kCountColour = 16777215;  // white
constexpr std::string_view kCountFace = "arial";
constexpr double kCountHeight = 42;
constexpr int kCountX = 0;
constexpr int kCountY = 32;

}  // namespace

void CHoldWind::handle_input_row(win::Param first, win::Param second) {
    // The editor also reports Enter while the row is closed; nothing waits
    // for it then.
    if (!m_input_row->is_open()) return;
    switch (static_cast<int>(first)) {
    case controls::kCommandValueReport: {
        const auto* report = win::param_pointer<const controls::ValueReport>(second);
        const std::string text = report ? controls::cut_text(report->text, kInputTextLimit) : m_input_row->typed_text();
        commands::input_row_ok(*this, text);
        return;
    }
    case controls::kCommandInputOk: commands::input_row_ok(*this, m_input_row->typed_text()); return;
    case controls::kCommandInputNo:
        close_input_row();
        redraw_all();
        return;
    default: return;
    }
}

void CHoldWind::draw_search_count(int count) {
    if (!win::is_window(m_hwnd)) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    win::WindowDrawing drawing(m_hwnd);
    render::draw_text(drawing.canvas(), text, kCountFace, m_gdiout, kCountX, kCountY, kCountHeight, kCountColour);
    win::present_now(m_hwnd);
}

}  // namespace ui
