// The folder history and the navigation operations of the window: back,
// forward, jumping to a folder, opening in a new program window, going up
// and entering a folder item.
#include "ui/navigation.h"

#include <algorithm>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/text/codec.h"
#include "platform/win/window_drawing.h"
#include "platform/win/window_system.h"
#include "render/view_fit.h"
#include "store/path_helpers.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

// ---- FolderHistory --------------------------------------------------------

void FolderHistory::record_step(std::string_view shown, std::string_view path) {
    // The step writes entry index + 2; without room the oldest entry goes.
    if (m_index + 2 >= kCapacity) {
        std::rotate(m_entries.begin(), m_entries.begin() + 1, m_entries.end());
        m_entries.back().clear();
        --m_index;
    }
    ++m_index;
    m_count = m_index + 1;  // the forward path is dropped
    m_entries[static_cast<std::size_t>(m_index)] = std::string(shown);
    m_entries[static_cast<std::size_t>(m_index + 1)] = std::string(path);
}

std::string FolderHistory::step_back() {
    if (!can_go_back()) return {};
    std::string folder = m_entries[static_cast<std::size_t>(m_index)];
    --m_index;
    return folder;
}

std::string FolderHistory::step_forward(std::string_view shown) {
    if (!can_go_forward()) return {};
    ++m_index;
    m_entries[static_cast<std::size_t>(m_index)] = std::string(shown);
    return m_entries[static_cast<std::size_t>(m_index + 1)];
}

std::string FolderHistory::entry(int i) const {
    if (i < 0 || i >= kCapacity) return {};
    return m_entries[static_cast<std::size_t>(i)];
}

// ---- CHoldWind ------------------------------------------------------------

void CHoldWind::record_history_step(std::string_view path) { m_history.record_step(m_tana->folder(), path); }

void CHoldWind::go_back() {
    if (!m_history.can_go_back()) return;
    win::set_cursor(win::Cursor::wait);
    m_mouse.forget_targets();
    close_input_row();
    // A failure is told by the save itself; the folder is left anyway.
    (void)m_tana->write_folder();
    m_tana->read_folder(m_history.step_back());
    set_frame_title();
    end_attr_edit();
    (void)render::clamp_view_x(*m_tana);
    if (win::is_window(m_hwnd)) {
        win::WindowDrawing drawing(m_hwnd);
        draw_shelf(drawing.canvas());
        draw_atr_bar(drawing.canvas());
    }
    win::set_cursor(win::Cursor::arrow);
}

void CHoldWind::go_forward() {
    if (!m_history.can_go_forward()) return;
    win::set_cursor(win::Cursor::wait);
    const std::string folder = m_history.step_forward(m_tana->folder());
    m_mouse.forget_targets();
    close_input_row();
    // A failure is told by the save itself; the folder is left anyway.
    (void)m_tana->write_folder();
    m_tana->read_folder(folder);
    end_attr_edit();
    (void)render::clamp_view_x(*m_tana);
    draw_shelf();
    set_frame_title();
    win::set_cursor(win::Cursor::arrow);
}

int CHoldWind::jump_to(std::string_view path) {
    if (!open_folder(path)) report_missing_folder(path);
    return 1;
}

void CHoldWind::report_missing_folder(std::string_view path) {
    shelf::MessageBoxRequest box;
    box.title = platform::text::to_cp932("ジャンプ型ブックエンド　エラー");
    box.text = std::string(path) + "\r\n" + platform::text::to_cp932("は存在しません。");
    box.type = shelf::BoxType::one_button;
    message_box(box);
}

void CHoldWind::open_in_new_window(std::string_view path) {
    m_new_window = 1;
    open_folder(path);
    m_new_window = 0;
}

void CHoldWind::jump_in_new_window(std::string_view path) {
    m_new_window = 1;
    jump_to(path);
    m_new_window = 0;
}

void CHoldWind::open_upper_folder() {
    // The root has no upper folder ("/../" would name the root again).
    if (m_tana->folder().empty() || m_tana->folder() == "/") return;
    open_folder(store::normalize_path(m_tana->folder() + "../", store::PathStyle::posix));
}

void CHoldWind::enter_item(int index) {
    const std::string folder = m_tana->enter_folder_item(index);
    if (folder.empty() || open_folder(folder)) return;
    // Gone meanwhile, or beyond what the system can open: nothing else is
    // opened in its place, and the user learns why.
    std::vector<platform::fs::Entry> unused;
    const platform::fs::Status listed = platform::fs::list_folder(folder, unused);
    shelf::MessageBoxRequest box;
    box.title = platform::text::to_cp932("中に入る");
    box.text = platform::text::to_cp932("【") + folder + platform::text::to_cp932("】\r\nを開けませんでした。");
    if (!listed) box.text += "\r\n" + listed.message;
    box.type = shelf::BoxType::one_button;
    message_box(box);
}

}  // namespace ui
