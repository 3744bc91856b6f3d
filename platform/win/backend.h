// The narrow interface a backend of the window system implements.
//
// The shared layer (window_system.h) owns every window, the message queue,
// routing, capture, focus, key state, double-click detection, painting and
// composition. A backend only provides what needs a display:
//   - one native top-level window per top-level Window (frames and popups),
//     showing the composed image the layer hands it;
//   - the event source: raw input on those native windows;
//   - cursor, native pointer grab, screen work area, clock;
//   - clipboard, file/folder/colour choosers and a native single-line editor;
//   - where other processes of the program find a top-level window, and
//     descriptors the event source also waits on (see peer_link.h).
//
// Coordinates: top-level rectangles are screen pixels and cover the client
// area only (window-manager decorations lie outside). Every point in an
// InputEvent is in the client coordinates of InputEvent::window, or in screen
// coordinates when window is none.
//
// Threads: every method is called on the UI thread, except wake(), which is
// called from any thread.
#pragma once

#include "platform/win/types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {

// A premultiplied ARGB32 image, the layout of cairo's ARGB32 format
// (native-endian 32-bit pixels 0xAARRGGBB; rows `stride` bytes apart).
// Width and height are device pixels: `scale` of them a logical pixel each
// way (the window system's device scale, gfx::Surface::default_scale).
// Valid only during the call it is passed to.
struct PixelView {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    int scale = 1;
};

enum class TopLevelKind {
    frame,  // decorated, resizable, in the task bar
    popup,  // undecorated, no task bar entry, placed exactly, above its owner
};

struct TopLevelSpec {
    TopLevelKind kind = TopLevelKind::frame;
    std::string title;            // CP932
    Rect rect;                    // screen, client area
    Window owner = Window::none;  // popups: the top-level they stay above
};

struct InputEvent {
    enum class Kind {
        mouse_move,
        button_press,
        button_release,
        // A backend that reports double clicks (reports_double_clicks())
        // sends this INSTEAD of the second press of a double click; the
        // release that follows is a normal button_release.
        double_click,
        wheel,     // wheel_delta
        key_down,  // key (Key::none for keys the layer does not know)
        key_up,
        text,           // text: CP932, typed characters / input method result
        files_dropped,  // paths (CP932) at point
        close_request,  // the user asked to close window (top-level)
        configured,     // the window manager moved/resized window: rect (screen)
        exposed,        // the native window lost its pixels: present again
        clock_changed,  // steady_seconds() jumped (scripted clocks only)
        end_of_input,   // no more input will ever come (headless script end)
        readable,       // a watched descriptor has data or a connection waiting
    };

    Kind kind = Kind::mouse_move;
    Window window = Window::none;  // the top-level it happened on, or none
    Point point;                   // see the coordinate rule above
    Button button = Button::left;
    int wheel_delta = 0;  // 120 per notch, positive away from the user
    Key key = Key::none;
    Modifiers modifiers;  // held at the time of the event
    std::string text;
    std::vector<std::string> paths;
    Rect rect;
    double time = 0;      // steady_seconds() at the event
    int exit_code = 0;    // end_of_input: the code for post_quit
    int descriptor = -1;  // readable
};

// A top-level window of another process of this program (or, on a backend
// that runs several program windows in one process, of another one of
// them), found under a screen point.
struct PeerWindow {
    unsigned long native_id = 0;  // the backend's id of the native window
    std::string address;          // the local socket path it published
};

enum class Wait { block, poll };

struct FileFilter {
    std::string label;    // CP932, e.g. "All files(*.*)"
    std::string pattern;  // e.g. "*.*" or "*.jpg;*.png"
};

struct FileRequest {
    std::string title;    // CP932
    std::string initial;  // CP932: initial path or file name text
    std::vector<FileFilter> filters;
};

class Backend {
public:
    virtual ~Backend() = default;

    // --- native top-level windows ---------------------------------------
    // Create the native window, hidden.
    virtual void create_top_level(Window window, const TopLevelSpec& spec) = 0;
    virtual void destroy_top_level(Window window) = 0;
    virtual void set_title(Window window, std::string_view cp932) = 0;
    // The icon every top-level window of the program shows (task bar,
    // window list). Backends without such a place ignore it.
    virtual void set_program_icon(const PixelView& /*image*/) {}
    // Move/resize to a screen rectangle (client area).
    virtual void place_top_level(Window window, const Rect& screen) = 0;
    virtual void show_top_level(Window window, Visibility visibility) = 0;
    virtual void raise_top_level(Window window) = 0;
    // Raise and take the keyboard from whatever program has it (after a
    // drop from another program, whose window still holds the keyboard).
    // Backends without other programs need not do anything.
    virtual void activate_top_level(Window /*window*/) {}
    // Accept files dropped from other programs on this window.
    virtual void accept_files(Window window) = 0;
    // Show this image as the window's content; `changed` is the part (client
    // coordinates, logical pixels) that differs from the last image. The
    // image has the size of the window's client area times its scale.
    virtual void present(Window window, const PixelView& image, const Rect& changed) = 0;
    // Calls `done` once, on the UI thread, when the image presented last has
    // been painted on the screen. A backend whose present shows the image at
    // once calls it right away.
    virtual void when_painted(Window /*window*/, std::function<void()> done) { done(); }
    // False when present() does not look at the pixels (then `image` is
    // empty and the layer skips converting them).
    virtual bool wants_pixels() const { return true; }

    // --- event source ---------------------------------------------------
    // Next raw input event. With Wait::block: waits until one arrives or
    // wake() is called (then may return nullopt). With Wait::poll: never
    // waits; nullopt when nothing is pending.
    virtual std::optional<InputEvent> next_event(Wait wait) = 0;
    // Thread-safe: make a blocked next_event return soon.
    virtual void wake() = 0;
    // True when the backend sends InputEvent::double_click itself; otherwise
    // the layer detects double clicks from presses.
    virtual bool reports_double_clicks() const = 0;

    // --- pointer, screen, clock -----------------------------------------
    virtual void set_cursor(Cursor cursor) = 0;
    // Native pointer grab for a top-level window (or none to release), so
    // that mouse events outside it still arrive (with points relative to it).
    virtual void grab_pointer(Window top_level) = 0;
    virtual Point pointer_position() = 0;  // screen
    virtual Rect work_area() = 0;          // screen
    // Device pixels a logical pixel each way on the screen (2 on a HiDPI
    // screen); asked once when the backend is installed.
    virtual int device_scale() const { return 1; }
    // Seconds on a steady clock (any origin). Scripted in headless.
    virtual double steady_seconds() = 0;
    // True when steady_seconds() is a scripted clock: periodic timers then
    // tick when the clock is advanced (clock_changed), not in real time.
    virtual bool clock_is_scripted() const = 0;

    // --- clipboard (texts CP932) ----------------------------------------
    virtual bool set_clipboard_text(std::string_view cp932) = 0;
    virtual std::optional<std::string> clipboard_text() = 0;
    // A private format by name (bytes). Must not replace what the user has
    // on the clipboard as text: keep it on a selection of its own.
    virtual bool set_clipboard_data(std::string_view format, std::string_view bytes) = 0;
    virtual std::optional<std::string> clipboard_data(std::string_view format) = 0;

    // --- choosers (modal; nullopt = cancelled; paths CP932) -------------
    virtual std::optional<std::string> choose_file(Window owner, const FileRequest& request) = 0;
    virtual std::optional<std::string> choose_folder(Window owner, std::string_view title,
                                                     std::string_view initial_folder) = 0;
    virtual std::optional<Color> choose_colour(Window owner, Color initial) = 0;

    // --- native single-line editor for edit-control windows -------------
    // The layer owns the edit window (a child window of class edit_class);
    // the backend keeps the native editor over it. `where` is in the client
    // coordinates of `top_level`, already clipped by the layer's parents.
    // The native editor does its own typing and input method. The backend
    // reports to the layer only: a button press/release on the editor as a
    // normal mouse event on its top-level at that point (the layer routes it
    // to the edit window, which takes the focus and calls edit_focus), and
    // Enter as a key_down Enter event on its top-level (the layer routes it
    // to its focus window, the edit window, which tells its parent).
    virtual void edit_create(Window edit, Window top_level) = 0;
    virtual void edit_destroy(Window edit) = 0;
    virtual void edit_place(Window edit, const Rect& where, Visibility visibility) = 0;
    virtual void edit_set_text(Window edit, std::string_view cp932) = 0;
    virtual std::string edit_text(Window edit) = 0;
    virtual void edit_select_all(Window edit) = 0;
    virtual void edit_set_max_length(Window edit, int bytes) = 0;  // CP932 bytes; 0 = none
    virtual void edit_focus(Window edit, bool focused) = 0;
    // Whether the backend draws the editor natively (then the layer paints
    // only its background); headless returns false and the layer draws the
    // text into the window surface, so images show it.
    virtual bool edit_is_native() const = 0;

    // --- other processes of this program ------------------------------------
    // Publishes the socket path a top-level window listens on, where
    // peer_at of another process finds it. Backends without other processes
    // to meet ignore it.
    virtual void publish_address(Window /*top_level*/, std::string_view /*address*/) {}
    // The published window under a screen point: nullopt over a window that
    // published nothing, a window of another program or no window. A backend
    // of one process per program window leaves its own windows out.
    virtual std::optional<PeerWindow> peer_at(Point /*screen*/) { return std::nullopt; }
    // While a watched descriptor is readable (data, a connection waiting, its
    // end), next_event reports InputEvent::Kind::readable for it. A wait for
    // input ends for it as for any input.
    virtual void watch_descriptor(int /*descriptor*/) {}
    virtual void unwatch_descriptor(int /*descriptor*/) {}
};

}  // namespace platform::win
