// InputRow: the row near the bottom of the window where the user types a
// name or a search text: a label, a one-line editor and its OK and NO
// buttons, opened for one purpose at a time. While it is open no context
// menu opens.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/win/types.h"
#include "ui/shelf_input.h"

namespace controls {
class CTButton;
class CHoldEditBox;
class CD4Button;
struct SkinRef;
}  // namespace controls

namespace ui {

// What the row's OK does (InputRow::purpose).
inline constexpr int kPurposeNone = 0;
inline constexpr int kPurposeTierName = 1;
inline constexpr int kPurposeNewFolder = 2;
inline constexpr int kPurposeNewMonitor = 3;
inline constexpr int kPurposeTakeFiles = 4;
inline constexpr int kPurposeSearch = 5;
inline constexpr int kPurposeAlarm = 6;

// The row uses at most this many bytes of what was typed.
inline constexpr std::size_t kInputTextLimit = 255;

// Where the command that opened the row pointed: the tier and the world
// point of the menu point, and the item it was asked for. The item is
// known by its guid as well, because items change places while the row
// waits.
struct InputRowPlace {
    int tier = 0;
    WorldPoint world;
    int target = -97;
    std::string target_guid;
};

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
    void open(std::string_view text, int purpose, InputRowPlace place = {});
    const InputRowPlace& place() const { return m_place; }
    // The editor's text as it stands, cut to kInputTextLimit bytes.
    std::string typed_text() const;
    // Enter in the editor: it reports its text to the owner (message wind_msg::input_row,
    // kCommandValueReport).
    void press_enter() const;

    // The folder a new monitor folder will show (trailing '/'), and whether
    // it copies the whole tree; set before the row opens for it.
    void set_monitor_target(std::string target, bool full);
    const std::string& monitor_target() const { return m_monitor_target; }
    bool monitor_full() const { return m_monitor_full != 0; }
    // Keyboard input goes to the editor, with its whole text selected or
    // the caret left where it is.
    enum class Selection { whole_text, none };
    void focus_editor(Selection selection = Selection::whole_text) const;
    // Places and shows the row's windows when it is open, in a client area
    // `client_height` high; nothing while a paint is served.
    void draw(int client_height, bool painting) const;
    // Hides the four windows and closes the row (purpose kPurposeNone).
    void close();

    // The controls, for the tools that look at the window.
    const controls::CTButton& label() const { return *m_input_label; }
    const controls::CHoldEditBox& edit_box() const { return *m_input_edit_box; }
    const controls::CD4Button& ok_button() const { return *m_input_ok_button; }
    const controls::CD4Button& no_button() const { return *m_input_no_button; }

private:
    void hide() const;

    int m_input_bar_sw = 0;
    int m_input_purpose = kPurposeNone;
    InputRowPlace m_place;
    std::string m_monitor_target;
    int m_monitor_full = 0;
    std::unique_ptr<controls::CTButton> m_input_label;
    std::unique_ptr<controls::CHoldEditBox> m_input_edit_box;
    std::unique_ptr<controls::CD4Button> m_input_ok_button;
    std::unique_ptr<controls::CD4Button> m_input_no_button;
    // Size of the OK picture: the buttons' size.
    platform::win::Size m_ok_size;
};

}  // namespace ui
