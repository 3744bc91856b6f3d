// A small program on the GTK backend for the real-window test: a frame with
// three coloured bars and a yellow child window. It prints what it receives
// ("click X Y" in frame client coordinates, "child click X Y" in the child's,
// "double X Y", "wheel D", "key K", "enter TEXT" for Enter in its edit
// control, which takes at most 4 bytes) and exits 0 when the frame is closed.
// A click on the red bar hides the edit control ("edit hidden"), one on the
// green bar shows it again ("edit shown"), one on the blue bar prints "edit
// text TEXT", one on the frame's bottom left corner gives the edit control
// the focus anew, as the shelf does on every press ("edit focused"). One on
// the bottom right corner says "sleeping" and waits two seconds, in which
// the test destroys the window from outside; then it sets the title (a
// request on a window that no longer exists, whose error comes later) and
// looks for a peer (GDK traps errors meanwhile) and says "survived".
//
//   realwin_probe [--address PATH]   publish PATH for other instances, and
//                                    put "user text" on the clipboard and
//                                    "record line" in the private format
//   realwin_probe --peer-at X Y      print "peer PATH" or "peer none"
//   realwin_probe --read-clipboard   print "text ..." and "data ..."
//   realwin_probe --number-format    print "number " and 0.5 as the C
//                                    library writes it once the backend runs
//   realwin_probe --gl-setting       print "GDK_GL VALUE" (or "GDK_GL unset")
//                                    as programs started now would inherit it
#include "platform/gfx/canvas.h"
#include "platform/win/gtk/gtk_backend.h"
#include "platform/win/window_system.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace win = platform::win;
namespace gfx = platform::gfx;

namespace {

constexpr const char* private_format = "quirelta_sub_char";

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string point_text(win::Param packed) {
    win::Point p = win::unpack_point(packed);
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

win::Window probe_edit = win::Window::none;
win::gtk::GtkBackend* probe_gtk = nullptr;

// Clicks on the three bars work the edit control.
void bar_click(win::Window frame, win::Point p) {
    if (p.y >= 260 && p.x >= 300) {
        say("sleeping");
        std::this_thread::sleep_for(std::chrono::seconds(2));
        win::set_window_text(frame, "realwin probe, gone");
        if (probe_gtk != nullptr) probe_gtk->peer_at({0, 0});
        say("survived");
        return;
    }
    if (p.y >= 260 && p.x < 120) {
        win::set_focus(frame);
        win::set_focus(probe_edit);
        say("edit focused");
    }
    if (p.y < 20 || p.y >= 100) return;
    if (p.x >= 20 && p.x < 120) {
        win::show_window(probe_edit, win::Visibility::hidden);
        say("edit hidden");
    } else if (p.x >= 140 && p.x < 240) {
        win::show_window(probe_edit, win::Visibility::shown);
        say("edit shown");
    } else if (p.x >= 260 && p.x < 360) {
        say("edit text " + win::edit_text(probe_edit));
    }
}

win::Result frame_procedure(win::Window w, win::MessageId id, win::Param a, win::Param b) {
    switch (id) {
    case win::msg::paint: {
        auto& canvas = *win::param_pointer<gfx::Canvas>(a);
        canvas.fill_rect({20, 20, 100, 80}, gfx::make_color(255, 0, 0));
        canvas.fill_rect({140, 20, 100, 80}, gfx::make_color(0, 255, 0));
        canvas.fill_rect({260, 20, 100, 80}, gfx::make_color(0, 0, 255));
        return 0;
    }
    case win::msg::left_press:
        say("click " + point_text(b));
        bar_click(w, win::unpack_point(b));
        return 0;
    case win::msg::left_double_click: say("double " + point_text(b)); return 0;
    case win::msg::wheel: say("wheel " + std::to_string(win::high_half(a))); return 0;
    case win::msg::key_down: say("key " + std::to_string(a)); return 0;
    case win::msg::edit_enter: say("enter " + win::edit_text(win::param_window(a))); return 0;
    case win::msg::destroy: win::post_quit(0); return 0;
    default: return win::default_procedure(w, id, a, b);
    }
}

win::Result child_procedure(win::Window w, win::MessageId id, win::Param a, win::Param b) {
    if (id == win::msg::left_press) {
        say("child click " + point_text(b));
        return 0;
    }
    return win::default_procedure(w, id, a, b);
}

int open_window(win::gtk::GtkBackend& gtk, const char* address) {
    win::register_class("probe_frame", frame_procedure, {.background = gfx::white});
    win::register_class("probe_child", child_procedure, {.background = gfx::make_color(255, 255, 0)});
    win::Window frame = win::create_window("probe_frame", "realwin probe", win::Style::visible, {100, 100, 500, 400});
    win::create_window("probe_child", "", win::Style::child | win::Style::visible, {40, 150, 200, 250}, frame);
    win::Window edit =
        win::create_window(win::edit_class, "", win::Style::child | win::Style::visible, {240, 150, 380, 174}, frame);
    win::edit_set_max_length(edit, 4);
    probe_edit = edit;
    if (address != nullptr) {
        gtk.publish_address(frame, address);
        win::set_clipboard_text("user text");
        win::set_clipboard_data(private_format, "record line");
    }
    return win::run_loop();
}

int peer_at(win::gtk::GtkBackend& gtk, int x, int y) {
    auto peer = gtk.peer_at({x, y});
    say("peer " + (peer ? peer->address : std::string("none")));
    return 0;
}

int read_clipboard() {
    say("text " + win::clipboard_text().value_or("(none)"));
    say("data " + win::clipboard_data(private_format).value_or("(none)"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto backend = win::gtk::GtkBackend::create(error);
    if (!backend) {
        std::fprintf(stderr, "realwin_probe: %s\n", error.c_str());
        return 2;
    }
    auto& gtk = *backend;
    probe_gtk = &gtk;
    win::install_backend(std::move(backend));
    int code = 0;
    if (argc == 4 && std::strcmp(argv[1], "--peer-at") == 0)
        code = peer_at(gtk, std::atoi(argv[2]), std::atoi(argv[3]));
    else if (argc == 2 && std::strcmp(argv[1], "--read-clipboard") == 0)
        code = read_clipboard();
    else if (argc == 2 && std::strcmp(argv[1], "--number-format") == 0)
        std::printf("number %.1f\n", 0.5);
    else if (argc == 2 && std::strcmp(argv[1], "--gl-setting") == 0)
        std::printf("GDK_GL %s\n", std::getenv("GDK_GL") ? std::getenv("GDK_GL") : "unset");
    else if (argc == 3 && std::strcmp(argv[1], "--address") == 0)
        code = open_window(gtk, argv[2]);
    else if (argc == 1)
        code = open_window(gtk, nullptr);
    else {
        std::fprintf(stderr,
                     "usage: realwin_probe [--address PATH | --peer-at X Y | --read-clipboard | "
                     "--number-format | --gl-setting]\n");
        code = 2;
    }
    win::shutdown();
    return code;
}
