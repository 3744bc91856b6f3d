/*
 * Builds the settings menu as a flat table of rows from a snapshot of the current settings. A
 * small builder owns the table: its constructor puts in the title, each chained call appends one
 * row, and take() hands the result over at the end. The order of the calls is therefore the order
 * on screen, and a command placed beside another must directly follow it. Marks and paths come
 * from the context alone, so a changed setting shows only in a newly built table.
 */
#include "ui/settings_menu.h"

#include "controls/command_ids.h"
#include "ui/bar.h"
#include "ui/command_ids.h"

namespace ui::menus {

namespace {

constexpr const char* kSeparatorText = "----------";
// Lies outside the 0 and 1 of marker(), so a command without an on/off state differs from one that
// is switched off.
constexpr double kNoMarker = -1;

double marker(bool on) { return on ? 1 : 0; }

// Rows in the order the user sees them; x offsets in half text heights.
class SettingsRows {
public:
    SettingsRows() { m_rows.push_back({controls::kRowTitle, kProductVersion}); }

    SettingsRows& separator() {
        m_rows.push_back({controls::kRowSeparator, kSeparatorText});
        return *this;
    }
    SettingsRows& heading(const char* text) { return plain(text, 0); }
    // Takes the text by value because the paths come from the const context: they are copied once
    // and then moved into the row.
    SettingsRows& plain(std::string text, int x_offset) {
        m_rows.push_back({controls::kRowText, std::move(text), 0, 1, x_offset});
        return *this;
    }
    // A command on a new row.
    SettingsRows& row(int id, const char* text, int x_offset, double marker_value = kNoMarker, int grade = 0) {
        // The 1 after the grade starts a new line; beside() passes 0 there to stay on the current
        // one.
        m_rows.push_back({id, text, grade, 1, x_offset, -1, marker_value});
        return *this;
    }
    // A command on the row before.
    SettingsRows& beside(int id, const char* text, int x_offset, double marker_value) {
        // The offset must clear the text before it, as with 5, 20 and 35 for the three binder
        // types. The grade is fixed at 0, so this entry would remain if the row before it were
        // left out for its grade.
        m_rows.push_back({id, text, 0, 0, x_offset, -1, marker_value});
        return *this;
    }
    // Moves the table out, so it must be the last call on the builder.
    std::vector<MenuRow> take() { return std::move(m_rows); }

private:
    std::vector<MenuRow> m_rows;
};

}  // namespace

// Choices marked from one value exclude each other: binder_style 1 gives the marks 0, 1, 0. The
// full and simple choices have a state each, so both or neither may be marked. The detailed
// manual's grade of 2 keeps it out of the menu at grades 0 and 1. Without a home position, its
// line is an empty text row.
std::vector<MenuRow> settings_menu_rows(const SettingsMenuContext& c) {
    namespace cmd = wind_cmd;
    SettingsRows rows;
    rows.separator()
        .heading("<バインダースタイル>")
        .row(cmd::binder_style_a, "タイプＡ", 5, marker(c.binder_style == 0))
        .beside(cmd::binder_style_b, "タイプＢ", 20, marker(c.binder_style == 1))
        .beside(cmd::binder_style_c, "タイプＣ", 35, marker(c.binder_style == 2))
        .separator()
        .heading("<書棚スタイル>")
        .row(cmd::skin_sky_blue, "空色のイメージ", 5, marker(c.haikei_style == 1))
        .beside(cmd::skin_jet_black, "漆黒のイメージ", 25, marker(c.haikei_style == 2))
        .separator()
        .heading("<操作ボタン>")
        .row(cmd::pan_button_shown, "上下左右　移動ボタン", 5, marker(c.shows.pan == kShown))
        .row(cmd::zoom_button_shown, "表示棚　拡大縮小ボタン", 5, marker(c.shows.zoom == kShown))
        .row(cmd::icon_button_shown, "アイコン表示　ON/OFFボタン", 5, marker(c.shows.disp_icon == kShown))
        .beside(cmd::icons_on_items, "表示ＯＮ", 40, marker(c.disp_icon_sw == 1))
        .row(cmd::choice_groups_shown, "表示項目ボタン", 5, marker(c.shows.all == 1))
        .beside(cmd::full_choice, "フル指定", 25, marker(c.shows.title == kShown))
        .beside(cmd::simple_choice, "簡易指定", 40, marker(c.shows.short_title == kShown))
        .separator()
        .heading("<その他>")
        .row(cmd::image_icons, "写真等をアイコンで表示(重い)", 5, marker(c.disp_image_by_icon == 1))
        .row(cmd::fine_text, "美文字で表示", 5, marker(c.gdiout == 1))
        .separator()
        .heading("<操作グレード>　右クリックメニュー")
        .row(cmd::grade_simple, "簡単　( 色指定　イメージ指定 等)", 5, marker(c.grade == 0))
        .row(cmd::grade_normal, "普通　( マーク機能　集める機能　)", 5, marker(c.grade == 1))
        .row(cmd::grade_pro, "プロ　( モニター機能　タイプ変更　ロックなど高度な処理 )", 5, marker(c.grade == 2))
        .row(cmd::grade_administrator, "管理者( ファイルのバックアップ機能 )", 5, marker(c.grade == 3))
        .separator()
        .heading("<ホームポジション>")
        .row(cmd::home_at_program, "起動位置にする", 5)
        .plain(c.exe_dir, 5)
        .row(cmd::home_here, "ここにする", 5)
        .plain(c.shown_folder, 5)
        .row(cmd::home_elsewhere, "別の場所にする", 5)
        .heading("<現在のホームポジション>")
        .plain(c.home_position, 5)
        .separator()
        .row(cmd::update, "最新版へアップデート", 5)
        .separator()
        .row(cmd::detailed_manual, "詳細マニュアル", 5, kNoMarker, 2)
        .row(cmd::simple_help, "簡易ヘルプ", 5)
        .separator();
    return rows.take();
}

}  // namespace ui::menus
