// CHoldEditBox: a one-line editor on the platform's edit control. Enter
// sends the owner (kCommandValueReport, ValueReport*) with the mode and the
// text, at most kEditReadLimit - 1 bytes, never half a double-byte
// character. Typing alone reports nothing.
//
// The editor sits in a host window of its own that it fills; the owner
// moves, shows and hides window() and focuses with focus().
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/win/types.h"

namespace controls {

inline constexpr int kEditReadLimit = 512;
inline constexpr std::size_t kEditTextLimit = 2047;

class CHoldEditBox {
public:
    // message: sent to the owner with each report (kMsgCommand, kMsgInputRow).
    explicit CHoldEditBox(int message);
    virtual ~CHoldEditBox();  // destroys the window
    CHoldEditBox(const CHoldEditBox&) = delete;
    CHoldEditBox& operator=(const CHoldEditBox&) = delete;

    // A hidden child of the owner at the rectangle (owner client pixels);
    // once only. False when the windows could not be made.
    bool create_window(platform::win::Window owner, int left, int top, int right, int bottom);
    platform::win::Window window() const { return m_window; }
    platform::win::Window edit_window() const { return m_edit; }

    // Sets the text (none: empty) in the buffer and the control.
    void set_text(std::optional<std::string_view> text);
    // The last text set or reported.
    const std::string& text() const { return m_text; }
    void select_all();
    void focus();

    int mode() const { return m_mode; }
    void set_mode(int mode) { m_mode = mode; }
    int allow_ok() const { return m_allow_ok; }
    void set_allow_ok(int allow) { m_allow_ok = allow ? 1 : 0; }
    int message() const { return m_message; }
    int read_limit() const { return m_read_limit; }

    // Reads the control's text (cut to the read limit) and reports it, as
    // Enter does.
    void report_text();

    virtual platform::win::Result procedure(platform::win::Window window, platform::win::MessageId id,
                                            platform::win::Param first, platform::win::Param second);

private:
    int m_mode = 4;
    int m_allow_ok = 1;
    std::string m_text = "This is a edit-box. Thankyou!";
    int m_read_limit = kEditReadLimit;
    int m_message;
    platform::win::Window m_owner = platform::win::Window::none;
    platform::win::Window m_window = platform::win::Window::none;
    platform::win::Window m_edit = platform::win::Window::none;
};

}  // namespace controls
