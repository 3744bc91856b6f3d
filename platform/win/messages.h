// Message numbers of the window system and what their parameters carry.
// Numbers from application_first (10000) up belong to the program.
#pragma once

#include "platform/win/types.h"

namespace platform::win::msg {

// Sent once by create_window after the window exists. (0, 0).
inline constexpr MessageId create = 1;
// Sent by destroy_window, children before their parent; the window is still
// valid during the call. (0, 0).
inline constexpr MessageId destroy = 2;
// Sent when the client size changes (also once after create). (0, pack_size).
inline constexpr MessageId size = 3;
// Sent by the layer when the window must draw itself: first = gfx::Canvas*
// onto the window's own surface (client coordinates), second = const Rect*
// the part that needs drawing. The canvas is valid during the call only.
inline constexpr MessageId paint = 4;
// Sent before paint for the area to clear; first = gfx::Canvas*. The default
// procedure fills with the class background colour. Return non-zero when done.
inline constexpr MessageId erase = 5;
// The user asked to close a top-level window. The default procedure destroys it.
inline constexpr MessageId close = 6;

// Mouse: first = mouse_flag bits, second = pack_point(client point), which can
// lie outside the window while it has the capture.
inline constexpr MessageId mouse_move = 10;
inline constexpr MessageId left_press = 11;
inline constexpr MessageId left_release = 12;
inline constexpr MessageId left_double_click = 13;  // in place of the second press
inline constexpr MessageId right_press = 14;
inline constexpr MessageId right_release = 15;
inline constexpr MessageId right_double_click = 16;
// Wheel: first = pack_pair(mouse_flag bits, signed delta; 120 per notch away
// from the user), second = pack_point(SCREEN point). Goes to the capture
// window, else to the window under the pointer; the default procedure of a
// child hands it on to its parent.
inline constexpr MessageId wheel = 17;

// Keys go to the focus window (without one: to the top-level they came from,
// else the topmost shown one). first = Key code, second = 0.
inline constexpr MessageId key_down = 20;
inline constexpr MessageId key_up = 21;
// Typed text (one character or an input method's result): first = const
// std::string* (CP932), second = 0.
inline constexpr MessageId character = 22;

// Files dropped on a window that accepts them (accept_files): first = const
// DroppedFiles*, second = pack_point(client point).
inline constexpr MessageId files_dropped = 30;
// The window lost the mouse capture. second = the new capture window (or none).
inline constexpr MessageId capture_lost = 31;
// Keyboard focus arrived / left. first = the other window (or none).
inline constexpr MessageId focus_gained = 32;
inline constexpr MessageId focus_lost = 33;
// Sent by an edit control to its parent when Enter is pressed in it (also
// when key_down Enter is sent to it). first = window_param(edit control).
inline constexpr MessageId edit_enter = 40;

inline constexpr MessageId application_first = 10000;

}  // namespace platform::win::msg
