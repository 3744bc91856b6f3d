// Internal: the records behind window handles and the one process-wide
// state of the window system. Used by the layer's own files only.
#pragma once

#include "platform/gfx/surface.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_system.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace platform::win {

struct WindowClass {
    std::string name;
    Procedure procedure;
    ClassOptions options;
};

struct EditState {
    int max_length = 0;
    bool all_selected = false;
};

struct WindowRecord {
    Window id = Window::none;
    const WindowClass* window_class = nullptr;
    std::string text;
    Style style = Style::none;
    Rect rect;                     // screen (top-level) or parent client
    Window parent = Window::none;  // parent of a child, owner of a popup
    bool top_level = false;
    std::vector<Window> children;  // z-order, bottom first
    bool visible = false;
    bool enabled = true;
    bool accepts_files = false;
    bool destroying = false;
    std::map<std::string, void*, std::less<>> properties;
    gfx::Surface surface;  // client area
    Rect invalid;          // client coordinates, empty = valid
    // Top-level only: the composed image and whether it must be presented.
    gfx::Surface composed;
    bool needs_present = false;
    Rect changed;                     // part of `composed` that changed
    std::unique_ptr<EditState> edit;  // edit controls only
};

struct WindowSystemState {
    std::unique_ptr<Backend> backend;
    std::map<std::string, std::unique_ptr<WindowClass>, std::less<>> classes;
    std::map<Window, std::unique_ptr<WindowRecord>> windows;
    std::vector<Window> top_levels;  // z-order, bottom first
    std::uint32_t next_id = 1;
    MessageQueue posted;
    MessageQueue input;
    int exit_code = 0;
    Window capture = Window::none;
    Window focus = Window::none;
    std::thread::id ui_thread;

    std::mutex live_mutex;  // guards `live` (post from other threads)
    std::set<Window> live;
};

WindowSystemState& state();
WindowRecord* record(Window window);  // nullptr when not a window
Backend* backend();                   // nullptr before install

// Painting and composition (composer.cpp).
void paint_pending(Window only_top_level = Window::none);  // all top-levels when none
void paint_tree(WindowRecord& window);
void compose_and_present(WindowRecord& top);
void mark_composition_changed(WindowRecord& window, const Rect& client_area);
Rect rect_in_top_level(const WindowRecord& window);  // visible part, top-level client coordinates
gfx::Surface compose_image(WindowRecord& top);

// Input (input_router.cpp): turns one backend event into messages queued on
// state().input; false when the event ends all input (a quit is returned).
bool route_event(const InputEvent& event, int& exit_code);
void reset_input_state();

// Built-in edit control (edit_control.cpp).
void register_edit_class();
void place_native_edits(WindowRecord& top);

// Scripted timers (periodic_timer.cpp).
void advance_scripted_timers(double now);

// The listening side of the peer link (peer_link.cpp): a watched descriptor
// became readable; a top-level window goes (its socket with it); all go.
void serve_peer_descriptor(int descriptor);
void close_peer_listener(Window top_level);
void close_all_peer_links();

}  // namespace platform::win
