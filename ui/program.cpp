// The program's life: set-up, the first folder, the message loop and the
// shutdown, in the order the parts depend on each other.
#include "ui/program.h"

#include <memory>

#include "platform/fs/fs.h"
#include "platform/sys/paths.h"
#include "platform/text/codec.h"
#include "platform/win/window_system.h"
#include "render/image_sources.h"
#include "render/view_fit.h"
#include "store/path_helpers.h"
#include "ui/frame_window.h"
#include "ui/hold_wind.h"
#include "ui/settings_file.h"

namespace ui {

namespace win = platform::win;

namespace {

constexpr std::string_view kTempFolderName = "quirelta_tempp/";

std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

bool same_folder_nocase(std::string_view a, std::string_view b) {
    auto trimmed = [](std::string_view p) {
        while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
        return p;
    };
    a = trimmed(a);
    b = trimmed(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string prepare_temp_folder(const std::string& base) {
    const std::string folder = with_slash(base.empty() ? platform::sys::temp_folder() : base) +
                               std::string(kTempFolderName);
    if (!platform::fs::is_folder(folder)) platform::fs::make_folder(folder);
    return folder;
}

// Restores the real executable folder when a run with another one ends.
struct ExecutableFolderOverride {
    explicit ExecutableFolderOverride(const std::string& folder) : active(!folder.empty()) {
        if (active) platform::sys::set_executable_folder_override(folder);
    }
    ~ExecutableFolderOverride() {
        if (active) platform::sys::set_executable_folder_override({});
    }
    bool active;
};

void report_missing_first_folder(CHoldWind& wind, const std::string& folder) {
    shelf::MessageBoxRequest box;
    box.title = platform::text::to_cp932("フォルダーを開けません");
    box.text = folder + "\r\n" + platform::text::to_cp932("は存在しません。");
    box.type = shelf::BoxType::one_button;
    wind.message_box(box);
}

void open_first_folder(CHoldWind& wind, const std::string& command_line) {
    std::string folder = folder_from_command_line(command_line);
    if (folder.empty()) folder = wind.tana().m_homepos_dir;
    folder = absolute_from(folder, platform::fs::current_folder());
    if (folder.empty() || same_folder_nocase(folder, wind.exe_dir())) return;
    // open_folder falls back to the containing folder and else keeps the
    // program's own: either way the user is told that the named one is not
    // there.
    if (!platform::fs::exists(folder)) report_missing_first_folder(wind, folder);
    // A held Ctrl must not start another program window at start-up.
    wind.set_ctrl_new_window(0);
    wind.open_folder(folder);
    wind.redraw_all();
    wind.set_ctrl_new_window(1);
}

}  // namespace

std::string absolute_from(const std::string& path, const std::string& working_folder) {
    if (path.empty() || path.front() == '/' || working_folder.empty()) return path;
    std::string joined = with_slash(working_folder) + path;
    // A folder ends with '/', so that a last "." or ".." is resolved too.
    if (platform::fs::is_folder(joined)) joined = with_slash(joined);
    return store::normalize_path(joined, store::PathStyle::posix);
}

std::string folder_from_command_line(std::string_view command_line) {
    if (!command_line.empty() && command_line.front() == '"') command_line.remove_prefix(1);
    if (!command_line.empty() && command_line.back() == '"') command_line.remove_suffix(1);
    return std::string(command_line);
}

int run_program(const ProgramOptions& options) {
    bool installed_here = false;
    if (options.install_backend) {
        std::string error;
        if (!options.install_backend(error)) return 1;
        installed_here = true;
    }
    if (!win::has_backend()) return 1;

    const ExecutableFolderOverride exe_override(with_slash(options.executable_folder));
    WindEnvironment environment;
    environment.temp_dir = prepare_temp_folder(options.temp_folder);
    environment.exe_dir = with_slash(platform::sys::executable_folder());
    environment.user_values_file = options.user_values_file;

    if (const auto icon = render::load_resource_image("IDI_QUIRELTS")) win::set_program_icon(icon->pixels());

    // The settings file is read here once; the frame and the main window
    // object take what they need from it.
    const WindowSettings settings = read_window_settings(environment.exe_dir);
    if (!FrameWindow::register_class()) return 0;

    int exit_code = 0;
    {
        FrameWindow frame;
        if (!frame.create(fit_frame_to_screen(frame_window_rect(settings.frame), win::work_area()))) return 0;

        auto wind = std::make_unique<CHoldWind>(environment, settings);
        wind->set_service_links(options.service_links);
        if (options.animation_step_seconds > 0) {
            wind->set_animation_clock(std::make_unique<SteppingAnimationClock>(options.animation_step_seconds));
        }
        wind->tana().read_folder(environment.exe_dir, shelf::LaunchTargetCheck::off);
        render::clamp_view_x(wind->tana());
        const win::Rect client = win::client_rect(frame.window());
        wind->create_child_windows(frame.window(), client.left, client.top, client.right, client.bottom);
        frame.attach(wind.get());

        open_first_folder(*wind, options.command_line);
        wind->clear_setting_changed();
        frame.start_alarm_timer();

        ProgramSession session{frame.window(), wind.get()};
        if (options.on_started) options.on_started(session);
        exit_code = win::run_loop();

        frame.stop_alarm_timer();
        if (options.on_loop_ended) options.on_loop_ended(session);
        // A loop ended by a quit of its own leaves the frame: it is saved as
        // a close would save it.
        frame.close_now();
        frame.attach(nullptr);
        wind.reset();
    }
    if (installed_here) win::shutdown();
    return exit_code;
}

}  // namespace ui
