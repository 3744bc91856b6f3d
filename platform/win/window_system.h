// The window system: window classes with a procedure, windows, properties,
// numbered messages with send/post, message loops (also nested), painting
// into per-window surfaces composed into their top-level window, capture,
// focus, cursors, key state, clipboard and choosers. UI thread only, except
// post() (any thread).
//
// Usage:
//   using namespace platform::win;
//   install_backend(std::make_unique<SomeBackend>());   // or headless::install()
//   register_class("frame_class", [](Window w, MessageId m, Param a, Param b) -> Result {
//       switch (m) {
//       case msg::paint: draw(*param_pointer<gfx::Canvas>(a)); return 0;
//       case msg::destroy: post_quit(0); return 0;
//       default: return default_procedure(w, m, a, b);
//       }
//   });
//   Window frame = create_window("frame_class", "title", Style::visible, {0, 0, 640, 480});
//   set_property(frame, "Object", this);               // find the object again
//   return run_loop();                                 // until post_quit
//
// A modal box runs its own loop on the same queue and input source:
//   run_modal([&] { return choice != 0; });            // false: quit arrived
#pragma once

#include "platform/gfx/surface.h"
#include "platform/win/backend.h"
#include "platform/win/messages.h"
#include "platform/win/types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {

using Procedure = std::function<Result(Window, MessageId, Param, Param)>;

struct Message {
    Window window = Window::none;
    MessageId id = 0;
    Param first = 0;
    Param second = 0;
    // Keeps texts and dropped paths alive while the message exists; the
    // pointers in first/second point into it.
    std::shared_ptr<const void> payload;
};

struct ClassOptions {
    Color background = 0xFFFFFF;  // what the default erase fills with
    Cursor cursor = Cursor::arrow;
    DoubleClicks double_clicks = DoubleClicks::reported;
};

// Class name of the built-in single-line edit control.
inline constexpr std::string_view edit_class = "platform.edit";

// --- set-up ----------------------------------------------------------------
// Installs the backend; destroys every window of a previous one. Returns the
// installed backend (owned by the layer).
Backend& install_backend(std::unique_ptr<Backend> backend);
// Destroys every window and removes the backend (also the class registry).
void shutdown();
bool has_backend();

// --- classes ---------------------------------------------------------------
// False when the name is empty or already registered.
bool register_class(std::string_view name, Procedure procedure, ClassOptions options = {});
bool is_class_registered(std::string_view name);
Result default_procedure(Window window, MessageId id, Param first, Param second);

// --- windows ---------------------------------------------------------------
// rect: screen for top-level windows, parent client coordinates for
// children. Returns none for an unknown class, a child without a live parent
// or a parent that is not a window. Sends create, then size.
Window create_window(std::string_view class_name, std::string_view text, Style style, const Rect& rect,
                     Window parent = Window::none);
// Destroys the window with all its children and owned popups; each gets
// destroy (children first). Releases capture/focus held by them.
bool destroy_window(Window window);
bool is_window(Window window);
std::string class_name(Window window);
Window parent(Window window);     // none for frames; the owner for popups
Window top_level(Window window);  // the window itself when it is one
bool is_top_level(Window window);
std::string window_text(Window window);
void set_window_text(Window window, std::string_view cp932);
// The icon of every top-level window of the program.
void set_program_icon(const gfx::Surface& image);
// Same coordinates as create_window. Sends size when the size changed.
void move_window(Window window, const Rect& rect);
Rect window_rect(Window window);
Rect client_rect(Window window);  // {0, 0, width, height}
void show_window(Window window, Visibility visibility);
bool is_visible(Window window);    // its own flag
bool is_shown(Window window);      // it and all its parents visible
void bring_to_top(Window window);  // top of its siblings (children) / of the screen
void activate(Window window);      // its top-level to the top, with the keyboard
void enable_window(Window window, bool enabled);
bool is_enabled(Window window);
void accept_files(Window window);                                             // files_dropped is sent to it
Window find_window(std::string_view class_name, std::string_view text = {});  // first match, any text when empty
// The top-level windows (frames and popups), bottom of the screen first.
std::vector<Window> top_level_windows();

// --- properties --------------------------------------------------------------
void set_property(Window window, std::string_view name, void* value);
void* property(Window window, std::string_view name);  // nullptr when absent
void remove_property(Window window, std::string_view name);

// --- messages and loops -------------------------------------------------------
// Calls the window's procedure now and returns its result (0 for no window).
Result send(Window window, MessageId id, Param first = 0, Param second = 0);
// Queues the message (FIFO). Thread-safe. False when the window is not a
// window at that moment. Messages for windows destroyed meanwhile are dropped.
bool post(Window window, MessageId id, Param first = 0, Param second = 0);
// Ends the innermost running get_message loop: get_message returns false
// with exit_code() = code. Checked after the posted messages queued before.
void post_quit(int code);
int exit_code();
// Waits for the next message: posted messages first, then input; paints
// invalid windows whenever nothing is pending. False when a quit arrived.
// only: take only messages of this window and its descendants (others wait).
bool get_message(Message& out, Window only = Window::none);
// Same without waiting. False when nothing (matching) is pending.
bool peek_message(Message& out, Removal removal = Removal::remove, Window only = Window::none);
Result dispatch(const Message& message);
// Dispatches everything pending (paints included), without waiting. A quit
// met on the way is kept for the loop that waits for it.
void pump(Window only = Window::none);
// get_message + dispatch until quit; returns exit_code().
int run_loop();
// Runs a nested loop until done() is true (checked before every wait).
// Returns false when a quit arrived first; the quit is posted again so the
// outer loops end too.
bool run_modal(const std::function<bool()>& done, Window only = Window::none);

// --- painting -------------------------------------------------------------------
// Marks part of the client area (all when nullopt) as needing paint.
void invalidate(Window window, std::optional<Rect> area = std::nullopt);
// Paints the window (and its invalid children) now, then presents.
void update_window(Window window);
// Presents the composed image of the window's top-level again (after drawing
// through WindowDrawing or when surfaces were changed directly).
void present_now(Window window);
// Calls `done` once, on the UI thread, when the image the window's top-level
// presented last is on the screen (at once where presenting shows it).
void when_painted(Window window, std::function<void()> done);
// The final image of a top-level window as a user sees it: its surface with
// the children composed (pending paints done first). Empty for no window.
gfx::Surface window_image(Window top_level);
// The same, written as a PNG. False on failure.
bool save_window_image(Window top_level, const std::string& path);

// --- input state -------------------------------------------------------------------
// Mouse input goes to the capture window while there is one.
Window set_capture(Window window);  // returns the previous capture
void release_capture();
Window capture();
// Key and character messages go to the focus window.
Window set_focus(Window window);  // returns the previous focus
Window focus();
void set_cursor(Cursor cursor);
// Shift, Ctrl, Alt as of the latest input event; other keys held since
// their key_down until their key_up.
bool is_key_held(Key key);
Modifiers modifiers_held();
Point client_to_screen(Window window, Point client);
Point screen_to_client(Window window, Point screen);
Point cursor_position();  // screen
// The deepest shown window of this program under the point, or none.
Window window_at(Point screen);
Rect work_area();
double steady_seconds();

// --- clipboard and choosers (CP932 texts) -------------------------------------------
bool set_clipboard_text(std::string_view cp932);
std::optional<std::string> clipboard_text();
bool set_clipboard_data(std::string_view format, std::string_view bytes);
std::optional<std::string> clipboard_data(std::string_view format);
std::optional<std::string> choose_file(Window owner, const FileRequest& request);
std::optional<std::string> choose_folder(Window owner, std::string_view title, std::string_view initial_folder);
std::optional<Color> choose_colour(Window owner, Color initial);

// --- edit control (windows of class edit_class) -------------------------------------------
// The keys an editor leaves to the window it stands on, while it is shown
// and has the focus: Escape, the function keys, Up, Down, Page Up, Page
// Down, the Menu key, whatever Alt is held with, and Ctrl with Z, Y, F,
// plus and minus (an editor has no undo, search or zoom of its own). The editor hands them on
// to its parent (as a hidden editor does with every key); a child's
// default procedure hands keys on to its parent in turn. Both backends
// follow this; a native editor keeps every key while its input method is
// composing a text.
bool edit_leaves_key(Key key, Modifiers held);
void edit_set_text(Window edit, std::string_view cp932);
std::string edit_text(Window edit);
void edit_select_all(Window edit);
void edit_set_max_length(Window edit, int bytes);  // 0 = no limit

}  // namespace platform::win
