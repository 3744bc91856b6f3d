// The window system without a display: input from a Script, a scripted
// clock, an in-memory clipboard, choosers answered by the script, edit
// controls kept in memory (drawn by the layer, so images show them), and a
// log of what was asked of it. Images of top-level windows are kept as last
// presented.
//
// Several program windows may run in one headless process: each top-level
// window that publishes an address is found by peer_at under its
// rectangle (the topmost shown window at the point decides), its own
// windows included, and watched descriptors are reported readable before
// the script's next step.
#pragma once

#include "platform/shell/recording_shell.h"
#include "platform/win/backend.h"
#include "platform/win/headless/script.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform::win::headless {

class HeadlessBackend : public Backend {
public:
    // device_scale: the screen's device pixels a logical pixel (images of
    // the windows have that many times their size).
    explicit HeadlessBackend(Size screen = {1920, 1080}, int device_scale = 1);

    Script& script() { return m_script; }
    // One line per chooser asked ("file <title>|<initial>", "folder ...",
    // "colour <bbggrr>"), in order.
    const std::vector<std::string>& log() const { return m_log; }
    // The recording shell install() put in place of the desktop's (null when
    // the backend was installed otherwise).
    shell::RecordingShell* shell() const { return m_shell; }
    void set_shell(shell::RecordingShell* recording) { m_shell = recording; }
    // How many times a top-level window was presented.
    int present_count(Window window) const;

    void create_top_level(Window window, const TopLevelSpec& spec) override;
    void destroy_top_level(Window window) override;
    void set_title(Window window, std::string_view cp932) override;
    void place_top_level(Window window, const Rect& screen) override;
    void show_top_level(Window window, Visibility visibility) override;
    void raise_top_level(Window window) override;
    void accept_files(Window window) override;
    void present(Window window, const PixelView& image, const Rect& changed) override;
    bool wants_pixels() const override { return false; }  // images come from window_image()

    std::optional<InputEvent> next_event(Wait wait) override;
    void wake() override {}
    bool reports_double_clicks() const override { return true; }

    void set_cursor(Cursor cursor) override { m_cursor = cursor; }
    void grab_pointer(Window) override {}
    Point pointer_position() override { return m_pointer; }
    Rect work_area() override { return {0, 0, m_screen.width, m_screen.height}; }
    int device_scale() const override { return m_device_scale; }
    double steady_seconds() override { return m_clock; }
    bool clock_is_scripted() const override { return true; }
    Cursor cursor() const { return m_cursor; }

    bool set_clipboard_text(std::string_view cp932) override;
    std::optional<std::string> clipboard_text() override;
    bool set_clipboard_data(std::string_view format, std::string_view bytes) override;
    std::optional<std::string> clipboard_data(std::string_view format) override;

    std::optional<std::string> choose_file(Window owner, const FileRequest& request) override;
    std::optional<std::string> choose_folder(Window owner, std::string_view title,
                                             std::string_view initial_folder) override;
    std::optional<Color> choose_colour(Window owner, Color initial) override;

    void edit_create(Window edit, Window top_level) override;
    void edit_destroy(Window edit) override;
    void edit_place(Window, const Rect&, Visibility) override {}
    void edit_set_text(Window edit, std::string_view cp932) override;
    std::string edit_text(Window edit) override;
    void edit_select_all(Window) override {}
    void edit_set_max_length(Window, int) override {}
    void edit_focus(Window, bool) override {}
    bool edit_is_native() const override { return false; }

    void publish_address(Window top_level, std::string_view address) override;
    std::optional<PeerWindow> peer_at(Point screen) override;
    void watch_descriptor(int descriptor) override;
    void unwatch_descriptor(int descriptor) override;

private:
    std::optional<InputEvent> readable_event();

    std::optional<InputEvent> resolve(Script::Step& step);

    Script m_script;
    Size m_screen;
    int m_device_scale = 1;
    double m_clock = 0;
    Point m_pointer;
    Cursor m_cursor = Cursor::arrow;
    bool m_ended = false;
    // The decodes finished when the script last went on.
    std::uint64_t m_decodes_seen = 0;
    int m_exit_code = 0;
    std::optional<std::string> m_clipboard_text;
    std::map<std::string, std::string, std::less<>> m_clipboard_data;
    std::map<Window, std::string> m_edit_texts;
    std::map<Window, int> m_present_counts;
    std::map<Window, std::string> m_addresses;
    std::vector<int> m_watched;
    std::vector<std::string> m_log;
    shell::RecordingShell* m_shell = nullptr;
};

// Installs a fresh headless backend in the window system, a recording shell
// in place of the desktop's, and a scripted clock starting at 0 (also for
// platform::sys::seconds() and the local time); returns the backend.
HeadlessBackend& install(Size screen = {1920, 1080}, int device_scale = 1);

}  // namespace platform::win::headless
