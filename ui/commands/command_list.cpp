#include "ui/commands/command_list.h"

#include <algorithm>
#include <iterator>

#include "ui/bar.h"
#include "ui/commands/command_handlers.h"

namespace ui::commands {

namespace {

namespace win = platform::win;

double mark(bool on) { return on ? 1 : 0; }

constexpr Shortcut key(win::Key k, win::Modifiers held = {}) { return {k, held, false}; }
constexpr Shortcut item_key(win::Key k) { return {k, {}, true}; }
constexpr win::Modifiers kCtrl{.control = true};
constexpr win::Modifiers kAlt{.alt = true};

constexpr int kOk = controls::kCommandBoxOk;
constexpr int kYes = controls::kCommandBoxOk;

// The every-command test's ways to drive a command.
constexpr CommandTest on(TestTarget target) { return {.target = target}; }
constexpr CommandTest not_run(const char* why) { return {.not_run = why}; }

using enum Changes;
using T = TestTarget;

// Ascending by id, one row per command (laid out by hand, a row a command).
// clang-format off
constexpr CommandRow kRows[] = {
    {wind_cmd::add_bookend, "ブックエンド追加", 0, nullptr, {}, shelf, add_plain_bookend, on(T::shelf)},
    {wind_cmd::delete_bookends, "削除", 0, nullptr, {item_key(win::Key::del)}, shelf, delete_bookends,
     on(T::plain_bookend)},
    {wind_cmd::open_in_file_manager, "ｴｸｽﾌﾟﾛｰﾗで開く", 0, nullptr, {}, nothing, open_in_file_manager},
    {wind_cmd::open_with_program, "プログラムで開く", 1, nullptr, {}, nothing, open_with_program},
    {wind_cmd::back_board, "本棚に背板を付ける", 0, [](const Switches& s) { return 1.0 - s.back_open_sw; }, {},
     settings, switch_back_board},
    {wind_cmd::enter_folder, "中に入る", 0, nullptr, {}, nothing, enter_binder},
    {wind_cmd::enter_folder_new_window, "別窓で中に入る", 2, nullptr, {}, nothing, enter_binder_new_window},
    {wind_cmd::gather_right, "右側を集める", 0, nullptr, {}, shelf, gather_right, on(T::plain_bookend)},
    {wind_cmd::push_right_to_end, "右側を右端へ", 2, nullptr, {}, shelf, push_right_to_end, on(T::plain_bookend)},
    {wind_cmd::launch_right, "右側を全て起動する", 2, nullptr, {}, nothing, launch_right_side},
    {wind_cmd::background_shown, "表示　[する/しない]", 0, [](const Switches& s) { return double(s.haikei_sw); }, {},
     settings, switch_background},
    {wind_cmd::sort_right_by_title, "右側をタイトル順に並べる", 0, nullptr, {}, shelf, sort_right_by_title,
     on(T::plain_bookend)},
    {wind_cmd::sort_right_by_title_reverse, "右側をタイトル逆順に並べる", 0, nullptr, {}, shelf,
     sort_right_by_title, on(T::plain_bookend)},
    {wind_cmd::pan_up, nullptr, 0, nullptr, {}, shelf, pan_tiers, on(T::none)},
    {wind_cmd::pan_down, nullptr, 0, nullptr, {}, shelf, pan_tiers, on(T::none).after(wind_cmd::pan_up)},
    {wind_cmd::zoom_out, nullptr, 0, nullptr, {key(win::Key::minus, kCtrl)}, shelf, zoom_tiers, on(T::none)},
    {wind_cmd::zoom_in, nullptr, 0, nullptr, {key(win::Key::plus, kCtrl)}, shelf, zoom_tiers, on(T::none)},
    {wind_cmd::pan_right, nullptr, 0, nullptr, {}, shelf, pan_page, on(T::none)},
    {wind_cmd::pan_left, nullptr, 0, nullptr, {}, shelf, pan_page, on(T::none)},
    {wind_cmd::atr_bar, nullptr, 0, nullptr, {}, settings, switch_atr_bar,
     not_run("takes the state of the side bar's button, which only a click changes")},
    {wind_cmd::side_bar, nullptr, 0, nullptr, {}, settings, switch_side_bar,
     not_run("takes the state of the side bar's button, which only a click changes")},
    {wind_cmd::attribute_change, nullptr, 0, nullptr, {}, shelf, change_attribute,
     not_run("carries the attribute editor's report, which only the editor makes")},
    {wind_cmd::disp_icon, nullptr, 0, nullptr, {}, settings, switch_disp_icon,
     not_run("takes the state of the side bar's button, which only a click changes")},
    {wind_cmd::icons_on_items, "表示ＯＮ", 0, [](const Switches& s) { return mark(s.disp_icon_sw == 1); }, {},
     settings, switch_icons_on_items},
    {wind_cmd::image_icons, "写真等をアイコンで表示(重い)", 0,
     [](const Switches& s) { return mark(s.disp_image_by_icon == 1); }, {}, settings, switch_image_icons},
    {wind_cmd::background_default, "既定に戻す", 0, nullptr, {}, nothing, background_to_default},
    {wind_cmd::alarm, "アラーム設定(yyyy/mm/dd#hh:mm#h  h毎時 d毎日 w毎週 m毎月 y毎年)", 0, nullptr, {}, shelf,
     ask_alarm, on(T::launch_bookend).type("2031/02/03#04:05#d")},
    {wind_cmd::back_board_transparent, "半透明", 0, [](const Switches& s) { return double(s.seita_touka_sw); }, {},
     settings, switch_back_board_transparency},
    {wind_cmd::gather_same_code, "同じ分類のものを集める", 1, nullptr, {}, shelf, gather_same_code,
     on(T::plain_bookend)},
    {wind_cmd::code_to_right, "右側を全て同じ分類にする", 0, nullptr, {}, shelf, copy_code_to_right_side,
     on(T::plain_bookend).answer(kOk)},
    {wind_cmd::return_to_code, "同じ分類の位置に戻す", 1, nullptr, {}, shelf, return_to_code, on(T::folder)},
    {wind_cmd::select_right, "右側を全部選択する", 1, nullptr, {}, nothing, select_right},
    {wind_cmd::select_tier, "この段の物を全部選択する", 2, nullptr, {}, nothing, select_tier},
    {wind_cmd::select_all_folders, "書棚にあるバインダーを全部選択する", 2, nullptr, {}, nothing,
     select_all_folders},
    {wind_cmd::insert_tier, "この段の下に新しい段を追加する", 1, nullptr, {}, shelf, insert_tier,
     on(T::shelf)},
    {wind_cmd::delete_tier, "この段を削除する", 1, nullptr, {}, shelf, delete_tier, on(T::shelf)},
    {wind_cmd::tier_name, "この段に名前を付ける", 1, nullptr, {}, shelf, ask_tier_name,
     on(T::shelf).type("lower tier")},
    {wind_cmd::jump_elsewhere, "別のフォルダーにジャンプする", 2, nullptr, {}, nothing, jump_to_other_folder},
    {wind_cmd::upper_folder,
     "上層のフォルダーに移動する",
     2,
     nullptr,
     {key(win::Key::up, kAlt), key(win::Key::back_space)},
     nothing,
     open_upper_folder},
    {wind_cmd::enter_jump, "中に入る", 0, nullptr, {}, nothing, enter_jump_target},
    {wind_cmd::enter_jump_new_window, "別窓で中に入る", 2, nullptr, {}, nothing, enter_jump_target_new_window},
    {wind_cmd::change_jump_target, "ジャンプ先を変更する", 2, nullptr, {}, shelf, change_jump_target,
     on(T::jump_bookend).choose("elsewhere")},
    {wind_cmd::make_plain_bookend, "ブックエンドにする", 2, nullptr, {}, shelf, make_plain_bookend,
     on(T::launch_bookend).answer(kOk)},
    {wind_cmd::erase_program_files, "全クィレルタ関連ファイルの消去", 3, nullptr, {}, shelf, erase_program_files,
     not_run("erases the stored state itself, which nothing reads back")},
    {wind_cmd::restore_everything, "全部元の状態に戻す", 1, nullptr, {}, nothing, restore_everything},
    {wind_cmd::refresh, "最新の情報に更新する", 1, nullptr, {key(win::function_key(5))}, nothing, refresh},
    {wind_cmd::update_surface_sizes, "表層ｻｲｽﾞの情報を更新する", 1, nullptr, {}, shelf, update_sizes, on(T::folder)},
    {wind_cmd::update_deep_sizes, "深層ｻｲｽﾞの情報を更新する", 1, nullptr, {}, shelf, update_sizes, on(T::folder)},
    {wind_cmd::take_files, "ファイルを棚に取り込む", 0, nullptr, {}, shelf, ask_file_pattern,
     on(T::shelf).type("*.txt")},
    {wind_cmd::delete_missing_launches, "ファイルの無くなった起動型ブックエンドを削除", 1, nullptr, {}, shelf,
     delete_lost_bookends, on(T::shelf).answer(kOk)},
    {wind_cmd::delete_missing_jumps, "行き先の無くなったジャンプ型ブックエンドを削除", 1, nullptr, {}, shelf,
     delete_lost_bookends, on(T::shelf).answer(kOk)},
    {wind_cmd::mark_on, "マーク　ＯＮ", 0, nullptr, {}, shelf, set_marks, on(T::folder)},
    {wind_cmd::mark_off, "マーク　ＯＦＦ", 0, nullptr, {}, shelf, set_marks, on(T::jump_bookend).after(wind_cmd::mark_on)},
    {wind_cmd::change_launch_file, "起動ファイルを変更する", 2, nullptr, {}, shelf, change_launch_file,
     on(T::launch_bookend).choose("shown/plan.txt")},
    {wind_cmd::image_from_same_name, "イメージを自動で取得", 0, nullptr, {}, shelf, image_from_same_name,
     on(T::launch_bookend)},
    {wind_cmd::change_image, "イメージを変更する", 0, nullptr, {}, shelf, change_image,
     on(T::plain_bookend).choose("pictures/cover.png")},
    {wind_cmd::image_off, "イメージＯＦＦ", 0, nullptr, {}, shelf, image_off,
     on(T::plain_bookend).after(wind_cmd::change_image)},
    {wind_cmd::dropped_image, "ブックエンドのイメージを変更", 1, nullptr, {}, shelf, dropped_image,
     on(T::dropped_image)},
    {wind_cmd::dropped_background, "このフォルダーの背景を変更", 1, nullptr, {}, settings, dropped_background,
     on(T::dropped_image)},
    {wind_cmd::choose_background, "指定・変更する", 0, nullptr, {}, settings, choose_background,
     on(T::background).choose("pictures/cover.png").answer(kOk)},
    {backup_cmd::open_dialog, "差分でバックアップ", 3, nullptr, {}, nothing, open_backup_dialog},
    {backup_cmd::start, "開始", 0, nullptr, {}, nothing, start_backup},
    {backup_cmd::cancel, "中止", 0, nullptr, {}, nothing, cancel_backup_dialog},
    {backup_cmd::browse, "転送先参照", 0, nullptr, {}, shelf, browse_storage_place,
     not_run("a row of the backup dialog, which its own tests drive")},
    {backup_cmd::reverse, "逆 転 送", 0, nullptr, {}, shelf, switch_backup_option,
     not_run("a row of the backup dialog, which its own tests drive")},
    {backup_cmd::open_storage_place, "転送先をｴｸｽﾌﾟﾛｰﾗで開く", 0, nullptr, {}, nothing, open_storage_place},
    {backup_cmd::mirror, "fromと同じにする(fromに無いものは削除,日付が違えば上書き)", 0, nullptr, {}, shelf, switch_backup_option,
     not_run("a row of the backup dialog, which its own tests drive")},
    {backup_cmd::program_data, "クィレルタ情報もコピーする", 0, nullptr, {}, shelf, switch_backup_option,
     not_run("a row of the backup dialog, which its own tests drive")},
    {backup_cmd::clear_storage_place, "転送先解消", 0, nullptr, {}, shelf, switch_backup_option,
     not_run("a row of the backup dialog, which its own tests drive")},
    {wind_cmd::open_image_folder, "イメージフォルダを開く", 1, nullptr, {}, nothing, open_image_folder},
    {wind_cmd::title_colour, "タイトルの色指定", 0, nullptr, {}, shelf, title_colour, on(T::folder)},
    {wind_cmd::make_book, "「普通のフォルダー」を「ブック型」に変更する", 1, nullptr, {}, shelf, make_book,
     on(T::folder).answer(kOk)},
    {wind_cmd::make_binder, "「ブック型」を「普通のフォルダー」に戻す", 1, nullptr, {}, shelf, make_binder,
     on(T::folder).after(wind_cmd::make_book)},
    {wind_cmd::file_to_book, "「ファイル」を「ブック型」に変更する", 1, nullptr, {}, shelf, file_to_book,
     on(T::launch_bookend).answer(kOk)},
    {wind_cmd::dropped_jump, "ジャンプ型ブックエンドを作成", 0, nullptr, {}, shelf, add_dropped_jump,
     on(T::dropped_folder)},
    {wind_cmd::dropped_launch, "起動型ブックエンドを作成", 0, nullptr, {}, shelf, add_dropped_launch,
     on(T::dropped_image)},
    {wind_cmd::dropped_cancel, "キャンセル", 0, nullptr, {}, nothing, do_nothing},
    {wind_cmd::monitor_dropped, "モニターフォルダーの新規作成", 2, nullptr, {}, shelf, monitor_dropped_folder,
     on(T::dropped_folder).type("watched")},
    {wind_cmd::monitor_dropped_full, "内部の層もフルに作成", 2, nullptr, {}, shelf, monitor_dropped_folder,
     on(T::dropped_folder).type("watched")},
    {wind_cmd::dropped_launch_with_image, "起動型ブックエンドをイメージで作成", 1, nullptr, {}, shelf,
     add_dropped_launch, on(T::dropped_image)},
    {wind_cmd::fine_text, "美文字で表示", 0, [](const Switches& s) { return mark(s.gdiout == 1); }, {}, user_values,
     switch_fine_text},
    {wind_cmd::pan_button_shown, "上下左右　移動ボタン", 0, [](const Switches& s) { return mark(s.shows.pan == kShown); },
     {}, settings, switch_side_control},
    {wind_cmd::zoom_button_shown, "表示棚　拡大縮小ボタン", 0,
     [](const Switches& s) { return mark(s.shows.zoom == kShown); }, {}, settings, switch_side_control},
    {wind_cmd::icon_button_shown, "アイコン表示　ON/OFFボタン", 0,
     [](const Switches& s) { return mark(s.shows.disp_icon == kShown); }, {}, settings, switch_side_control},
    {wind_cmd::full_choice, "フル指定", 0, [](const Switches& s) { return mark(s.shows.title == kShown); }, {},
     settings, choose_choice_group, on(T::none).after(wind_cmd::simple_choice)},
    {wind_cmd::simple_choice, "簡易指定", 0, [](const Switches& s) { return mark(s.shows.short_title == kShown); },
     {}, settings, choose_choice_group},
    {wind_cmd::binder_style_a, "タイプＡ", 0, [](const Switches& s) { return mark(s.binder_style == 0); }, {},
     settings, choose_binder_style, on(T::none).after(wind_cmd::binder_style_b)},
    {wind_cmd::binder_style_b, "タイプＢ", 0, [](const Switches& s) { return mark(s.binder_style == 1); }, {},
     settings, choose_binder_style},
    {wind_cmd::binder_style_c, "タイプＣ", 0, [](const Switches& s) { return mark(s.binder_style == 2); }, {},
     settings, choose_binder_style},
    {wind_cmd::skin_sky_blue, "空色のイメージ", 0, [](const Switches& s) { return mark(s.haikei_style == 1); }, {},
     settings, choose_skin},
    {wind_cmd::skin_jet_black, "漆黒のイメージ", 0, [](const Switches& s) { return mark(s.haikei_style == 2); }, {},
     settings, choose_skin, on(T::none).after(wind_cmd::skin_sky_blue)},
    {wind_cmd::update, "最新版へアップデート", 0, nullptr, {}, nothing, start_update},
    {wind_cmd::simple_help, "簡易ヘルプ", 0, nullptr, {key(win::function_key(1))}, nothing, show_help},
    {wind_cmd::lock_on, "ロック　ＯＮ", 2, nullptr, {}, shelf, set_locks, on(T::launch_bookend)},
    {wind_cmd::lock_off, "ロック　ＯＦＦ", 2, nullptr, {}, shelf, set_locks,
     on(T::launch_bookend).after(wind_cmd::lock_on)},
    {wind_cmd::choice_groups_shown, "表示項目ボタン", 0, [](const Switches& s) { return mark(s.shows.all == 1); },
     {}, settings, switch_choice_groups},
    {wind_cmd::grade_simple, "簡単　( 色指定　イメージ指定 等)", 0,
     [](const Switches& s) { return mark(s.grade == 0); }, {}, settings, choose_grade},
    {wind_cmd::grade_normal, "普通　( マーク機能　集める機能　)", 0,
     [](const Switches& s) { return mark(s.grade == 1); }, {}, settings, choose_grade},
    {wind_cmd::grade_pro, "プロ　( モニター機能　タイプ変更　ロックなど高度な処理 )", 0,
     [](const Switches& s) { return mark(s.grade == 2); }, {}, settings, choose_grade},
    {wind_cmd::grade_administrator, "管理者( ファイルのバックアップ機能 )", 0,
     [](const Switches& s) { return mark(s.grade == 3); }, {}, settings, choose_grade, on(T::none).after(wind_cmd::grade_simple)},
    {wind_cmd::new_folder, "フォルダーの新規作成", 2, nullptr, {}, shelf, ask_folder_name,
     on(T::shelf).type("made here")},
    {wind_cmd::new_monitor, "モニターフォルダーの新規作成", 2, nullptr, {}, shelf, choose_monitor_target,
     on(T::shelf).choose("watched").type("watched")},
    {wind_cmd::new_monitor_full, "下層もフルに作成", 2, nullptr, {}, shelf, choose_monitor_target,
     on(T::shelf).choose("watched").type("watched")},
    {wind_cmd::delete_binders, "バインダー削除", 2, nullptr, {item_key(win::Key::del)}, shelf, delete_binders,
     on(T::folder).answer(kYes)},
    {wind_cmd::detailed_manual, "詳細マニュアル", 2, nullptr, {}, nothing, show_manual},
    {wind_cmd::home_at_program, "起動位置にする", 0, nullptr, {}, settings, home_at_program,
     on(T::none).after(wind_cmd::home_here)},
    {wind_cmd::home_here, "ここにする", 0, nullptr, {}, settings, home_here},
    {wind_cmd::home_elsewhere, "別の場所にする", 0, nullptr, {}, settings, home_elsewhere,
     on(T::none).choose("elsewhere")},
};
// clang-format on

constexpr bool ascending_and_unique() {
    for (std::size_t i = 1; i < std::size(kRows); ++i)
        if (kRows[i - 1].id >= kRows[i].id) return false;
    return true;
}
static_assert(ascending_and_unique(), "the command list is sorted by id, one row per command");

// That every row has its handler is checked by the command table's tests:
// a sanitizer build cannot compare a function's address in a constant.

}  // namespace

std::span<const CommandRow> command_rows() { return kRows; }

const CommandRow* find_command(int id) {
    const auto* end = std::end(kRows);
    const auto* found =
        std::lower_bound(std::begin(kRows), end, id, [](const CommandRow& row, int wanted) { return row.id < wanted; });
    return found != end && found->id == id ? found : nullptr;
}

const CommandRow& command(int id) {
    static constexpr CommandRow kUnknown{.id = 0, .text = ""};
    const CommandRow* row = find_command(id);
    return row ? *row : kUnknown;
}

}  // namespace ui::commands
