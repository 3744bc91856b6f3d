// CPButton: an on/off picture button. A click toggles the state, then sends
// kMsgCommand (command, 0) to the owner, which reads the new state.
#pragma once

#include <memory>
#include <string_view>

#include "controls/skin_ref.h"
#include "platform/win/types.h"
#include "render/vmem.h"

namespace controls {

class CPButton {
public:
    // Pictures by name in the skin's variant: on-up, off-up, on-down, off-down
    // ("down" is the look under the pointer).
    CPButton(int command, const SkinRef& skin, std::string_view on_up, std::string_view off_up,
             std::string_view on_down, std::string_view off_down);
    virtual ~CPButton();
    CPButton(const CPButton&) = delete;
    CPButton& operator=(const CPButton&) = delete;

    // A visible child of the owner out of sight at (0, -100); once only.
    bool create_window(platform::win::Window owner);
    platform::win::Window window() const { return m_window; }

    int state() const { return m_state; }
    void set_state(int state) { m_state = state ? 1 : 0; }
    int show_state() const { return m_show_state; }
    void set_show_state(int show_state) { m_show_state = show_state; }
    int command() const { return m_command; }
    int message() const { return m_message; }
    bool hover() const { return m_hover; }
    // The point (client pixels) lies on the picture.
    bool hit(platform::win::Point client) const;

    virtual platform::win::Result procedure(platform::win::Window window, platform::win::MessageId id,
                                            platform::win::Param first, platform::win::Param second);

private:
    const render::CHoldVmem& current_picture() const;
    void handle_move(platform::win::Point client);
    void handle_press(platform::win::Point client);

    int m_show_state = 5;
    int m_message;
    int m_command;
    int m_state = 0;
    bool m_hover = false;
    std::unique_ptr<render::CHoldVmem> m_on_up, m_off_up, m_on_down, m_off_down;
    platform::win::Size m_client;
    platform::win::Window m_owner = platform::win::Window::none;
    platform::win::Window m_window = platform::win::Window::none;
};

}  // namespace controls
