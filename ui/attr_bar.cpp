// The attribute bar along the top edge: where the shelf is, or the editor
// of one attribute of the current item with the item's name beside it.
#include "ui/attr_bar.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "controls/color_sel.h"
#include "controls/command_ids.h"
#include "controls/hold_edit_box.h"
#include "controls/skin_ref.h"
#include "platform/text/codec.h"
#include "platform/win/window_system.h"
#include "render/image_sources.h"
#include "render/text_drawing.h"
#include "render/vmem.h"

namespace ui {

namespace win = platform::win;

namespace {

constexpr double kBarTextHeight = 12;
constexpr int kBaseLeftCut = 5;

// Where draw() puts the editor of the current column; a window of none means that nothing is being
// edited.
struct EditorPlace {
    win::Window window = win::Window::none;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The result of the load is not checked here; draw() leaves the picture out unless it is wider
// than kBaseLeftCut.
std::unique_ptr<render::CHoldVmem> base_picture(const controls::SkinRef& skin) {
    auto base = std::make_unique<render::CHoldVmem>();
    render::load_skin_image(*base, skin.exe_dir, "BMP_MENU_TOP_BASE", skin.skin);
    return base;
}

// In a narrow window the text editor ends inside the bar, so that it does
// not cover the side bar's buttons beside it; it keeps a usable width.
int text_editor_width(int wanted, int bar_width) {
    // The same 88 as the editor's left offset in draw(). For a wanted width of 480, a bar of 400
    // gives 400 - 88 - 4 = 308, and a bar of 200 gives 108, raised to 120.
    constexpr int kLeft = 88;
    constexpr int kRightGap = 4;
    constexpr int kNarrowest = 120;
    return std::max(kNarrowest, std::min(wanted, bar_width - kLeft - kRightGap));
}

}  // namespace

AttrBar::AttrBar(const controls::SkinRef& skin, int atr_bar_sw)
    : m_bar(kHeight, base_picture(skin)),
      m_attr_edit_box(std::make_unique<controls::CHoldEditBox>(controls::kMsgCommand)),
      m_name_edit_box(std::make_unique<controls::CHoldEditBox>(controls::kMsgCommand)),
      m_color_sel(std::make_unique<controls::CColorSel>()) {
    m_bar.set_sw(atr_bar_sw);
    // The selector is given the bar's own picture, so m_bar has to be built before this.
    m_color_sel->set_base_surface(m_bar.base());
}

// Defaulted here, where the control classes are complete types, as the unique_ptr members need for
// deleting them.
AttrBar::~AttrBar() = default;

// Both start above the parent's top edge, out of sight. draw() moves the attribute editor into the
// bar, but only reads the text of the name editor and paints it.
void AttrBar::create_editor_windows(win::Window parent) {
    m_attr_edit_box->create_window(parent, 10, -100, 40, -20);
    m_name_edit_box->create_window(parent, 10, -100, 40, -20);
}

void AttrBar::create_colour_window(win::Window parent, int text_colour) {
    m_color_sel->create_window(parent, {10, -100, 40, -20});
    m_color_sel->set_text_colour(text_colour);
}

void AttrBar::place(int width, int side_bar_width) { m_bar.set_rect(0, 0, width - side_bar_width, kHeight); }

// Without a text the editor keeps what it holds. The window itself is placed and shown by the next
// draw() that is not painting.
void AttrBar::begin_edit(int column, std::optional<std::string_view> text) {
    m_attr_edit_column = column;
    if (text) m_attr_edit_box->set_text(*text);
}

// The column also serves as the selector's kind; draw() shows the selector for columns 1 to 3.
void AttrBar::begin_colour_edit(int column, int swatch_style, std::string_view colour_text) {
    m_attr_edit_column = column;
    m_color_sel->set_kind(column);
    m_color_sel->set_swatch_style(swatch_style);
    m_color_sel->set_value(colour_text);
}

void AttrBar::set_name_display(std::string label, std::string_view name) {
    m_name_label = std::move(label);
    m_name_edit_box->set_text(name);
}

std::string_view AttrBar::name_text() const { return m_name_edit_box->text(); }

// Only the state is cleared here; the editor windows are hidden by the next draw() that is not
// painting.
void AttrBar::end_edit() {
    m_attr_edit_column = kNoEditColumn;
    m_attr_edit_box->set_text(std::string_view());
    m_name_edit_box->set_text(std::string_view());
    m_name_label.clear();
}

void AttrBar::focus_editor() const { win::set_focus(m_attr_edit_box->window()); }

void AttrBar::select_editor_text() const { m_attr_edit_box->select_all(); }

void AttrBar::hide_name_editor() const { win::show_window(m_name_edit_box->window(), win::Visibility::hidden); }

// The order of the names is the attribute numbering, starting at 0, so 3 gives "担当". Numbers
// outside the table give "不明".
std::string AttrBar::attribute_name(int attribute) {
    static constexpr const char* kNames[] = {"フォルダー", "タイトル", "メモ",     "担当",    "開始日",
                                             "終了日",     "コード",   "表サイズ", "深サイズ"};
    if (attribute < 0 || attribute >= static_cast<int>(std::size(kNames))) {
        return platform::text::to_cp932("不明");
    }
    return platform::text::to_cp932(kNames[attribute]);
}

void AttrBar::draw(platform::gfx::Canvas& dc, const AttrBarView& view) {
    const shelf::CHoldTana& tana = *view.shelf;
    // Windows are hidden, moved and shown only outside painting. Hiding comes before the test for
    // a shown bar, so a bar switched off leaves no editor behind.
    if (!view.painting) {
        win::show_window(m_attr_edit_box->window(), win::Visibility::hidden);
        win::show_window(m_color_sel->window(), win::Visibility::hidden);
    }
    if (!m_bar.shown()) return;

    const double* rect = m_bar.rect();
    const int x = static_cast<int>(rect[0]);
    const int y = static_cast<int>(rect[1]);
    const int w = static_cast<int>(rect[2]);
    const int h = static_cast<int>(rect[3]);

    EditorPlace editor;
    // Columns 1 to 3 use the colour selector, 4 the wide text editor and 5 the narrow one. Any
    // other column leaves the window at none. The text editor's mode is set here, ahead of the
    // label choice below that reads it.
    if (m_attr_edit_column >= 1 && m_attr_edit_column <= 3) {
        editor = {m_color_sel->window(), x + 5, y, 20 * h, h};
    } else if (m_attr_edit_column == 4) {
        m_attr_edit_box->set_mode(4);
        editor = {m_attr_edit_box->window(), x + 88, y + 4, text_editor_width(480, w), 24};
    } else if (m_attr_edit_column == 5) {
        m_attr_edit_box->set_mode(5);
        editor = {m_attr_edit_box->window(), x + 88, y + 4, text_editor_width(240, w), 24};
    }
    const bool editing = editor.window != win::Window::none;
    if (editing && !view.painting) {
        // The rectangle takes edges, not sizes, hence the sums.
        win::move_window(editor.window, {editor.x, editor.y, editor.x + editor.width, editor.y + editor.height});
        win::show_window(editor.window, win::Visibility::shown);
    }

    // The leftmost kBaseLeftCut pixels of the picture are skipped and the rest is stretched over
    // the bar; a picture no wider than that would leave nothing to draw.
    if (m_bar.base() && m_bar.base()->width() > kBaseLeftCut) {
        const render::CHoldVmem& base = *m_bar.base();
        dc.draw_surface(base.surface(),
                        platform::gfx::Rect{kBaseLeftCut, 0, base.width() - kBaseLeftCut, base.height()},
                        platform::gfx::RectF(x, y, w, h), platform::gfx::Sampling::smooth);
    }

    const int colour = tana.appearance().m_top_menu_text_color;
    const double text_y = std::floor(y + 10 + 0.5);
    std::string left_text;
    if (editing) {
        // The choices are read only during an edit, so view.choices must be set then, while
        // view.shelf is needed on every call.
        const TextChoices& choices = *view.choices;
        left_text =
            attribute_name(m_attr_edit_box->mode() == 5 ? choices.lower_attribute() : choices.spine_attribute());
    } else if (tana.list_folder() != tana.folder()) {
        left_text = platform::text::to_cp932("モニター先　") + tana.list_folder();
    } else {
        left_text = platform::text::to_cp932("ここは　") + tana.list_folder();
    }
    const int mode = m_attr_edit_box->mode();
    if (mode == 4 || mode == 5) {
        render::draw_text(dc, left_text, render::kGothicFace, view.gdiout, 12, text_y, kBarTextHeight, colour);
    }

    // Label and name follow the editor's right end. For column 5 in a wide bar at x 0, that is 88
    // + 240 = 328, so the label starts at 360 and the name at 432. Without an edit they would
    // start beyond the bar, but end_edit() has emptied both.
    const int right_edge = editing ? editor.x + editor.width : x + w;
    render::draw_text(dc, m_name_label, render::kGothicFace, view.gdiout, right_edge + 32, text_y, kBarTextHeight,
                      colour);
    render::draw_text(dc, m_name_edit_box->text(), render::kGothicFace, view.gdiout, right_edge + 104, text_y,
                      kBarTextHeight, colour);
}

}  // namespace ui
