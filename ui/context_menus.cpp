#include "ui/context_menus.h"

#include <optional>

#include "controls/command_ids.h"
#include "controls/hold_popup.h"
#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "ui/command_ids.h"
#include "ui/mouse_interaction.h"

namespace ui::menus {

namespace {

constexpr const char* kSeparatorText = "----------";
constexpr int kGrey = 8421504;  // red, green and blue 128
constexpr int kRed = 255;

// Builds one menu, row by row, in the order the user sees.
class Rows {
public:
    explicit Rows(const char* title) { m_rows.push_back({controls::kRowTitle, title}); }

    Rows& command(int id, const char* text, int grade = 0) {
        m_rows.push_back({id, text, grade});
        return *this;
    }
    // A command on the row before, x_offset half text heights in.
    Rows& beside(int id, const char* text, int grade, int x_offset) {
        m_rows.push_back({id, text, grade, 0, x_offset});
        return *this;
    }
    Rows& separator(int grade = 0, int colour = -1) {
        m_rows.push_back({controls::kRowSeparator, kSeparatorText, grade, 1, 0, colour});
        return *this;
    }
    Rows& text(const char* text, int colour = -1) {
        m_rows.push_back({controls::kRowText, text, 0, 1, 0, colour});
        return *this;
    }
    Rows& indented(int id, const char* text, int x_offset, double marker = -1) {
        m_rows.push_back({id, text, 0, 1, x_offset, -1, marker});
        return *this;
    }
    Rows& marked(int id, const char* text, double marker) {
        m_rows.push_back({id, text, 0, 1, 0, -1, marker});
        return *this;
    }
    Rows& marked_beside(int id, const char* text, int x_offset, double marker) {
        m_rows.push_back({id, text, 0, 0, x_offset, -1, marker});
        return *this;
    }
    Rows& coloured(int id, const char* text, int colour) {
        m_rows.push_back({id, text, 0, 1, 0, colour});
        return *this;
    }
    std::vector<MenuRow> take() { return std::move(m_rows); }

private:
    std::vector<MenuRow> m_rows;
};

constexpr const char* kOpenInFileManager = "ｴｸｽﾌﾟﾛｰﾗで開く";
constexpr const char* kTitleColour = "タイトルの色指定";
constexpr const char* kSameCodePlace = "同じ分類の位置に戻す";
constexpr const char* kMarkOn = "マーク　ＯＮ";
constexpr const char* kMarkOff = "マーク　ＯＦＦ";

// The end of every bookend menu: the image rows and the delete row.
void add_image_and_delete_rows(Rows& rows) {
    rows.command(wind_cmd::image_from_same_name, "イメージを自動で取得")
        .command(wind_cmd::change_image, "イメージを変更する")
        .beside(wind_cmd::open_image_folder, "イメージフォルダを開く", 1, 25)
        .command(wind_cmd::image_off, "イメージＯＦＦ")
        .separator()
        .separator()
        .command(wind_cmd::delete_bookends, "削除");
}

std::vector<MenuRow> folder_rows(const MenuContext& c) {
    Rows rows("バインダー");
    rows.command(wind_cmd::open_in_file_manager, kOpenInFileManager)
        .separator()
        .command(wind_cmd::enter_folder, "中に入る")
        .beside(wind_cmd::enter_folder_new_window, "別窓で中に入る", 2, 20)
        .separator()
        .command(wind_cmd::title_colour, kTitleColour)
        .separator();
    if (c.book_type)
        rows.command(wind_cmd::make_binder, "「ブック型」を「普通のフォルダー」に戻す", 1);
    else
        rows.command(wind_cmd::make_book, "「普通のフォルダー」を「ブック型」に変更する", 1);
    rows.separator(1)
        .command(wind_cmd::return_to_code, kSameCodePlace, 1)
        .separator(1)
        .command(wind_cmd::update_surface_sizes, "表層ｻｲｽﾞの情報を更新する", 1)
        .command(wind_cmd::update_deep_sizes, "深層ｻｲｽﾞの情報を更新する", 1)
        .separator()
        .command(wind_cmd::mark_on, kMarkOn)
        .command(wind_cmd::mark_off, kMarkOff)
        .separator()
        .separator(2)
        .command(wind_cmd::delete_binders, "バインダー削除", 2);
    return rows.take();
}

// The three bookend menus share one layout: a row is present in the menus
// whose grade is given and absent where it is none.
struct BookendGrades {
    std::optional<int> parent, plain, jump;
};

std::vector<MenuRow> bookend_rows(TargetKind target, const MenuContext& c) {
    const char* title = target == TargetKind::parent_bookend  ? "親ブックエンド"
                        : target == TargetKind::plain_bookend ? "ブックエンド"
                                                              : "ジャンプ型ブックエンド";
    Rows rows(title);
    auto grade_of = [target](const BookendGrades& g) {
        return target == TargetKind::parent_bookend ? g.parent : target == TargetKind::plain_bookend ? g.plain : g.jump;
    };
    auto command = [&](int id, const char* text, BookendGrades g) {
        if (auto grade = grade_of(g)) rows.command(id, text, *grade);
    };
    auto separator = [&](BookendGrades g) {
        if (auto grade = grade_of(g)) rows.separator(*grade);
    };
    const BookendGrades all{0, 0, 0};
    const bool jump = target == TargetKind::jump_bookend;

    command(wind_cmd::open_in_file_manager, kOpenInFileManager, all);
    separator({{}, {}, 0});
    command(wind_cmd::enter_jump, "中に入る", {{}, {}, 0});
    if (jump) rows.beside(wind_cmd::enter_jump_new_window, "別窓で中に入る", 2, 20);
    separator({1, 1, 1});
    command(wind_cmd::select_right, "右側を全部選択する", {1, 1, 1});
    separator(all);
    command(wind_cmd::gather_right, "右側を集める", all);
    command(wind_cmd::push_right_to_end, "右側を右端へ", {2, 2, 2});
    command(wind_cmd::sort_right_by_title, "右側をタイトル順に並べる", all);
    command(wind_cmd::sort_right_by_title_reverse, "右側をタイトル逆順に並べる", all);
    separator(all);
    if (target == TargetKind::plain_bookend) {
        rows.command(wind_cmd::alarm, "アラーム設定(yyyy/mm/dd#hh:mm#h  h毎時 d毎日 w毎週 m毎月 y毎年)右側全て起動");
        rows.separator();
    }
    command(wind_cmd::title_colour, kTitleColour, all);
    separator({1, 1, 0});
    if (jump) {
        if (c.book_type)
            rows.command(wind_cmd::make_binder, "ジャンプ先の「ブック型」を「普通のフォルダー」に戻す", 1);
        else
            rows.command(wind_cmd::make_book, "ジャンプ先の「普通のフォルダー」を「ブック型」に変更する", 1);
        rows.separator(1);
    }
    command(wind_cmd::gather_same_code, "同じ分類のものを集める", {1, 1, 1});
    separator({0, 0, 2});
    if (jump) {
        rows.command(wind_cmd::change_jump_target, "ジャンプ先を変更する", 2);
        rows.separator(1);
    }
    command(wind_cmd::code_to_right, "右側を全て同じ分類にする", {0, 0, {}});
    separator({{}, 2, {}});
    command(wind_cmd::launch_right, "右側を全て起動する", {{}, 2, {}});
    separator({0, 0, {}});
    command(wind_cmd::mark_on, kMarkOn, {0, 0, 1});
    command(wind_cmd::mark_off, kMarkOff, {0, 0, 1});
    separator(all);
    add_image_and_delete_rows(rows);
    return rows.take();
}

std::vector<MenuRow> launch_rows() {
    Rows rows("起動型ブックエンド");
    rows.command(wind_cmd::open_in_file_manager, kOpenInFileManager)
        .separator(1)
        .command(wind_cmd::open_with_program, "プログラムで開く", 1)
        .command(wind_cmd::change_launch_file, "起動ファイルを変更する", 2)
        .command(wind_cmd::make_plain_bookend, "ブックエンドにする", 2)
        .separator()
        .command(wind_cmd::alarm, "アラーム設定(yyyy/mm/dd#hh:mm#h  h毎時 d毎日 w毎週 m毎月 y毎年)")
        .separator()
        .command(wind_cmd::title_colour, kTitleColour)
        .separator()
        .command(wind_cmd::file_to_book, "「ファイル」を「ブック型」に変更する", 1)
        .separator(1)
        .command(wind_cmd::return_to_code, kSameCodePlace, 1)
        .separator()
        .command(wind_cmd::mark_on, kMarkOn)
        .command(wind_cmd::mark_off, kMarkOff)
        .separator(2)
        .command(wind_cmd::lock_on, "ロック　ＯＮ", 2)
        .command(wind_cmd::lock_off, "ロック　ＯＦＦ", 2)
        .separator();
    add_image_and_delete_rows(rows);
    return rows.take();
}

std::vector<MenuRow> shelf_rows(const MenuContext& c) {
    Rows rows("棚");
    rows.command(wind_cmd::open_in_file_manager, kOpenInFileManager)
        .beside(backup_cmd::open_dialog, "差分でバックアップ", 3, 35)
        .command(wind_cmd::refresh, "最新の情報に更新する", 1)
        .separator(2)
        .command(wind_cmd::select_tier, "この段の物を全部選択する", 2)
        .command(wind_cmd::select_all_folders, "書棚にあるバインダーを全部選択する", 2)
        .separator(2)
        .command(wind_cmd::upper_folder, "上層のフォルダーに移動する", 2)
        .command(wind_cmd::jump_elsewhere, "別のフォルダーにジャンプする", 2)
        .separator()
        .command(wind_cmd::take_files, "ファイルを棚に取り込む")
        .command(wind_cmd::delete_missing_launches, "ファイルの無くなった起動型ブックエンドを削除", 1)
        .command(wind_cmd::delete_missing_jumps, "行き先の無くなったジャンプ型ブックエンドを削除", 1)
        .separator(1)
        .command(wind_cmd::restore_everything, "全部元の状態に戻す", 1)
        .separator(1)
        .command(wind_cmd::tier_name, "この段に名前を付ける", 1)
        .command(wind_cmd::insert_tier, "この段の下に新しい段を追加する", 1)
        .command(wind_cmd::delete_tier, "この段を削除する", 1)
        .separator()
        .marked(wind_cmd::back_board, "本棚に背板を付ける", 1 - c.back_open_sw)
        .marked_beside(wind_cmd::back_board_transparent, "半透明", 25, c.seita_touka_sw)
        .separator(2)
        .command(wind_cmd::new_folder, "フォルダーの新規作成", 2)
        .command(wind_cmd::new_monitor, "モニターフォルダーの新規作成", 2)
        .beside(wind_cmd::new_monitor_full, "下層もフルに作成", 2, 35)
        .separator()
        .command(wind_cmd::add_bookend, "ブックエンド追加");
    return rows.take();
}

std::vector<MenuRow> background_rows(const MenuContext& c) {
    Rows rows("背景のメニュー　　　　　　　　");
    rows.text("<背景イメージ>")
        .indented(wind_cmd::background_shown, "表示　[する/しない]", 5, c.haikei_sw)
        .indented(wind_cmd::choose_background, "指定・変更する", 5)
        .indented(wind_cmd::background_default, "既定に戻す", 5)
        .separator();
    if (c.ctrl_and_alt) {
        constexpr const char* kErase = "全クィレルタ関連ファイルの消去";
        if (c.grade >= 3) {
            rows.separator().coloured(wind_cmd::erase_program_files, kErase, kRed).separator();
        } else {
            rows.text("以下のメニューは「操作グレード」が管理者以上で有効です。")
                .separator(0, kGrey)
                .text(kErase, kGrey)
                .separator(0, kGrey);
        }
    }
    return rows.take();
}

std::vector<MenuRow> dropped_rows(const MenuContext& c) {
    Rows rows("ｴｸｽﾌﾟﾛｰﾗからドロップされました");
    rows.separator()
        .command(wind_cmd::dropped_jump, "ジャンプ型ブックエンドを作成")
        .separator()
        .command(wind_cmd::dropped_launch, "起動型ブックエンドを作成")
        .command(wind_cmd::dropped_launch_with_image, "起動型ブックエンドをイメージで作成", 1)
        .separator(2)
        .command(wind_cmd::monitor_dropped, "モニターフォルダーの新規作成", 2)
        .beside(wind_cmd::monitor_dropped_full, "内部の層もフルに作成", 2, 35);
    if (c.dropped_image_on_item) rows.separator(1).command(wind_cmd::dropped_image, "ブックエンドのイメージを変更", 1);
    if (c.dropped_image_on_background)
        rows.separator(1).command(wind_cmd::dropped_background, "このフォルダーの背景を変更", 1);
    rows.separator().command(wind_cmd::dropped_cancel, "キャンセル");
    return rows.take();
}

}  // namespace

TargetKind target_kind(const shelf::CHoldTana& tana, int menu_index) {
    if (menu_index == kMenuDropped) return TargetKind::dropped;
    if (menu_index == shelf::kHitShelf) return TargetKind::shelf;
    if (menu_index == shelf::kHitOutside || menu_index == shelf::kHitFrame) return TargetKind::background;
    if (!tana.valid_index(menu_index)) return TargetKind::none;
    switch (tana.m_items[static_cast<std::size_t>(menu_index)].item_class()) {
    case shelf::kClassFolder: return TargetKind::folder;
    case shelf::kClassParentBookend: return TargetKind::parent_bookend;
    case shelf::kClassPlainBookend: return TargetKind::plain_bookend;
    case shelf::kClassJumpBookend: return TargetKind::jump_bookend;
    case shelf::kClassLaunchBookend: return TargetKind::launch_bookend;
    default: return TargetKind::none;
    }
}

std::vector<MenuRow> menu_rows(TargetKind kind, const MenuContext& context) {
    switch (kind) {
    case TargetKind::folder: return folder_rows(context);
    case TargetKind::parent_bookend:
    case TargetKind::plain_bookend:
    case TargetKind::jump_bookend: return bookend_rows(kind, context);
    case TargetKind::launch_bookend: return launch_rows();
    case TargetKind::shelf: return shelf_rows(context);
    case TargetKind::background: return background_rows(context);
    case TargetKind::dropped: return dropped_rows(context);
    case TargetKind::none: break;
    }
    return {};
}

void fill_menu(controls::CHoldPopup& popup, const std::vector<MenuRow>& rows) {
    popup.clear();
    for (const MenuRow& row : rows)
        popup.add(row.id, row.colour, row.marker, row.x_offset, row.advance, row.grade,
                  platform::text::to_cp932(row.text));
}

}  // namespace ui::menus
