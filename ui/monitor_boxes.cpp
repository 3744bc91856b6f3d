// The boxes of a whole-tree monitor folder creation: the progress box with
// the folder being copied, the question when its "中止" is chosen, and the
// box at the end. They stand at the child window's top-left corner.
#include <string>
#include <string_view>

#include "controls/command_ids.h"
#include "controls/hold_popup.h"
#include "platform/text/codec.h"
#include "platform/win/window_system.h"
#include "ui/hold_wind.h"
#include "ui/message_boxes.h"

namespace ui {

namespace win = platform::win;

namespace {

constexpr std::string_view kSeparatorText = "----------";
// Row 3 ("モニター先:") takes the folder being copied from this column.
constexpr int kMonitorProgressColumn = 16;

std::string cp932(std::string_view utf8) { return platform::text::to_cp932(utf8); }

void text_row(controls::CHoldPopup& box, std::string_view text, int x_offset = 0, double advance = 1) {
    box.add(controls::kRowText, -1, -1, x_offset, advance, 0, text);
}
void separator(controls::CHoldPopup& box) { box.add(controls::kRowSeparator, -1, -1, 0, 1, 0, kSeparatorText); }

void folder_rows(controls::CHoldPopup& box, const std::string& target, const std::string& created) {
    text_row(box, cp932("モニター先　: ") + target);
    text_row(box, cp932("作成フォルダ: ") + created);
}

}  // namespace

void CHoldWind::open_monitor_progress(const std::string& name) {
    m_monitor_progress_name = name;
    m_progress = std::make_unique<ProgressBox>(m_hwnd, box_look(), [&name](controls::CHoldPopup& box) {
        text_row(box, cp932("モニターフォルダー作成中   ") + name, 4);
        text_row(box, "");
        separator(box);
        text_row(box, cp932("モニター先:"));
        separator(box);
        box.add(controls::kCommandProgressCancel, -1, -1, 20, 1, 0, cp932("中止"));
        // Spacers that give the box its width.
        text_row(box, "", 30, 0);
        text_row(box, "", 120, 1);
    });
    m_progress_column = kMonitorProgressColumn;
    m_progress->show_at(win::client_to_screen(m_hwnd, {0, 0}));
}

bool CHoldWind::ask_monitor_stop(const std::string& target, const std::string& created) {
    std::unique_ptr<controls::CHoldPopup> box = make_box(m_hwnd, box_look());
    box->add(controls::kRowTitle, -1, -1, 0, 1, 0, cp932("モニターフォルダー作成 中止"));
    separator(*box);
    folder_rows(*box, target, created);
    separator(*box);
    box->add(controls::kCommandBoxStop, -1, -1, 15, 1, 0, cp932("中止する"));
    box->add(controls::kCommandBoxContinue, -1, -1, 30, 0, 0, cp932("続ける"));
    separator(*box);
    const win::Point corner = win::client_to_screen(m_hwnd, {0, 0});
    const bool stop = box->run_box(corner.x, corner.y) == controls::kCommandBoxStop;
    box.reset();
    redraw_all();
    // Going on: a fresh progress box, its "中止" no longer chosen.
    if (!stop) open_monitor_progress(std::string(m_monitor_progress_name));
    return stop;
}

void CHoldWind::show_monitor_finished(const std::string& target, const std::string& created) {
    std::unique_ptr<controls::CHoldPopup> box = make_box(m_hwnd, box_look());
    box->add(controls::kRowTitle, -1, -1, 0, 1, 0, cp932("モニターフォルダー作成　終了"));
    folder_rows(*box, target, created);
    separator(*box);
    box->add(controls::kCommandBoxStop, -1, -1, 20, 1, 0, cp932("閉じる"));
    separator(*box);
    box->set_highlighted_row(box->find_row(controls::kCommandBoxStop));
    const win::Point corner = win::client_to_screen(m_hwnd, {0, 0});
    box->run_box(corner.x, corner.y);
    box.reset();
    redraw_all();
}

}  // namespace ui
