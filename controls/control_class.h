// The window class of a control: one procedure per class that finds the
// object through a window property and hands it every message; without the
// property (during creation, after the object let go) the default
// procedure runs.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/window_system.h"

namespace controls {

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

// Lets go of a control's window: the property first, so no late message
// reaches a half-destroyed object, then the capture, then the window.
inline void destroy_control_window(platform::win::Window window, std::string_view property_name) {
    namespace win = platform::win;
    if (window == win::Window::none) return;
    win::remove_property(window, property_name);
    if (win::capture() == window) win::release_capture();
    win::destroy_window(window);
}

// Controls take every press as a press, not as half of a double click.
inline platform::win::ClassOptions control_class_options() {
    platform::win::ClassOptions options;
    options.double_clicks = platform::win::DoubleClicks::as_presses;
    return options;
}

}  // namespace controls
