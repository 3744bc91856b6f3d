/*
 * Shows the backup settings as rows of the window's popup and starts the copy they describe. The
 * settings live in the shelf object, not in the popup, so fill_backup_dialog rebuilds the rows
 * from it each time the dialog is shown. run_backup checks the storage place, the two trees and
 * the runner in that order, saves pending changes where the copy would overwrite them, and passes
 * a BackupRequest to the installed runner. What comes back decides whether the shown folder is
 * read again and the mirror option switched off.
 */
#include "ui/backup_dialog.h"

#include <cstdio>

#include "controls/hold_popup.h"
#include "platform/fs/fs.h"
#include "platform/shell/shell.h"
#include "platform/text/codec.h"
#include "platform/win/window_system.h"
#include "shelf/shelf.h"
#include "ui/backup_pair.h"
#include "ui/commands/command_list.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

namespace {

// Row numbers for rows that are not commands; the other rows carry a backup_cmd value, by which
// find_row can locate them.
constexpr int kTitle = 0;
constexpr int kSeparator = -1;
constexpr int kText = -99;
// Given to rows that are not switches, to tell them from a switch that is off, for which marker()
// gives 0.
constexpr double kNoMarker = -1;

std::string cp932(std::string_view utf8) { return platform::text::to_cp932(utf8); }

double marker(bool on) { return on ? 1 : 0; }

// A storage place the backup can use: an absolute path (a path written by a
// copy of the program elsewhere, such as "D:\backup\", is none here).
bool usable_storage_place(const std::string& place) { return !place.empty() && place.front() == '/'; }

void tell(CHoldWind& wind, std::string_view utf8_text, std::string_view utf8_title) {
    shelf::MessageBoxRequest box;
    box.text = cp932(utf8_text);
    box.title = cp932(utf8_title);
    wind.message_box(box);
}

// A row's text as the command list gives it.
std::string row_text(int command) { return cp932(commands::command(command).text); }

}  // namespace

// Clears the popup first, so it can be called again on a filled one. Labels are converted to
// CP932, while the folder paths are added unconverted because the shelf already holds them in that
// encoding.
void fill_backup_dialog(controls::CHoldPopup& popup, const shelf::CHoldTana& tana) {
    popup.clear();
    popup.add(kTitle, -1, kNoMarker, 0, 1, 0, cp932("差分でバックアップ"));
    popup.add(kSeparator, -1, kNoMarker, 0, 1, 0, "----------");
    popup.add(backup_cmd::browse, -1, kNoMarker, 0, 1, 0, row_text(backup_cmd::browse));
    popup.add(backup_cmd::reverse, -1, marker(tana.hokan_muki() == 1), 20, 0, 0, row_text(backup_cmd::reverse));
    popup.add(backup_cmd::mirror, -1, marker(tana.backup_mirror_sw()), 50, 0, 0, row_text(backup_cmd::mirror));
    popup.add(kText, -1, kNoMarker, 80, 0, 0, "");
    popup.add(backup_cmd::clear_storage_place, -1, kNoMarker, 0, 1, 0, row_text(backup_cmd::clear_storage_place));
    popup.add(backup_cmd::program_data, -1, marker(tana.backup_copy_data_sw()), 50, 0, 0,
              row_text(backup_cmd::program_data));
    popup.add(kText, -1, kNoMarker, 80, 0, 0, "");
    // Direction 1 is the reverse run, from the storage place into the shown folder. run_backup
    // tests the same value, and the two must agree or the dialog would announce the opposite copy.
    if (tana.hokan_muki() == 1) {
        popup.add(kText, -1, kNoMarker, 0, 1, 0, cp932("from:　") + tana.hokan_dir());
        popup.add(kText, -1, kNoMarker, 0, 1, 0, cp932("to   :　ここへ (") + tana.list_folder() + ")");
    } else {
        popup.add(kText, -1, kNoMarker, 0, 1, 0, cp932("from:　ここから (") + tana.list_folder() + ")");
        popup.add(kText, -1, kNoMarker, 0, 1, 0, cp932("to   :　") + tana.hokan_dir());
    }
    popup.add(kSeparator, -1, kNoMarker, 0, 1, 0, "----------");
    popup.add(backup_cmd::start, -1, kNoMarker, 0, 1, 0, row_text(backup_cmd::start));
    popup.add(backup_cmd::cancel, -1, kNoMarker, 16, 0, 0, row_text(backup_cmd::cancel));
    popup.add(backup_cmd::open_storage_place, -1, kNoMarker, 32, 0, 0, row_text(backup_cmd::open_storage_place));
    popup.add(kText, -1, kNoMarker, 60, 0, 0, "");
    // Cancel is highlighted at the start rather than the row that begins the copy.
    popup.set_highlighted_row(popup.find_row(backup_cmd::cancel));
    // A click beside the rows leaves the dialog open (no default row).
    popup.set_default_row(-1);
}

void CHoldWind::set_backup_runner(BackupRunner runner) { m_backup_runner = std::move(runner); }

void CHoldWind::show_backup_dialog(bool at_cursor) {
    if (!m_popup) return;
    // The position is read before the popup is hidden and refilled, so that with at_cursor false
    // the dialog comes back where it was.
    const win::Rect where = win::window_rect(m_popup->window());
    const win::Point at = at_cursor ? win::cursor_position() : win::Point{where.left, where.top};
    if (m_popup->shown()) m_popup->hide();
    fill_backup_dialog(*m_popup, *m_tana);
    m_popup->show(1, at.x, at.y);
    m_popup->set_sticky(true);
}

void CHoldWind::hide_backup_dialog() {
    if (m_popup && m_popup->shown()) m_popup->hide();
}

void CHoldWind::browse_storage_place() {
    std::string folder = m_tana->hokan_dir();
    // The picker starts from the present storage place. When it returns false the place stays
    // unchanged, and the dialog is shown again either way.
    if (pick_folder(folder, cp932("保管先"))) m_tana->set_storage_place(folder);
    show_backup_dialog(false);
}

void CHoldWind::open_storage_place() {
    // The added dot names the folder itself: "/b/" becomes "/b/.". The check below tests the place
    // without the dot, since an empty place would otherwise turn into ".", the working directory.
    const std::string place = m_tana->hokan_dir() + ".";
    if (usable_storage_place(m_tana->hokan_dir()) && platform::fs::is_folder(place)) {
        platform::shell::shell().explore_folder(place);
        return;
    }
    char text[1200];
    // The format is converted before snprintf reads it, which works because second bytes in CP932
    // start at 0x40 and so are never taken for '%'. A path too long for the buffer is cut.
    std::snprintf(text, sizeof text, cp932("【%s】\r\nが見当たらない為、開けません。").c_str(), place.c_str());
    shelf::MessageBoxRequest box;
    box.text = text;
    box.title = cp932("エクスプローラーで開く");
    message_box(box);
}

void CHoldWind::run_backup() {
    shelf::CHoldTana& tana = *m_tana;
    if (!usable_storage_place(tana.hokan_dir())) {
        tell(*this, "保管先が未入力です。\r\n[保管先変更]で指定してください。", "差分でバックアップ");
        show_backup_dialog(false);
        return;
    }
    const bool reverse = tana.hokan_muki() == 1;
    const std::string from = reverse ? tana.hokan_dir() : tana.list_folder();
    const std::string to = reverse ? tana.list_folder() : tana.hokan_dir();
    // Refuses nested trees before anything is saved or copied: "/a/" with "/a/b/" fails in either
    // direction, while "/a/" with "/c/" passes the test on the written paths.
    if (!backup_trees_apart(from, to)) {
        tell(*this,
             "互いにツリーが重複して親子関係にあります。\r\n無限ループになる可能性があるため、コピーできません。\r\n"
             "別のフォルダーを選んでください。",
             "差分でバックアップ");
        show_backup_dialog(false);
        return;
    }
    if (!m_backup_runner) {
        tell(*this, "この機能はまだありません。", "準備中");
        return;
    }
    // Taken while the dialog is still up, because its corner becomes request.at, where the
    // engine's first popup opens.
    const win::Rect dialog = win::window_rect(m_popup->window());
    hide_backup_dialog();
    const bool copy_program_data = tana.backup_copy_data_sw();
    if (copy_program_data && reverse) {
        // The copy brings the storage place's state in and the folder is
        // read again: what was changed here since the last save is saved
        // first, and a change that could not be saved stops the copy.
        const shelf::SaveOutcome saved = tana.write_folder();
        if (saved == shelf::SaveOutcome::declined || saved == shelf::SaveOutcome::failed) {
            tell(*this, "この棚の変更を保存できなかったため、コピーしませんでした。", "差分でバックアップ");
            show_backup_dialog(false);
            return;
        }
    }
    BackupRequest request;
    request.from = from;
    request.to = to;
    request.to_is_here = reverse;
    request.mirror = tana.backup_mirror_sw();
    request.copy_program_data = copy_program_data;
    request.owner = m_hwnd;
    request.look = box_look();
    request.at = {dialog.left, dialog.top};
    // Captures this, so the runner may call it during the run but must not keep it beyond the
    // window's life.
    request.redraw_owner = [this] { redraw_all(); };

    // A copy of the string, made before the run: reload below replaces the shelf's settings with
    // those brought from the storage place, and this folder's own place has to be put back
    // afterwards.
    const std::string kept_place = tana.hokan_dir();
    const BackupOutcome outcome = m_backup_runner(request);
    // A stopped delete pass means nothing was copied, so there is no new state to read and the
    // mirror option stays as chosen.
    if (!outcome.delete_pass_stopped) {
        // A reverse run with the program's data brought the storage place's
        // state into the shown folder: show it, but keep this folder's own
        // storage place and direction.
        if (request.copy_program_data && reverse) {
            reload(false);
            tana.set_storage_place(kept_place);
            tana.set_backup_reverse(true);
        }
        // Mirror runs a delete pass, so it has to be chosen anew for the next backup. This comes
        // after reload, which could otherwise bring a stored setting back.
        tana.set_backup_mirror_sw(false);
    }
    redraw_all();
}

}  // namespace ui
