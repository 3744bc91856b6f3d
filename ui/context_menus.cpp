#include "ui/context_menus.h"

#include <optional>

#include "controls/command_ids.h"
#include "controls/hold_popup.h"
#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "ui/commands/command_list.h"
#include "ui/mouse_interaction.h"

namespace ui::menus {

namespace {

constexpr const char* kSeparatorText = "----------";
constexpr int kGrey = 8421504;  // red, green and blue 128
// Red sits in the low byte, so 255 alone leaves green and blue at 0.
constexpr int kRed = 255;

commands::Switches switches_of(const MenuContext& c) {
    commands::Switches s;
    s.back_open_sw = c.back_open_sw;
    s.seita_touka_sw = c.seita_touka_sw;
    s.haikei_sw = c.haikei_sw;
    s.grade = c.grade;
    return s;
}

// Builds one menu, row by row, in the order the user sees. A command row
// takes its text, grade and marker from the command list unless the menu
// words it or grades it its own way.
class Rows {
public:
    Rows(const char* title, const MenuContext& c) : m_switches(switches_of(c)) {
        m_rows.push_back({controls::kRowTitle, title});
    }

    Rows& command(int id) { return command(id, commands::command(id).grade); }
    Rows& command(int id, int grade) { return add(id, nullptr, grade, 1, 0); }
    // The menu's own wording of the command.
    Rows& command_as(int id, const char* text, int grade) { return add(id, text, grade, 1, 0); }
    // A command on the row before, x_offset half text heights in.
    Rows& beside(int id, int x_offset) { return add(id, nullptr, commands::command(id).grade, 0, x_offset); }
    Rows& indented(int id, int x_offset) { return add(id, nullptr, commands::command(id).grade, 1, x_offset); }
    Rows& coloured(int id, int colour) {
        add(id, nullptr, 0, 1, 0);
        m_rows.back().colour = colour;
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
    std::vector<MenuRow> take() { return std::move(m_rows); }

private:
    Rows& add(int id, const char* text, int grade, double advance, int x_offset) {
        const commands::CommandRow& row = commands::command(id);
        const double marker = row.marker ? row.marker(m_switches) : -1;
        m_rows.push_back({id, text ? text : row.text, grade, advance, x_offset, -1, marker});
        return *this;
    }

    commands::Switches m_switches;
    std::vector<MenuRow> m_rows;
};

// The end of every bookend menu: the image rows and the delete row.
void add_image_and_delete_rows(Rows& rows) {
    rows.command(wind_cmd::image_from_same_name)
        .command(wind_cmd::change_image)
        .beside(wind_cmd::open_image_folder, 25)
        .command(wind_cmd::image_off)
        .separator()
        .separator()
        .command(wind_cmd::delete_bookends);
}

std::vector<MenuRow> folder_rows(const MenuContext& c) {
    Rows rows("バインダー", c);
    rows.command(wind_cmd::open_in_file_manager)
        .separator()
        .command(wind_cmd::enter_folder)
        .beside(wind_cmd::enter_folder_new_window, 20)
        .separator()
        .command(wind_cmd::title_colour)
        .separator()
        .command(c.book_type ? wind_cmd::make_binder : wind_cmd::make_book)
        .separator(1)
        .command(wind_cmd::return_to_code)
        .separator(1)
        .command(wind_cmd::update_surface_sizes)
        .command(wind_cmd::update_deep_sizes)
        .separator()
        .command(wind_cmd::mark_on)
        .command(wind_cmd::mark_off)
        .separator()
        .separator(2)
        .command(wind_cmd::delete_binders);
    return rows.take();
}

// The three bookend menus share one layout: a row is present in the menus
// whose grade is given and absent where it is none.
struct BookendGrades {
    // An empty value and 0 differ: empty keeps the row out of that menu, while 0 offers it to
    // every grade. Initialisers follow this order, so {{}, {}, 0} means a row that only the jump
    // menu has, open to all grades.
    std::optional<int> parent, plain, jump;
};

std::vector<MenuRow> bookend_rows(TargetKind target, const MenuContext& c) {
    const char* title = target == TargetKind::parent_bookend  ? "親ブックエンド"
                        : target == TargetKind::plain_bookend ? "ブックエンド"
                                                              : "ジャンプ型ブックエンド";
    Rows rows(title, c);
    auto grade_of = [target](const BookendGrades& g) {
        return target == TargetKind::parent_bookend ? g.parent : target == TargetKind::plain_bookend ? g.plain : g.jump;
    };
    auto command = [&](int id, BookendGrades g) {
        if (auto grade = grade_of(g)) rows.command(id, *grade);
    };
    auto separator = [&](BookendGrades g) {
        if (auto grade = grade_of(g)) rows.separator(*grade);
    };
    const BookendGrades all{0, 0, 0};
    const bool jump = target == TargetKind::jump_bookend;

    command(wind_cmd::open_in_file_manager, all);
    separator({{}, {}, 0});
    command(wind_cmd::enter_jump, {{}, {}, 0});
    if (jump) rows.beside(wind_cmd::enter_jump_new_window, 20);
    separator({1, 1, 1});
    command(wind_cmd::select_right, {1, 1, 1});
    separator(all);
    command(wind_cmd::gather_right, all);
    command(wind_cmd::push_right_to_end, {2, 2, 2});
    command(wind_cmd::sort_right_by_title, all);
    command(wind_cmd::sort_right_by_title_reverse, all);
    separator(all);
    if (target == TargetKind::plain_bookend) {
        // A plain bookend's alarm launches everything on its right.
        rows.command_as(wind_cmd::alarm, "アラーム設定(yyyy/mm/dd#hh:mm#h  h毎時 d毎日 w毎週 m毎月 y毎年)右側全て起動",
                        0);
        rows.separator();
    }
    command(wind_cmd::title_colour, all);
    separator({1, 1, 0});
    if (jump) {
        if (c.book_type)
            rows.command_as(wind_cmd::make_binder, "ジャンプ先の「ブック型」を「普通のフォルダー」に戻す", 1);
        else
            rows.command_as(wind_cmd::make_book, "ジャンプ先の「普通のフォルダー」を「ブック型」に変更する", 1);
        rows.separator(1);
    }
    command(wind_cmd::gather_same_code, {1, 1, 1});
    separator({0, 0, 2});
    if (jump) {
        rows.command(wind_cmd::change_jump_target);
        rows.separator(1);
    }
    command(wind_cmd::code_to_right, {0, 0, {}});
    separator({{}, 2, {}});
    command(wind_cmd::launch_right, {{}, 2, {}});
    separator({0, 0, {}});
    command(wind_cmd::mark_on, {0, 0, 1});
    command(wind_cmd::mark_off, {0, 0, 1});
    separator(all);
    add_image_and_delete_rows(rows);
    return rows.take();
}

std::vector<MenuRow> launch_rows(const MenuContext& c) {
    Rows rows("起動型ブックエンド", c);
    rows.command(wind_cmd::open_in_file_manager)
        .separator(1)
        .command(wind_cmd::open_with_program)
        .command(wind_cmd::change_launch_file)
        .command(wind_cmd::make_plain_bookend)
        .separator()
        .command(wind_cmd::alarm)
        .separator()
        .command(wind_cmd::title_colour)
        .separator()
        .command(wind_cmd::file_to_book)
        .separator(1)
        .command(wind_cmd::return_to_code)
        .separator()
        .command(wind_cmd::mark_on)
        .command(wind_cmd::mark_off)
        .separator(2)
        .command(wind_cmd::lock_on)
        .command(wind_cmd::lock_off)
        .separator();
    add_image_and_delete_rows(rows);
    return rows.take();
}

std::vector<MenuRow> shelf_rows(const MenuContext& c) {
    Rows rows("棚", c);
    rows.command(wind_cmd::open_in_file_manager)
        .beside(backup_cmd::open_dialog, 35)
        .command(wind_cmd::refresh)
        .separator(2)
        .command(wind_cmd::select_tier)
        .command(wind_cmd::select_all_folders)
        .separator(2)
        .command(wind_cmd::upper_folder)
        .command(wind_cmd::jump_elsewhere)
        .separator()
        .command(wind_cmd::take_files)
        .command(wind_cmd::delete_missing_launches)
        .command(wind_cmd::delete_missing_jumps)
        .separator(1)
        .command(wind_cmd::restore_everything)
        .separator(1)
        .command(wind_cmd::tier_name)
        .command(wind_cmd::insert_tier)
        .command(wind_cmd::delete_tier)
        .separator()
        .command(wind_cmd::back_board)
        .beside(wind_cmd::back_board_transparent, 25)
        .separator(2)
        .command(wind_cmd::new_folder)
        .command(wind_cmd::new_monitor)
        .beside(wind_cmd::new_monitor_full, 35)
        .separator()
        .command(wind_cmd::add_bookend);
    return rows.take();
}

std::vector<MenuRow> background_rows(const MenuContext& c) {
    Rows rows("背景のメニュー　　　　　　　　", c);
    rows.text("<背景イメージ>")
        .indented(wind_cmd::background_shown, 5)
        .indented(wind_cmd::choose_background, 5)
        .indented(wind_cmd::background_default, 5)
        .separator();
    if (c.ctrl_and_alt) {
        const commands::CommandRow& erase = commands::command(wind_cmd::erase_program_files);
        if (c.grade >= erase.grade) {
            rows.separator().coloured(erase.id, kRed).separator();
        } else {
            rows.text("以下のメニューは「操作グレード」が管理者以上で有効です。")
                .separator(0, kGrey)
                .text(erase.text, kGrey)
                .separator(0, kGrey);
        }
    }
    return rows.take();
}

std::vector<MenuRow> dropped_rows(const MenuContext& c) {
    Rows rows("ｴｸｽﾌﾟﾛｰﾗからドロップされました", c);
    rows.separator()
        .command(wind_cmd::dropped_jump)
        .separator()
        .command(wind_cmd::dropped_launch)
        .command(wind_cmd::dropped_launch_with_image)
        .separator(2)
        .command(wind_cmd::monitor_dropped)
        .beside(wind_cmd::monitor_dropped_full, 35);
    if (c.dropped_image_on_item) rows.separator(1).command(wind_cmd::dropped_image);
    if (c.dropped_image_on_background) rows.separator(1).command(wind_cmd::dropped_background);
    rows.separator().command(wind_cmd::dropped_cancel);
    return rows.take();
}

}  // namespace

TargetKind target_kind(const shelf::CHoldTana& tana, int menu_index) {
    if (menu_index == kMenuDropped) return TargetKind::dropped;
    if (menu_index == shelf::kHitShelf) return TargetKind::shelf;
    if (menu_index == shelf::kHitOutside || menu_index == shelf::kHitFrame) return TargetKind::background;
    if (!tana.valid_index(menu_index)) return TargetKind::none;
    switch (tana.item(menu_index).item_class()) {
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
    case TargetKind::launch_bookend: return launch_rows(context);
    case TargetKind::shelf: return shelf_rows(context);
    case TargetKind::background: return background_rows(context);
    case TargetKind::dropped: return dropped_rows(context);
    case TargetKind::none: break;
    }
    return {};
}

void fill_menu(controls::CHoldPopup& popup, const std::vector<MenuRow>& rows) {
    // Clearing here keeps a second fill from adding to the rows of the first.
    popup.clear();
    // Rows of every grade are passed on with their grade. The arguments of add come in another
    // order than the fields of MenuRow, and several are plain numbers, so a swapped pair would
    // still compile.
    for (const MenuRow& row : rows)
        popup.add(row.id, row.colour, row.marker, row.x_offset, row.advance, row.grade,
                  platform::text::to_cp932(row.text));
}

}  // namespace ui::menus
