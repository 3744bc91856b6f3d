// The attribute bar along the top edge: where the shelf is, or the editor
// of one attribute of the current item with the item's name beside it.
#include <cmath>

#include "controls/color_sel.h"
#include "controls/hold_edit_box.h"
#include "platform/text/codec.h"
#include "platform/win/window_drawing.h"
#include "platform/win/window_system.h"
#include "render/text_drawing.h"
#include "render/vmem.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

namespace {

constexpr double kBarTextHeight = 12;
constexpr int kBaseLeftCut = 5;

struct EditorPlace {
    win::Window window = win::Window::none;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

}  // namespace

std::string CHoldWind::attribute_name(int attribute) {
    static constexpr const char* kNames[] = {"フォルダー", "タイトル", "メモ",   "担当",    "開始日",
                                             "終了日",     "コード",   "表サイズ", "深サイズ"};
    if (attribute < 0 || attribute >= static_cast<int>(std::size(kNames))) {
        return platform::text::to_cp932("不明");
    }
    return platform::text::to_cp932(kNames[attribute]);
}

void CHoldWind::draw_atr_bar(platform::gfx::Canvas& dc) {
    if (!m_painting) {
        win::show_window(m_attr_edit_box->window(), win::Visibility::hidden);
        win::show_window(m_color_sel->window(), win::Visibility::hidden);
    }
    if (!m_atr_bar.sw) return;

    const int x = static_cast<int>(m_atr_bar.rect[0]);
    const int y = static_cast<int>(m_atr_bar.rect[1]);
    const int w = static_cast<int>(m_atr_bar.rect[2]);
    const int h = static_cast<int>(m_atr_bar.rect[3]);

    EditorPlace editor;
    if (m_attr_edit_column >= 1 && m_attr_edit_column <= 3) {
        editor = {m_color_sel->window(), x + 5, y, 20 * h, h};
    } else if (m_attr_edit_column == 4) {
        m_attr_edit_box->set_mode(4);
        editor = {m_attr_edit_box->window(), x + 88, y + 4, 480, 24};
    } else if (m_attr_edit_column == 5) {
        m_attr_edit_box->set_mode(5);
        editor = {m_attr_edit_box->window(), x + 88, y + 4, 240, 24};
    }
    const bool editing = editor.window != win::Window::none;
    if (editing && !m_painting) {
        win::move_window(editor.window,
                         {editor.x, editor.y, editor.x + editor.width, editor.y + editor.height});
        win::show_window(editor.window, win::Visibility::shown);
    }

    if (m_atr_bar.base && m_atr_bar.base->width() > kBaseLeftCut) {
        const render::CHoldVmem& base = *m_atr_bar.base;
        dc.draw_surface(base.surface(),
                        platform::gfx::Rect{kBaseLeftCut, 0, base.width() - kBaseLeftCut, base.height()},
                        platform::gfx::RectF(x, y, w, h), platform::gfx::Sampling::smooth);
    }

    const int colour = m_tana->m_appearance.m_top_menu_text_color;
    const double text_y = std::floor(y + 10 + 0.5);
    std::string left_text;
    if (editing) {
        left_text = attribute_name(m_attr_edit_box->mode() == 5 ? m_lower_attribute : m_spine_attribute);
    } else if (m_tana->m_list_folder != m_tana->m_folder) {
        left_text = platform::text::to_cp932("モニター先　") + m_tana->m_list_folder;
    } else {
        left_text = platform::text::to_cp932("ここは　") + m_tana->m_list_folder;
    }
    const int mode = m_attr_edit_box->mode();
    if (mode == 4 || mode == 5) {
        render::draw_text(dc, left_text, render::kGothicFace, m_gdiout, 12, text_y, kBarTextHeight, colour);
    }

    const int right_edge = editing ? editor.x + editor.width : x + w;
    render::draw_text(dc, m_name_label, render::kGothicFace, m_gdiout, right_edge + 32, text_y,
                      kBarTextHeight, colour);
    render::draw_text(dc, m_name_edit_box->text(), render::kGothicFace, m_gdiout, right_edge + 104,
                      text_y, kBarTextHeight, colour);
}

void CHoldWind::end_attr_edit() {
    m_attr_edit_column = -1;
    m_attr_edit_box->set_text(std::string_view());
    m_name_edit_box->set_text(std::string_view());
    m_name_label.clear();
    if (!win::is_window(m_hwnd)) return;
    win::WindowDrawing drawing(m_hwnd);
    draw_atr_bar(drawing.canvas());
}

}  // namespace ui
