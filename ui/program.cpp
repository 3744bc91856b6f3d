// The program's life: set-up, the first folder, the message loop and the
// shutdown, in the order the parts depend on each other.
#include "ui/program.h"

#include <memory>

#include "platform/fs/fs.h"
#include "platform/sys/paths.h"
#include "platform/text/codec.h"
#include "platform/win/peer_link.h"
#include "platform/win/window_system.h"
#include "render/image_sources.h"
#include "render/shelf_pictures.h"
#include "render/view_fit.h"
#include "store/path_helpers.h"
#include "ui/frame_window.h"
#include "ui/hold_wind.h"
#include "ui/program_folder.h"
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
    const std::string folder =
        with_slash(base.empty() ? platform::sys::temp_folder() : base) + std::string(kTempFolderName);
    if (!platform::fs::is_folder(folder)) platform::fs::make_folder(folder);
    return folder;
}

void report_missing_first_folder(CHoldWind& wind, const std::string& folder) {
    shelf::MessageBoxRequest box;
    box.title = platform::text::to_cp932("フォルダーを開けません");
    box.text = folder + "\r\n" + platform::text::to_cp932("は存在しません。");
    box.type = shelf::BoxType::one_button;
    wind.message_box(box);
}

// Opens the first folder and draws the window (the program's own folder
// when there is no other to open) before anything is shown.
void open_first_folder(CHoldWind& wind, const std::string& command_line) {
    std::string folder = folder_from_command_line(command_line);
    if (folder.empty()) folder = wind.tana().homepos_dir();
    folder = absolute_from(folder, platform::fs::current_folder());
    if (folder.empty() || same_folder_nocase(folder, wind.exe_dir())) {
        wind.redraw_all();
        return;
    }
    // open_folder falls back to the containing folder and else keeps the
    // program's own: either way the user is told that the named one is not
    // there.
    if (!platform::fs::exists(folder)) report_missing_first_folder(wind, folder);
    // A held Ctrl must not start another program window at start-up.
    wind.set_ctrl_new_window(0);
    wind.open_folder(folder);
    // The program's own folder, read first, is no place the user was: the
    // way back starts at the first folder shown.
    wind.start_history_here();
    wind.redraw_all();
    wind.set_ctrl_new_window(1);
}

// One program window: the frame with its main window object, the program's
// own folder loaded, the first folder shown, the alarm timer running, and
// reachable by other program windows.
class ProgramWindow {
public:
    bool open(const WindEnvironment& environment, const WindowSettings& settings, const ProgramOptions& options,
              const win::Rect& rect, const std::string& command_line,
              std::unique_ptr<render::ShelfPicturesAhead> pictures_ahead) {
        if (!m_frame.create(rect)) return false;
        m_wind = std::make_unique<CHoldWind>(environment, settings, std::move(pictures_ahead));
        m_wind->set_service_links(options.service_links);
        m_wind->set_backup_runner(options.backup_runner);
        if (options.animation_step_seconds > 0) {
            m_wind->set_animation_clock(std::make_unique<SteppingAnimationClock>(options.animation_step_seconds));
        }
        m_wind->tana().read_folder(environment.exe_dir, shelf::LaunchTargetCheck::off);
        (void)render::clamp_view_x(m_wind->tana());
        const win::Rect client = win::client_rect(m_frame.window());
        // Drawn once the first folder is open: the program's own folder,
        // read first, is not shown before it.
        m_wind->create_child_windows(m_frame.window(), client.left, client.top, client.right, client.bottom,
                                     CHoldWind::FirstDrawing::by_caller);
        m_frame.attach(m_wind.get());
        // Without a socket the window still works; only other program
        // windows cannot hand it items.
        win::listen_for_peers(m_frame.window(), m_wind->window(), wind_msg::transfer, options.peer_folder);

        open_first_folder(*m_wind, command_line);
        m_wind->clear_setting_changed();
        m_frame.start_alarm_timer();
        return true;
    }

    ProgramSession session() { return {m_frame.window(), m_wind.get(), {}}; }
    void stop_alarm_timer() { m_frame.stop_alarm_timer(); }

    // A loop ended by a quit of its own leaves the frame: it is saved as a
    // close would save it.
    void close() {
        m_frame.stop_alarm_timer();
        m_frame.close_now();
        m_frame.attach(nullptr);
        m_wind.reset();
    }

private:
    FrameWindow m_frame;
    std::unique_ptr<CHoldWind> m_wind;
};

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

    WindEnvironment environment;
    environment.temp_dir = prepare_temp_folder(options.temp_folder);
    environment.exe_dir = options.executable_folder.empty()
                              ? choose_program_folder(program_folder_facts(platform::sys::executable_folder()))
                              : with_slash(options.executable_folder);
    environment.home_dir = with_slash(options.home_folder.empty() ? platform::sys::home_folder() : options.home_folder);
    environment.user_values_file = options.user_values_file;

    if (const auto icon = render::load_resource_image("IDI_QUIRELTS")) win::set_program_icon(icon->pixels());

    // The settings file is read here once; the frame and the main window
    // object take what they need from it.
    const WindowSettings settings = read_window_settings(environment.exe_dir);
    // The first window's pictures are decoded while its frame is made and
    // its folders are read.
    const PictureSet picture_set = picture_set_for(settings);
    auto first_pictures = std::make_unique<render::ShelfPicturesAhead>(
        environment.exe_dir, picture_set.skin, picture_set.desktop_width, picture_set.desktop_height);
    if (!FrameWindow::register_class()) return 0;

    int exit_code = 0;
    {
        std::vector<std::unique_ptr<ProgramWindow>> windows;
        auto open = [&](const win::Rect& rect, const std::string& command_line) {
            auto window = std::make_unique<ProgramWindow>();
            auto pictures_ahead = windows.empty() ? std::move(first_pictures) : nullptr;
            if (!window->open(environment, settings, options, rect, command_line, std::move(pictures_ahead)))
                return false;
            windows.push_back(std::move(window));
            return true;
        };
        const win::Rect first = settings.frame.stored
                                    ? fit_frame_to_screen(frame_window_rect(settings.frame), win::work_area())
                                    : first_frame_rect(win::work_area(), options.first_frame_share);
        if (!open(first, options.command_line)) return 0;
        for (const ProgramWindowPlace& place : options.more_windows)
            if (!open(place.frame, place.command_line)) return 0;

        ProgramSession session = windows.front()->session();
        for (std::size_t i = 1; i < windows.size(); ++i) session.more.push_back(windows[i]->session());
        // The first folder is the one of the first window.
        if (options.on_first_frame) {
            win::when_painted(session.frame, [&options, &session] { options.on_first_frame(session); });
        }
        if (options.on_started) options.on_started(session);
        exit_code = win::run_loop();

        for (auto& window : windows) window->stop_alarm_timer();
        if (options.on_loop_ended) options.on_loop_ended(session);
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->close();
    }
    if (installed_here) win::shutdown();
    return exit_code;
}

}  // namespace ui
