/*
 * Keeps the mouse state as plain values; nothing here draws or calls the window. A left press goes
 * through begin_left_press, then note_press_point; first_drag_movement starts the drag clock, and
 * end_left_press reads it to tell a drag from a click. Right presses and file drops share the menu
 * point and menu target, so the later one wins.
 */
#include "ui/mouse_interaction.h"

namespace ui {

namespace {
// The dropped path is kept as the fixed-size field it stands for.
constexpr std::size_t kDropPathLimit = 1024;
}  // namespace

void MouseInteraction::begin_receiving() {
    m_received_lines = 0;
    m_receiving_full = 0;
}

bool MouseInteraction::count_received_line() {
    if (m_receiving_full || m_received_lines >= kTransferLineLimit) return false;
    ++m_received_lines;
    return true;
}

void MouseInteraction::forget_targets(int none) {
    m_current_index = m_menu_index = m_press_index = m_anchor_index = none;
}

void MouseInteraction::follow_settled(int pressed, int settled) {
    m_press_index = m_anchor_index = settled;
    // With pressed 5 and settled 8, a current item 5 becomes 8, while a current item 3 stays.
    if (m_current_index == pressed) m_current_index = settled;
}

void MouseInteraction::begin_left_press(PressKeys keys, WorldPoint world, int hit) {
    m_lbutton_down = 1;
    m_ctrl_at_press = keys.ctrl ? 1 : 0;
    m_shift_at_press = keys.shift ? 1 : 0;
    m_press_world = world;
    m_press_index = hit;
    m_tier_stepped = 0;
    m_drag_mode = drag::Handle::none;
}

void MouseInteraction::note_press_point(platform::win::Point client) {
    m_press_point = client;
    m_drag_clock_started = 0;
}

void MouseInteraction::clear_press_keys() {
    m_ctrl_at_press = 0;
    m_shift_at_press = 0;
}

bool MouseInteraction::end_left_press() {
    // Must be read before the clock is cleared below; the press keys stay set, so keys_at_press
    // still answers after the release.
    const bool moved = m_drag_clock_started != 0;
    m_lbutton_down = 0;
    m_drag_clock_started = 0;
    m_rbutton_down = 0;
    return moved;
}

bool MouseInteraction::resizing() const {
    return m_drag_mode == drag::Handle::width || m_drag_mode == drag::Handle::height ||
           m_drag_mode == drag::Handle::both;
}

void MouseInteraction::first_drag_movement(WorldPoint start) {
    m_flick_start = start;
    m_drag_clock_started = 1;
}

void MouseInteraction::begin_right_press(platform::win::Point client, int hit) {
    m_rbutton_down = 1;
    m_menu_point = client;
    m_menu_index = m_current_index = hit;
}

void MouseInteraction::release_buttons() {
    m_lbutton_down = 0;
    m_drag_clock_started = 0;
    m_rbutton_down = 0;
    clear_press_keys();
}

void MouseInteraction::files_dropped(std::string_view first_path, platform::win::Point client) {
    // Keeps at most 1023 bytes; an empty path stays empty.
    m_drop_path = std::string(first_path.substr(0, kDropPathLimit - 1));
    m_menu_point = client;
    m_menu_index = kMenuDropped;
}

}  // namespace ui
