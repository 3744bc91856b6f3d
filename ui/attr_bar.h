// AttrBar: the attribute bar along the top edge and its editor. It shows
// where the shelf is, or the editor of one attribute of the current item
// (a colour selector for the three colour marks, an edit box for the spine
// and the lower text) with the item's name beside it. The press logic
// chooses the attribute (begin_edit); a folder change or a click on empty
// shelf space ends the editing (end_edit).
//
// TextChoices: which attribute the items show as spine text and as lower
// text, which one the search looks in, and the chosen text kind.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/gfx/canvas.h"
#include "platform/win/types.h"
#include "shelf/shelf.h"
#include "ui/bar.h"

namespace controls {
class CHoldEditBox;
class CColorSel;
struct SkinRef;
}  // namespace controls

namespace ui {

// The values of the attribute bar's editor column.
inline constexpr int kNoEditColumn = -1;

class TextChoices {
public:
    int spine_attribute() const { return m_spine_attribute; }
    int lower_attribute() const { return m_lower_attribute; }
    int search_attribute() const { return m_search_attribute; }
    int text_kind() const { return m_text_kind; }
    const std::string& search_text() const { return m_search_text; }
    void set_search_text(std::string text) { m_search_text = std::move(text); }
    void set_spine_attribute(int attribute) { m_spine_attribute = attribute; }
    void set_lower_attribute(int attribute) { m_lower_attribute = attribute; }
    void set_search_attribute(int attribute) { m_search_attribute = attribute; }
    void set_text_kind(int kind) { m_text_kind = kind; }
    // The attribute that the chosen text kind sets.
    int chosen_attribute() const {
        return m_text_kind == 1 ? m_lower_attribute : m_text_kind == 2 ? m_search_attribute : m_spine_attribute;
    }

private:
    int m_spine_attribute = shelf::kSelectTitle;
    int m_lower_attribute = shelf::kSelectManager;
    int m_search_attribute = shelf::kSelectTitle;
    int m_text_kind = 0;
    std::string m_search_text;
};

// What the bar shows besides its own state.
struct AttrBarView {
    const shelf::CHoldTana* shelf = nullptr;
    const TextChoices* choices = nullptr;
    int gdiout = 1;
    bool painting = false;
};

class AttrBar {
public:
    static constexpr int kHeight = 32;

    // Makes the editors (their windows come with create_windows) and the
    // base picture of the skin, which the colour selector draws on.
    AttrBar(const controls::SkinRef& skin, int atr_bar_sw);
    ~AttrBar();
    AttrBar(const AttrBar&) = delete;
    AttrBar& operator=(const AttrBar&) = delete;

    // The editors' windows, out of sight until an attribute is edited.
    void create_editor_windows(platform::win::Window parent);
    void create_colour_window(platform::win::Window parent, int text_colour);

    const Bar& bar() const { return m_bar; }
    bool shown() const { return m_bar.shown(); }
    // The attribute bar button was clicked: the bar takes its state.
    void set_sw(int sw) { m_bar.set_sw(sw); }
    // Along the top edge of a client area `width` wide, left of the side bar.
    void place(int width, int side_bar_width);

    // The attribute being edited (kColumn... of ui/shelf_input.h), or
    // kNoEditColumn.
    int edit_column() const { return m_attr_edit_column; }
    // Edits `column`; the text editor starts with `text` when one is given.
    void begin_edit(int column, std::optional<std::string_view> text);
    // Edits colour mark `column` (1 to 3) in the colour selector, drawn in
    // `swatch_style` and starting at `colour_text`.
    void begin_colour_edit(int column, int swatch_style, std::string_view colour_text);
    // The label and name drawn beside the editor (CP932).
    void set_name_display(std::string label, std::string_view name);
    // Edits nothing; the editors' texts and the name are cleared.
    void end_edit();

    void draw(platform::gfx::Canvas& dc, const AttrBarView& view);
    // Keyboard input goes to the attribute editor.
    void focus_editor() const;
    // The whole text of the attribute editor is selected, so that typing
    // replaces it.
    void select_editor_text() const;
    // The name editor's window is never shown.
    void hide_name_editor() const;

    // The attribute's name in the bar ("タイトル"...; "不明" otherwise), CP932.
    static std::string attribute_name(int attribute);

    // The editors, for the tools that look at the window.
    const controls::CHoldEditBox& attr_edit_box() const { return *m_attr_edit_box; }
    const controls::CColorSel& color_sel() const { return *m_color_sel; }
    const std::string& name_label() const { return m_name_label; }
    std::string_view name_text() const;

private:
    Bar m_bar;
    int m_attr_edit_column = kNoEditColumn;
    std::unique_ptr<controls::CHoldEditBox> m_attr_edit_box;
    std::unique_ptr<controls::CHoldEditBox> m_name_edit_box;
    std::unique_ptr<controls::CColorSel> m_color_sel;
    // Label of the name shown beside the attribute editor.
    std::string m_name_label;
};

}  // namespace ui
