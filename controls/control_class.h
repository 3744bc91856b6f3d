// The window class of a control: one procedure per class that finds the
// object through a window property and hands it every message; without the
// property (during creation, after the object let go) the default
// procedure runs.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/window_system.h"

namespace controls {

// Controls take every press as a press, not as half of a double click.
inline platform::win::ClassOptions control_class_options() {
    platform::win::ClassOptions options;
    options.double_clicks = platform::win::DoubleClicks::as_presses;
    return options;
}

template <typename Control>
bool register_control_class(std::string_view class_name, std::string_view property_name,
                            platform::win::ClassOptions options = {}) {
    namespace win = platform::win;
    if (win::is_class_registered(class_name)) return true;
    std::string property(property_name);
    return win::register_class(
        class_name,
        [property](win::Window window, win::MessageId id, win::Param first, win::Param second) -> win::Result {
            if (auto* control = static_cast<Control*>(win::property(window, property)))
                return control->procedure(window, id, first, second);
            return win::default_procedure(window, id, first, second);
        },
        options);
}

// Makes a control's child window on first use: registers the class, creates
// the window (visible, off the owner's client area until the owner moves it)
// and attaches the control. none when the class or the window cannot be made.
template <typename Control>
platform::win::Window create_control_window(Control* control, std::string_view class_name,
                                            std::string_view property_name, std::string_view text,
                                            platform::win::Window owner,
                                            const platform::win::Rect& rect = {0, -100, 64, -36}) {
    namespace win = platform::win;
    if (!register_control_class<Control>(class_name, property_name, control_class_options())) return win::Window::none;
    const win::Window window =
        win::create_window(class_name, text, win::Style::child | win::Style::visible, rect, owner);
    if (window != win::Window::none) win::set_property(window, property_name, control);
    return window;
}

// Lets go of a control's window: the property first, so no late message
// reaches a half-destroyed object, then the capture, then the window.
inline void destroy_control_window(platform::win::Window window, std::string_view property_name) {
    namespace win = platform::win;
    if (window == win::Window::none) return;
    win::remove_property(window, property_name);
    if (win::capture() == window) win::release_capture();
    win::destroy_window(window);
}

}  // namespace controls
