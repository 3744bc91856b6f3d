// The side bar along the right edge: the two bar buttons, the pan and zoom
// pads, the icon button, the attribute choice groups and the settings entry
// over the side bar's base picture.
#include "controls/d4_button.h"
#include "controls/p_button.h"
#include "controls/r_button.h"
#include "platform/win/window_system.h"
#include "render/vmem.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

namespace {

constexpr int kButton = 32;
constexpr int kPad = 64;
constexpr int kGroupGap = 16;

void place(win::Window window, int x, int y, int width, int height) {
    win::move_window(window, {x, y, x + width, y + height});
}

void show_by_state(win::Window window, int show_state) {
    win::show_window(window, show_state == kShown ? win::Visibility::shown : win::Visibility::hidden);
}

int group_height(const controls::CRButton& group) {
    return group.entry_picture_height() * group.entry_count();
}

}  // namespace

void CHoldWind::draw_side_bar(platform::gfx::Canvas& dc) {
    const int x = static_cast<int>(m_side_bar.rect[0]);
    const int y = static_cast<int>(m_side_bar.rect[1]);
    const int bottom = static_cast<int>(m_side_bar.rect[1] + m_side_bar.rect[3]);

    if (!m_painting) {
        place(m_atr_bar_button->window(), x + 3, y, kButton, kButton);
        place(m_side_bar_button->window(), x + 35, y, kButton, kButton);
        win::show_window(m_atr_bar_button->window(), win::Visibility::shown);
        win::show_window(m_side_bar_button->window(), win::Visibility::shown);
    }
    if (!m_side_bar.sw) {
        if (m_painting) return;
        for (win::Window w : {m_pan_button->window(), m_zoom_button->window(), m_disp_icon_button->window(),
                              m_title_radio->window(), m_s_title_radio->window(),
                              m_text_kind_radio->window(), m_setting_radio->window()}) {
            win::show_window(w, win::Visibility::hidden);
        }
        return;
    }

    if (!m_painting) {
        int top = y + kButton;
        if (m_pan_button->show_state() == kShown) {
            place(m_pan_button->window(), x + 3, top, kPad, kPad);
            top += kPad;
        }
        if (m_zoom_button->show_state() == kShown) {
            place(m_zoom_button->window(), x + 3, top, kPad, kPad);
            top += kPad;
        }
        if (m_disp_icon_button->show_state() == kShown) {
            place(m_disp_icon_button->window(), x + 3, top, kPad, kButton);
            top += kButton;
        }
        int text_kind_state = kHidden;
        int title_state = kHidden;
        int short_title_state = kHidden;
        if (m_rd_title_button_all_show == 1) {
            title_state = m_title_radio->show_state();
            short_title_state = m_s_title_radio->show_state();
            if (title_state == kShown) {
                top += kGroupGap;
                place(m_title_radio->window(), x + 3, top, kPad, group_height(*m_title_radio));
                top += group_height(*m_title_radio);
            }
            if (short_title_state == kShown) {
                top += kGroupGap;
                place(m_s_title_radio->window(), x + 3, top, kPad, group_height(*m_s_title_radio));
                top += group_height(*m_s_title_radio);
            }
            if (title_state == kShown || short_title_state == kShown) {
                top += kGroupGap;
                place(m_text_kind_radio->window(), x + 3, top, kPad, group_height(*m_text_kind_radio));
                text_kind_state = kShown;
            }
        }
        const int setting_height = group_height(*m_setting_radio);
        place(m_setting_radio->window(), x + 3, bottom - setting_height, kPad, setting_height);

        show_by_state(m_pan_button->window(), m_pan_button->show_state());
        show_by_state(m_zoom_button->window(), m_zoom_button->show_state());
        show_by_state(m_disp_icon_button->window(), m_disp_icon_button->show_state());
        show_by_state(m_title_radio->window(), title_state);
        show_by_state(m_s_title_radio->window(), short_title_state);
        show_by_state(m_text_kind_radio->window(), text_kind_state);
        show_by_state(m_setting_radio->window(), kShown);
    }

    if (m_side_bar.base && m_side_bar.base->width() > 0) {
        dc.draw_surface(m_side_bar.base->surface(),
                        platform::gfx::RectF(m_side_bar.rect[0], m_side_bar.rect[1], m_side_bar.rect[2],
                                             m_side_bar.rect[3]),
                        platform::gfx::Sampling::smooth);
    }
}

}  // namespace ui
