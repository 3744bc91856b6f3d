/*
 * Wraps the platform edit control in a host child window and ties the two together through
 * messages. The host keeps the control stretched over its client area, hands on the keyboard focus
 * and listens for Enter. Text goes down through set_text and comes back in report_text, which
 * refreshes the stored copy before telling the owner. Text typed since the last report is
 * therefore missing from text().
 */
#include "controls/hold_edit_box.h"

#include "controls/command_ids.h"
#include "controls/control_class.h"
#include "controls/text_cut.h"
#include "controls/value_report.h"
#include "platform/win/messages.h"
#include "platform/win/window_system.h"

namespace controls {

namespace win = platform::win;

namespace {

constexpr std::string_view kClassName = "CHoldEditBox Class";
constexpr std::string_view kPropertyName = "CHoldEditBoxEditBox";

}  // namespace

CHoldEditBox::CHoldEditBox(int message) : m_message(message) {}

CHoldEditBox::~CHoldEditBox() {
    if (m_window == win::Window::none) return;
    // The window must stop carrying a pointer to this object before either goes away.
    win::remove_property(m_window, kPropertyName);
    win::destroy_window(m_window);
}

bool CHoldEditBox::create_window(win::Window owner, int left, int top, int right, int bottom) {
    if (m_window != win::Window::none) return true;
    if (!register_control_class<CHoldEditBox>(kClassName, kPropertyName)) return false;
    m_window = win::create_window(kClassName, "btneditbox", win::Style::child, {left, top, right, bottom}, owner);
    if (m_window == win::Window::none) return false;
    m_edit = win::create_window(win::edit_class, "btneditbox", win::Style::child | win::Style::visible,
                                {0, 0, right - left, bottom - top}, m_window);
    // Undoing the host and clearing its handle lets a later call try again. With the handle left
    // set, the check at the top would return true without an editor.
    if (m_edit == win::Window::none) {
        win::destroy_window(m_window);
        m_window = win::Window::none;
        return false;
    }
    m_owner = owner;
    win::set_property(m_window, kPropertyName, this);
    return true;
}

void CHoldEditBox::set_text(std::optional<std::string_view> text) {
    m_text = text ? cut_text(*text, kEditTextLimit) : std::string();
    if (m_edit != win::Window::none) win::edit_set_text(m_edit, m_text);
}

void CHoldEditBox::select_all() {
    if (m_edit != win::Window::none) win::edit_select_all(m_edit);
}

void CHoldEditBox::focus() {
    if (m_edit != win::Window::none) win::set_focus(m_edit);
}

void CHoldEditBox::report_text() {
    // The read limit counts the terminating zero of the original buffer.
    m_text = cut_text(win::edit_text(m_edit), static_cast<std::size_t>(m_read_limit - 1));
    // The report is a local, so the pointer sent to the owner is good only during this call.
    ValueReport report{m_mode, m_text};
    win::send(m_owner, static_cast<win::MessageId>(m_message), kCommandValueReport, win::pointer_param(&report));
}

win::Result CHoldEditBox::procedure(win::Window window, win::MessageId id, win::Param first, win::Param second) {
    switch (id) {
    case win::msg::edit_enter:
        if (win::param_window(first) == m_edit) report_text();
        return 0;
    case win::msg::size: {
        // The editor's rectangle is relative to the host, hence the origin 0, 0 wherever the owner
        // moves the host.
        const win::Size size = win::unpack_size(second);
        if (m_edit != win::Window::none) win::move_window(m_edit, {0, 0, size.width, size.height});
        return 0;
    }
    case win::msg::focus_gained: focus(); return 0;
    default: return win::default_procedure(window, id, first, second);
    }
}

}  // namespace controls
