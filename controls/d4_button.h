// CD4Button: a pad of up to four regions (pan pad, zoom pad, a one-region
// OK or NO button). Each region is a black shape on white in its mask; the
// region under the pointer shows the pressed picture, the rest the resting
// one. A press in a region with a positive command sends (command, 0).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "controls/skin_ref.h"
#include "platform/win/types.h"
#include "render/vmem.h"

namespace controls {

class CD4Button {
public:
    // Masks of regions 1 to 4 by name; an empty name leaves the region out.
    // commands: of regions 1 to 4, 0 sends nothing.
    CD4Button(int message, const SkinRef& skin, std::string_view up, std::string_view down,
              const std::array<std::string, 4>& masks, const std::array<int, 4>& commands);
    virtual ~CD4Button();
    CD4Button(const CD4Button&) = delete;
    CD4Button& operator=(const CD4Button&) = delete;

    bool create_window(platform::win::Window owner);
    platform::win::Window window() const { return m_window; }

    int show_state() const { return m_show_state; }
    void set_show_state(int show_state) { m_show_state = show_state; }
    int message() const { return m_message; }
    int command(int region) const;  // region 1..4; 0 otherwise
    int hover_region() const { return m_hover_region; }
    // Region 1..4 under a client point, 0 for none.
    int region_at(platform::win::Point client) const;
    // The composed picture of the last paint (picture pixels, not client).
    const render::CHoldVmem& composed() const { return *m_composed; }

    virtual platform::win::Result procedure(platform::win::Window window, platform::win::MessageId id,
                                            platform::win::Param first, platform::win::Param second);

private:
    void compose();
    void handle_move(platform::win::Point client, platform::win::Param flags);
    void handle_press(platform::win::Point client);

    int m_show_state = 5;
    int m_message;
    std::array<int, 4> m_commands{};
    int m_hover_region = 0;
    std::unique_ptr<render::CHoldVmem> m_up, m_down;
    std::array<std::unique_ptr<render::CHoldVmem>, 4> m_masks;
    std::unique_ptr<render::CHoldVmem> m_composed, m_work;
    platform::win::Size m_client;
    bool m_pressed = false;
    platform::win::Point m_press_point;
    platform::win::Window m_owner = platform::win::Window::none;
    platform::win::Window m_window = platform::win::Window::none;
};

}  // namespace controls
