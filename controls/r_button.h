// CRButton: a column of radio entries over entry pictures. A left press on
// an entry selects it and sends (value, 0); a right press sends
// (value - kRightClickOffset, 0) and leaves the selection as it is.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/skin_ref.h"
#include "platform/win/types.h"
#include "render/vmem.h"

namespace controls {

inline constexpr int kRadioEntryLimit = 16;
inline constexpr std::size_t kRadioTextLimit = 63;

class CRButton {
public:
    // Entry pictures by name: at rest, selected, under the pointer.
    CRButton(int text_colour, int message, const SkinRef& skin, std::string_view up, std::string_view down,
             std::string_view over);
    virtual ~CRButton();
    CRButton(const CRButton&) = delete;
    CRButton& operator=(const CRButton&) = delete;

    bool create_window(platform::win::Window owner);
    platform::win::Window window() const { return m_window; }

    // Appends an entry (text cut to 63 bytes on a character boundary) and
    // returns its index; -1 when the list is full.
    int add_entry(int value, std::string_view text);
    int entry_count() const { return static_cast<int>(m_values.size()); }
    int selected() const { return m_selected; }
    void set_selected(int value) { m_selected = value; }
    int hover() const { return m_hover; }
    int show_state() const { return m_show_state; }
    void set_show_state(int show_state) { m_show_state = show_state; }
    int message() const { return m_message; }
    int text_colour() const { return m_text_colour; }
    void set_text_colour(int colour) { m_text_colour = colour; }
    // Value of the entry under a client point, -1 for none.
    int entry_at(platform::win::Point client) const;
    // Height of one entry picture (the list is this times the count high).
    int entry_picture_height() const { return m_up->height(); }
    int entry_picture_width() const { return m_up->width(); }

    virtual platform::win::Result procedure(platform::win::Window window, platform::win::MessageId id,
                                            platform::win::Param first, platform::win::Param second);

private:
    void draw_list();
    void handle_move(platform::win::Point client, platform::win::Param flags);
    void handle_left_press(platform::win::Point client);
    void handle_right_press(platform::win::Point client);
    void handle_release(bool left);
    void handle_capture_lost();

    int m_show_state = 5;
    int m_text_colour;
    int m_message;
    std::vector<int> m_values;
    std::vector<std::string> m_texts;
    int m_selected = -1;
    int m_hover = -1;
    std::unique_ptr<render::CHoldVmem> m_list, m_up, m_down, m_over;
    bool m_left_held = false;
    bool m_right_held = false;
    bool m_captured = false;
    platform::win::Window m_owner = platform::win::Window::none;
    platform::win::Window m_window = platform::win::Window::none;
};

}  // namespace controls
