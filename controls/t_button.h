// CTButton: a text label. It sizes its width from the text and its height
// and ignores the mouse.
#pragma once

#include <string>
#include <string_view>

#include "controls/skin_ref.h"
#include "platform/win/types.h"

namespace controls {

inline constexpr std::size_t kLabelTextLimit = 1023;

class CTButton {
public:
    explicit CTButton(const SkinRef& skin);
    virtual ~CTButton();
    CTButton(const CTButton&) = delete;
    CTButton& operator=(const CTButton&) = delete;

    bool create_window(platform::win::Window owner);
    platform::win::Window window() const { return m_window; }

    const std::string& text() const { return m_text; }
    void set_text(std::string_view text);  // cut to 1023 bytes on a character boundary
    int text_colour() const { return m_text_colour; }
    void set_text_colour(int colour) { m_text_colour = colour; }
    int background_colour() const { return m_background_colour; }
    void set_background_colour(int colour) { m_background_colour = colour; }
    int show_state() const { return m_show_state; }
    void set_show_state(int show_state) { m_show_state = show_state; }
    // Width the label takes for a height: (bytes + 2) * (height / 2) / 2.
    int width_for_height(int height) const;

    virtual platform::win::Result procedure(platform::win::Window window, platform::win::MessageId id,
                                            platform::win::Param first, platform::win::Param second);

private:
    std::string m_text;
    int m_text_colour = 0x000000;
    int m_background_colour = 0xFFFFFF;
    int m_show_state = 5;
    platform::win::Window m_owner = platform::win::Window::none;
    platform::win::Window m_window = platform::win::Window::none;
};

}  // namespace controls
