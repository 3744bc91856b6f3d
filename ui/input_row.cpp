// The input row near the bottom of the window: a label, a one-line editor
// and its OK and NO buttons, opened for one purpose (a name, a search...).
#include "controls/d4_button.h"
#include "controls/hold_edit_box.h"
#include "controls/t_button.h"
#include "platform/win/window_system.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

namespace {

constexpr int kRowLeft = 60;
constexpr int kRowFromBottom = 60;
constexpr int kLabelAbove = 24;
constexpr int kEditWidth = 480;
constexpr int kEditHeight = 24;
constexpr int kButtonGap = 32;

}  // namespace

void CHoldWind::open_input_row(std::string_view text, int purpose, platform::gfx::Canvas& dc) {
    m_input_bar_sw = 1;
    m_input_purpose = purpose;
    m_input_edit_box->set_mode(purpose);
    m_input_edit_box->set_text(text);
    m_input_edit_box->set_allow_ok(1);
    redraw_all(dc);
    m_input_edit_box->focus();
    m_input_edit_box->select_all();
}

void CHoldWind::draw_input_row(platform::gfx::Canvas&) {
    if (m_painting) return;
    const win::Window label = m_input_label->window();
    const win::Window edit = m_input_edit_box->window();
    const win::Window ok = m_input_ok_button->window();
    const win::Window no = m_input_no_button->window();
    for (win::Window w : {label, edit, ok, no}) win::show_window(w, win::Visibility::hidden);
    if (m_input_bar_sw != 1) return;

    const int h = win::client_rect(m_hwnd).height();
    const int ex = kRowLeft;
    const int ey = h - kRowFromBottom;
    const win::Rect label_rect = win::window_rect(label);
    win::move_window(label, {ex, ey - kLabelAbove, ex + label_rect.width(), ey - kLabelAbove + label_rect.height()});
    win::move_window(edit, {ex, ey, ex + kEditWidth, ey + kEditHeight});
    const int bw = m_ok_size.width;
    const int bh = m_ok_size.height;
    win::move_window(ok, {ex, ey + kEditHeight, ex + bw, ey + kEditHeight + bh});
    win::move_window(no, {ex + bw + kButtonGap, ey + kEditHeight, ex + 2 * bw + kButtonGap, ey + kEditHeight + bh});
    win::show_window(label, win::Visibility::shown);
    win::show_window(edit, win::Visibility::shown);
    win::show_window(no, win::Visibility::shown);
    if (m_input_edit_box->allow_ok()) win::show_window(ok, win::Visibility::shown);
}

void CHoldWind::close_input_row() {
    for (win::Window w : {m_input_label->window(), m_input_edit_box->window(), m_input_ok_button->window(),
                          m_input_no_button->window()}) {
        win::show_window(w, win::Visibility::hidden);
    }
    m_input_bar_sw = 0;
}

}  // namespace ui
