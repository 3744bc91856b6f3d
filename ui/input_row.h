// InputRow: the row near the bottom of the window where the user types a
// name or a search text: a label, a one-line editor and its OK and NO
// buttons, opened for one purpose at a time. While it is open no context
// menu opens.
#pragma once

#include <memory>
#include <string_view>

#include "platform/win/types.h"

namespace controls {
class CTButton;
class CHoldEditBox;
class CD4Button;
struct SkinRef;
}  // namespace controls

namespace ui {

class InputRow {
public:
    explicit InputRow(const controls::SkinRef& skin);
    ~InputRow();
    InputRow(const InputRow&) = delete;
    InputRow& operator=(const InputRow&) = delete;

    // The label's and the buttons' windows, then (later, after the
    // attribute bar's editors) the editor's window.
    void create_button_windows(platform::win::Window parent);
    void create_edit_window(platform::win::Window parent);

    bool is_open() const { return m_input_bar_sw == 1; }
    int sw() const { return m_input_bar_sw; }
    int purpose() const { return m_input_purpose; }
    // Opens the row for `purpose` with `text` in the editor (not yet shown:
    // the next draw places it).
    void open(std::string_view text, int purpose);
    // Keyboard input goes to the editor, its whole text selected.
    void focus_editor() const;
    // Places and shows the row's windows when it is open, in a client area
    // `client_height` high; nothing while a paint is served.
    void draw(int client_height, bool painting) const;
    // Hides the four windows and closes the row.
    void close();

    // The controls, for the tools that look at the window.
    const controls::CTButton& label() const { return *m_input_label; }
    const controls::CHoldEditBox& edit_box() const { return *m_input_edit_box; }
    const controls::CD4Button& ok_button() const { return *m_input_ok_button; }
    const controls::CD4Button& no_button() const { return *m_input_no_button; }

private:
    void hide() const;

    int m_input_bar_sw = 0;
    int m_input_purpose = 0;
    std::unique_ptr<controls::CTButton> m_input_label;
    std::unique_ptr<controls::CHoldEditBox> m_input_edit_box;
    std::unique_ptr<controls::CD4Button> m_input_ok_button;
    std::unique_ptr<controls::CD4Button> m_input_no_button;
    // Size of the OK picture: the buttons' size.
    platform::win::Size m_ok_size;
};

}  // namespace ui
