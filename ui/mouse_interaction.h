// MouseInteraction: what the mouse is doing on the shelf and what it aims
// at. The press, drag, release, flick, right-button, double-click and
// transfer handlers (ui/shelf_input.cpp, ui/selection_drag.cpp,
// ui/item_resize.cpp, ui/settle.cpp, ui/flick.cpp, ui/double_click.cpp)
// change it step by step; the rest of the window only asks it questions,
// forgets the targets after a folder change, lets the buttons go, or hands
// it a file drop.
//
// The targets are hit codes (ui/shelf_input.h): an item index, a board,
// the shelf, the outside, a shelf button, or kNoTarget.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/types.h"
#include "ui/commands/command_list.h"
#include "ui/selection_drag.h"
#include "ui/shelf_input.h"

namespace ui {

// No item (the interaction indexes start here).
inline constexpr int kNoTarget = -97;
// The context menu target of files dropped from the file manager.
inline constexpr int kMenuDropped = wind_cmd::dropped_menu;
// The most lines one window-to-window transfer brings (as many as a parent
// bookend holds children).
inline constexpr int kTransferLineLimit = 1000;

class MouseInteraction {
public:
    // ---- targets --------------------------------------------------------
    // The item the attribute bar shows.
    int current_index() const { return m_current_index; }
    void set_current_index(int index) { m_current_index = index; }
    // The target of the context menu.
    int menu_index() const { return m_menu_index; }
    void set_menu_index(int index) { m_menu_index = index; }
    // What the last left press hit.
    int press_index() const { return m_press_index; }
    void set_press_index(int index) { m_press_index = index; }
    // The start of a Shift range; negative: none.
    int anchor_index() const { return m_anchor_index; }
    void set_anchor_index(int index) { m_anchor_index = index; }
    // After a folder change, an undo or a reload: current, menu, press and
    // anchor all become `none`.
    void forget_targets(int none = kNoTarget);
    // A placement moved the pressed item from `pressed` to `settled`: the
    // press and the anchor follow it, the current item when it was that one.
    void follow_settled(int pressed, int settled);

    // ---- the left button ------------------------------------------------
    bool left_down() const { return m_lbutton_down != 0; }
    void set_left_down(bool down) { m_lbutton_down = down ? 1 : 0; }
    // An accepted press: keys, world point and hit recorded, the drag mode
    // and the tier step cleared.
    void begin_left_press(PressKeys keys, WorldPoint world, int hit);
    // The end of the press handling: the client point kept, no movement yet.
    void note_press_point(platform::win::Point client);
    PressKeys keys_at_press() const { return {m_ctrl_at_press != 0, m_shift_at_press != 0}; }
    bool ctrl_or_shift_at_press() const { return m_ctrl_at_press != 0 || m_shift_at_press != 0; }
    void clear_press_keys();
    WorldPoint press_world() const { return m_press_world; }
    platform::win::Point press_point() const { return m_press_point; }
    // The left release: the press ends (both buttons count as up); true when
    // the drag had a first movement.
    bool end_left_press();
    platform::win::Point release_point() const { return m_release_point; }
    void set_release_point(platform::win::Point client) { m_release_point = client; }

    // ---- resizing and moving --------------------------------------------
    drag::Handle drag_mode() const { return m_drag_mode; }
    void set_drag_mode(drag::Handle mode) { m_drag_mode = mode; }
    // A width, height or proportional resize is under way.
    bool resizing() const;
    // The press's distance from the pressed item's right and top edges.
    WorldPoint grip_offset() const { return m_grip_offset; }
    void set_grip_offset(WorldPoint offset) { m_grip_offset = offset; }
    int dragged_count() const { return m_dragged_count; }
    void set_dragged_count(int count) { m_dragged_count = count; }

    // ---- background drag and flick --------------------------------------
    bool drag_clock_started() const { return m_drag_clock_started != 0; }
    // The first movement of a background drag, at world point `start`.
    void first_drag_movement(WorldPoint start);
    WorldPoint flick_start() const { return m_flick_start; }
    bool tier_stepped() const { return m_tier_stepped != 0; }
    void note_tier_stepped() { m_tier_stepped = 1; }
    double flick_friction() const { return m_flick_friction; }
    // 0 while a flick scroll runs, 1 once something asked it to stop, -1
    // otherwise.
    int input_ready() const { return m_input_ready; }
    bool flick_running() const { return m_input_ready == 0; }
    void begin_flick() { m_input_ready = 0; }
    // A press (or the view coming to rest) stops a running flick.
    void stop_flick() { m_input_ready = 1; }
    void end_flick() { m_input_ready = -1; }

    // ---- the right button and the menu point ----------------------------
    bool right_down() const { return m_rbutton_down != 0; }
    void set_right_down(bool down) { m_rbutton_down = down ? 1 : 0; }
    // A right press at a client point on `hit`: it becomes the menu target
    // and the current item.
    void begin_right_press(platform::win::Point client, int hit);
    // Both buttons let go without a release (right release, settings
    // entry): press, drag clock and press keys cleared.
    void release_buttons();
    platform::win::Point menu_point() const { return m_menu_point; }
    // Files dropped at a client point: the first path is kept and the drop
    // menu becomes the menu target.
    void files_dropped(std::string_view first_path, platform::win::Point client);
    const std::string& drop_path() const { return m_drop_path; }

    // ---- the window-to-window transfer ----------------------------------
    // The sending side: -1 while step 1 waits for its answer, 1 once the
    // other window took the items, 0 otherwise.
    int transfer_state() const { return m_transfer_state; }
    void set_transfer_state(int state) { m_transfer_state = state; }
    // The receiving side: a transfer was taken (step 1); its lines are
    // counted from here.
    void begin_receiving();
    // One more line of the transfer arrived: false when it is one too many
    // (kTransferLineLimit) or the shelf was found full before.
    bool count_received_line();
    // The shelf took no more bookends: the rest of the transfer is refused.
    void note_receiving_full() { m_receiving_full = 1; }

private:
    int m_current_index = kNoTarget;
    int m_menu_index = kNoTarget;
    int m_press_index = kNoTarget;
    int m_anchor_index = kNoTarget;
    drag::Handle m_drag_mode = drag::Handle::none;
    int m_tier_stepped = 0;
    int m_ctrl_at_press = 0;
    int m_shift_at_press = 0;
    WorldPoint m_press_world;
    WorldPoint m_grip_offset;
    WorldPoint m_flick_start;
    double m_flick_friction = 0.002;
    int m_lbutton_down = 0;
    platform::win::Point m_press_point;
    platform::win::Point m_release_point;
    int m_drag_clock_started = 0;
    int m_rbutton_down = 0;
    platform::win::Point m_menu_point;
    int m_input_ready = -1;
    int m_dragged_count = 0;
    std::string m_drop_path;
    int m_transfer_state = 0;
    int m_received_lines = 0;
    int m_receiving_full = 0;
};

}  // namespace ui
