// The input row near the bottom of the window: a label, a one-line editor
// and its OK and NO buttons, opened for one purpose (a name, a search...).
#include "ui/input_row.h"

#include <array>
#include <string>
#include <utility>

#include "controls/command_ids.h"
#include "controls/d4_button.h"
#include "controls/hold_edit_box.h"
#include "controls/skin_ref.h"
#include "controls/t_button.h"
#include "controls/text_cut.h"
#include "platform/text/codec.h"
#include "platform/win/window_system.h"
#include "render/image_sources.h"
#include "render/vmem.h"

namespace ui {

namespace win = platform::win;

namespace {

// Places and sizes in the client area, in the units of the window rectangles. The row hangs from
// the bottom edge, so draw needs only the client height to lay it out.
constexpr int kRowLeft = 60;
constexpr int kRowFromBottom = 60;
constexpr int kLabelAbove = 24;
constexpr int kEditWidth = 480;
constexpr int kEditHeight = 24;
constexpr int kButtonGap = 32;

}  // namespace

// Makes the four controls but none of their windows. create_button_windows and create_edit_window
// have to run before draw, hide or typed_text, which all work on those windows.
InputRow::InputRow(const controls::SkinRef& skin)
    : m_input_edit_box(std::make_unique<controls::CHoldEditBox>(controls::kMsgInputRow)) {
    m_input_label = std::make_unique<controls::CTButton>(skin);
    m_input_ok_button = std::make_unique<controls::CD4Button>(controls::kMsgInputRowOk, skin, "BMP_MENU_OK_YES_UP",
                                                              "BMP_MENU_OK_YES_DOWN",
                                                              std::array<std::string, 4>{"BMP_MENU_OK_B", "", "", ""},
                                                              std::array<int, 4>{controls::kCommandInputOk, 0, 0, 0});
    // NO shares the message kMsgInputRow with the editor, and its command kCommandInputNo tells
    // the two apart. OK has a message of its own.
    m_input_no_button =
        std::make_unique<controls::CD4Button>(controls::kMsgInputRow, skin, "BMP_MENU_OK_NO_UP", "BMP_MENU_OK_NO_DOWN",
                                              std::array<std::string, 4>{"BMP_MENU_OK_B", "", "", ""},
                                              std::array<int, 4>{controls::kCommandInputNo, 0, 0, 0});

    // The picture is loaded only to be measured and is freed when the constructor ends. Both
    // buttons are laid out with its size.
    render::CHoldVmem ok_picture;
    render::load_skin_image(ok_picture, skin.exe_dir, "BMP_MENU_OK_YES_UP", skin.skin);
    m_ok_size = {ok_picture.width(), ok_picture.height()};
    m_input_label->set_text(platform::text::to_cp932("こんな感じ"));
}

// Defaulted here and not in the header, where the control classes are only declared: unique_ptr
// needs the complete types to delete them.
InputRow::~InputRow() = default;

void InputRow::create_button_windows(win::Window parent) {
    m_input_label->create_window(parent);
    // Parked above the client area until draw places it. The height given here lasts, because draw
    // reads it back from the window; the width of 32 is replaced by the text's own.
    win::move_window(m_input_label->window(), {0, -100, 32, -100 + m_ok_size.height});
    m_input_ok_button->create_window(parent);
    m_input_no_button->create_window(parent);
}

void InputRow::create_edit_window(win::Window parent) { m_input_edit_box->create_window(parent, 10, -100, 40, -20); }

void InputRow::open(std::string_view text, int purpose, InputRowPlace place) {
    // Only the state and the editor's contents change here. Opening an open row simply replaces
    // its purpose, place and text.
    m_input_bar_sw = 1;
    m_input_purpose = purpose;
    m_place = std::move(place);
    m_input_edit_box->set_mode(purpose);
    m_input_edit_box->set_text(text);
    // Set again at each opening, since draw shows the OK button only while this is on.
    m_input_edit_box->set_allow_ok(1);
}

std::string InputRow::typed_text() const {
    // Reads the window itself, so what the user has typed since open is included.
    return controls::cut_text(win::edit_text(m_input_edit_box->edit_window()), kInputTextLimit);
}

void InputRow::press_enter() const { m_input_edit_box->report_text(); }

void InputRow::set_monitor_target(std::string target, bool full) {
    m_monitor_target = std::move(target);
    m_monitor_full = full ? 1 : 0;
}

void InputRow::focus_editor(Selection selection) const {
    m_input_edit_box->focus();
    if (selection == Selection::whole_text) m_input_edit_box->select_all();
}

void InputRow::hide() const {
    for (win::Window w : {m_input_label->window(), m_input_edit_box->window(), m_input_ok_button->window(),
                          m_input_no_button->window()}) {
        win::show_window(w, win::Visibility::hidden);
    }
}

void InputRow::draw(int client_height, bool painting) const {
    // During a paint the windows are not even hidden: they stay as the last full draw left them.
    if (painting) return;
    // Hiding comes first in both cases: a closed row disappears, and an open one starts with OK
    // hidden, which matters when allow_ok is off.
    hide();
    if (m_input_bar_sw != 1) return;

    const win::Window label = m_input_label->window();
    const win::Window edit = m_input_edit_box->window();
    const win::Window ok = m_input_ok_button->window();
    const win::Window no = m_input_no_button->window();
    const int ex = kRowLeft;
    // With a client height of 600, ey is 540: the label starts at 516, the editor takes 540 to 564
    // and the buttons start at 564.
    const int ey = client_height - kRowFromBottom;
    // The label's own size: its height, and the width its text takes at it.
    const int label_height = win::window_rect(label).height();
    const int label_width = m_input_label->width_for_height(label_height);
    win::move_window(label, {ex, ey - kLabelAbove, ex + label_width, ey - kLabelAbove + label_height});
    win::move_window(edit, {ex, ey, ex + kEditWidth, ey + kEditHeight});
    const int bw = m_ok_size.width;
    const int bh = m_ok_size.height;
    win::move_window(ok, {ex, ey + kEditHeight, ex + bw, ey + kEditHeight + bh});
    // With a picture 48 wide, OK spans 60 to 108 and NO 140 to 188.
    win::move_window(no, {ex + bw + kButtonGap, ey + kEditHeight, ex + 2 * bw + kButtonGap, ey + kEditHeight + bh});
    win::show_window(label, win::Visibility::shown);
    win::show_window(edit, win::Visibility::shown);
    win::show_window(no, win::Visibility::shown);
    if (m_input_edit_box->allow_ok()) win::show_window(ok, win::Visibility::shown);
}

void InputRow::close() {
    hide();
    m_input_bar_sw = 0;
    // The place and the monitor target keep their old values; the next open replaces the place,
    // and set_monitor_target the other.
    m_input_purpose = kPurposeNone;
}

}  // namespace ui
