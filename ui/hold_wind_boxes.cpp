// The main window's boxes: its message and progress boxes in the look of
// its popup, and its file and folder choosers.
#include <optional>

#include "platform/text/codec.h"
#include "platform/win/window_system.h"
#include "ui/hold_wind.h"
#include "ui/message_boxes.h"

namespace ui {

namespace win = platform::win;

namespace {

// Brings a UTF-8 literal into code page 932, the encoding the choosers' titles are passed in here.
std::string cp932(std::string_view utf8) { return platform::text::to_cp932(utf8); }

}  // namespace

BoxLook CHoldWind::box_look() const { return {&m_tana->appearance(), m_popup_back.get()}; }

int CHoldWind::message_box(const shelf::MessageBoxRequest& request) {
    // The ui:: is needed: inside this method the plain name would find the method itself and not
    // the free function.
    const int answer = ui::message_box(request, m_hwnd, box_look());
    redraw_all();
    return answer;
}

void CHoldWind::open_progress(const std::string& cancel_label, const std::string& title, const std::string& text,
                              int spacer_width) {
    m_progress = std::make_unique<ProgressBox>(m_hwnd, box_look(), cancel_label, title, text, spacer_width);
    m_progress_column = kProgressColumn;
    m_progress->show_at(win::cursor_position());
}

bool CHoldWind::progress_step(const std::string& current) {
    // With no box open the answer is false, so a step after close_progress does no harm.
    return m_progress ? m_progress->step(current, m_progress_column) : false;
}

void CHoldWind::close_progress() {
    m_progress.reset();
    redraw_all();
}

void CHoldWind::pump_window_messages() { win::pump(m_hwnd); }

int CHoldWind::pick_file(std::string& path) {
    win::FileRequest request;
    request.title = cp932("フォルダを開く");
    // At most 512 bytes of the path go in as the starting value; a shorter path goes in whole.
    request.initial = path.substr(0, 512);
    request.filters.push_back({"All files(*.*)", "*.*"});
    const std::optional<std::string> chosen = win::choose_file(m_hwnd, request);
    // No choice leaves the caller's path as it was.
    if (!chosen) return 0;
    path = *chosen;
    return 1;
}

int CHoldWind::pick_folder(std::string& folder, std::string_view title) {
    const std::optional<std::string> chosen = win::choose_folder(m_hwnd, title, folder);
    if (!chosen || chosen->empty()) return 0;
    folder = *chosen;
    // back() needs a non-empty string, which the test above ensures. "C:/a" becomes "C:/a/", while
    // "C:/" stays as it is.
    if (folder.back() != '/') folder += '/';
    return 1;
}

void CHoldWind::pick_and_open_folder() {
    // A local copy, so a cancelled choice leaves the shelf's own folder unchanged.
    std::string folder = m_tana->folder();
    if (pick_folder(folder, cp932("変更飛び先"))) open_folder(folder);
    redraw_all();
}

}  // namespace ui
