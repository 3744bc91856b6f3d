#include "ui/context_menus.h"

#include <string>

#include "controls/command_ids.h"
#include "controls/hold_popup.h"
#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "ui/command_ids.h"
#include "ui/mouse_interaction.h"

namespace ui::menus {

namespace {

constexpr MenuRow kFolderRows[] = {
    {wind_cmd::enter_folder, "中に入る"},
    {wind_cmd::enter_folder_new_window, "別窓で中に入る", 2, 20, 0},
};

constexpr MenuRow kJumpBookendRows[] = {
    {wind_cmd::enter_jump, "中に入る"},
    {wind_cmd::enter_jump_new_window, "別窓で中に入る", 2, 20, 0},
};

constexpr MenuRow kShelfRows[] = {
    {wind_cmd::upper_folder, "上層のフォルダーに移動する", 2},
    {wind_cmd::jump_elsewhere, "別のフォルダーにジャンプする", 2},
};

// Kinds whose commands are still to come.
constexpr std::span<const MenuRow> kNoRows;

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

Menu folder_menu() { return {"バインダー", kFolderRows}; }
Menu parent_bookend_menu() { return {"親ブックエンド", kNoRows}; }
Menu plain_bookend_menu() { return {"ブックエンド", kNoRows}; }
Menu jump_bookend_menu() { return {"ジャンプ型ブックエンド", kJumpBookendRows}; }
Menu launch_bookend_menu() { return {"起動型ブックエンド", kNoRows}; }
Menu shelf_menu() { return {"棚", kShelfRows}; }
Menu background_menu() { return {"背景のメニュー　　　　　　　　", kNoRows}; }
Menu dropped_menu() { return {"ｴｸｽﾌﾟﾛｰﾗからドロップされました", kNoRows}; }

Menu menu_for(TargetKind kind) {
    switch (kind) {
    case TargetKind::folder: return folder_menu();
    case TargetKind::parent_bookend: return parent_bookend_menu();
    case TargetKind::plain_bookend: return plain_bookend_menu();
    case TargetKind::jump_bookend: return jump_bookend_menu();
    case TargetKind::launch_bookend: return launch_bookend_menu();
    case TargetKind::shelf: return shelf_menu();
    case TargetKind::background: return background_menu();
    case TargetKind::dropped: return dropped_menu();
    case TargetKind::none: break;
    }
    return {};
}

void fill_menu(controls::CHoldPopup& popup, const Menu& menu) {
    popup.clear();
    popup.add(controls::kRowTitle, -1, -1, 0, 1, 0, platform::text::to_cp932(menu.title));
    for (const MenuRow& row : menu.rows) {
        popup.add(row.id, -1, -1, row.x_offset, row.advance, row.grade, platform::text::to_cp932(row.text));
    }
}

}  // namespace ui::menus
