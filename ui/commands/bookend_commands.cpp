// Commands on bookend items: following a jump bookend to its folder, here or
// in another program window; deleting bookend items; starting launch
// bookend items; changing a jump or launch target or dropping it; and the
// shelf's clean-up of bookend items whose file or folder is gone.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/commands/command_list.h"
#include "ui/mouse_interaction.h"

namespace ui::commands {

namespace {

// An empty folder stays empty instead of turning into "/"; "a/b" becomes "a/b/" and "a/b/" is
// returned unchanged.
std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Deletes the selected child bookend items, last first, so that every index
// still names its item; the window's targets follow. The number removed
// before `target` (or -1 in `target` when it went itself) lets the caller
// find the target again.
int delete_selected_children(CommandContext& context, int& target) {
    shelf::CHoldTana& tana = context.shelf;
    // The indices are gathered before anything is deleted: deleting inside this ascending loop
    // would move the next item into the freed index and the loop would step over it.
    std::vector<int> chosen;
    for (int i = 0; i < tana.item_count(); ++i) {
        const shelf::CHoldBind& item = tana.item(i);
        if (item.selected() && item.type() == shelf::kTypeChildBookend) chosen.push_back(i);
    }
    int deleted = 0;
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        // An item the shelf did not remove keeps its index, so it is neither counted nor allowed
        // to shift the targets.
        if (tana.delete_bookend(*it) != shelf::CHoldTana::Removal::removed) continue;
        ++deleted;
        follow_removal(context, *it);
        // `target` is the caller's own copy, which follow_removal does not reach, so it is moved
        // by the same rule here. With 2, 5 and 7 chosen, a target of 6 ignores 7, becomes 5 after
        // 5 goes and 4 after 2 goes. A target of 5 becomes -1 and stays so, since no chosen index
        // is negative.
        if (*it == target)
            target = -1;
        else if (target > *it)
            --target;
    }
    return deleted;
}

}  // namespace

After delete_bookends(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    int target = context.pointing.menu_index();
    if (!tana.valid_index(target)) return After::draw_shelf;
    // The answer is the target's selected flag from before the question, kept so that
    // restore_selected can put it back on each path where the target may still stand; a negative
    // answer means cancelled.
    const int previous =
        context.boxes.ask_all_or_one(cp932("ブックエンド削除（ 実体が削除される事はありません ）"), target);
    if (previous < 0) return After::draw_shelf;

    // One pass finds the first selected parent and whether any child is selected. A parent takes
    // precedence: when there is one, the selected children are not deleted one by one, even if the
    // parent's removal does not succeed.
    int parent = -1;
    bool child_selected = false;
    for (int i = 0; i < tana.item_count(); ++i) {
        const shelf::CHoldBind& item = tana.item(i);
        if (!item.selected()) continue;
        if (item.type() == shelf::kTypeParentBookend && parent < 0) parent = i;
        if (item.type() == shelf::kTypeChildBookend) child_selected = true;
    }
    if (parent >= 0) {
        // The boss goes with every child: no index of the window stays right.
        if (tana.delete_bookend(parent) == shelf::CHoldTana::Removal::removed) {
            context.pointing.forget_targets();
            // Settling gets -1 because, with the targets forgotten, there is no current item left
            // to follow.
            settle_now(context, -1);
            return After::nothing;
        }
        restore_selected(context, target, previous);
        return After::draw_shelf;
    }
    // A folder is never deleted here, whatever else is selected.
    int deleted = 0;
    if (child_selected) {
        // May lower `target` or set it to -1, so the code below must use the updated value.
        deleted = delete_selected_children(context, target);
    } else if (tana.item(target).type() == shelf::kTypeChildBookend &&
               tana.delete_bookend(target) == shelf::CHoldTana::Removal::removed) {
        // Needs the index the item had, so it runs before `target` is set to -1.
        follow_removal(context, target);
        deleted = 1;
        target = -1;
    }
    // The flag goes back by the index as it stands after the removals; with the menu's original
    // index it could land on a neighbour that moved into that place.
    restore_selected(context, target, previous);
    if (deleted > 0) {
        settle_current(context);
        return After::nothing;
    }
    return After::draw_shelf;
}

After open_with_program(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    const int target = context.pointing.menu_index();
    if (!tana.valid_index(target)) return After::draw_shelf;
    const int previous = context.boxes.ask_all_or_one(cp932("プログラムで開く"), target);
    if (previous < 0) return After::draw_shelf;
    for (int i = 0; i < tana.item_count(); ++i) {
        const shelf::CHoldBind& item = tana.item(i);
        // Each failure is told; the others still start.
        if (item.selected() && item.item_class() == shelf::kClassLaunchBookend) (void)tana.launch_item(i);
    }
    // Only after the loop, which reads the selected flags to decide what to start.
    restore_selected(context, target, previous);
    return After::draw_shelf;
}

// The item's class is not checked here: whatever link the menu item holds is handed on, and
// without a menu item only the redraw is asked for.
After enter_jump_target(CommandContext& context, const CommandCall&) {
    // A copy: opening the folder replaces the items.
    if (const shelf::CHoldBind* item = menu_item(context)) context.navigation.go_to_folder(std::string(item->link()));
    return After::draw_shelf;
}

After enter_jump_target_new_window(CommandContext& context, const CommandCall&) {
    if (const shelf::CHoldBind* item = menu_item(context))
        context.navigation.go_to_folder_in_new_window(std::string(item->link()));
    return After::draw_shelf;
}

After change_jump_target(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    const int index = context.pointing.menu_index();
    const shelf::CHoldBind* item = menu_item(context);
    // Past this check `index` names a jump bookend, which the calls on the shelf below rely on.
    if (!item || item->item_class() != shelf::kClassJumpBookend) return After::draw_shelf;
    // The chooser starts at the present target, or at the shown folder when the bookend has none
    // yet. The same string then receives the choice.
    std::string folder = item->link().empty() ? tana.list_folder() : tana.item_folder(index);
    if (!context.boxes.choose_folder(folder, cp932("飛び先"))) return After::draw_shelf;
    // The title is emptied only once a folder is chosen, so cancelling leaves the bookend as it
    // was. It comes before give_jump_target, whose `true` opens the title for editing.
    tana.set_attribute_text(index, shelf::kSelectTitle, "");
    context.editing.give_jump_target(with_slash(folder), index, true);
    return After::nothing;
}

After change_launch_file(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    const int index = context.pointing.menu_index();
    const shelf::CHoldBind* item = menu_item(context);
    if (!item || item->item_class() != shelf::kClassLaunchBookend) return After::draw_shelf;
    std::string file = shelf::CHoldTana::launch_target(*item);
    // A bookend without a file starts the chooser in the shown folder under a placeholder name;
    // the is_file test below turns that name down unless such a file exists.
    if (file.empty()) file = tana.list_folder() + "xxx.xxx";
    if (!context.boxes.choose_file(file) || !platform::fs::is_file(file)) return After::draw_shelf;
    // The icons of the former file go with it.
    tana.drawing(index).forget_target();
    tana.set_attribute_text(index, shelf::kSelectTitle, "");
    context.editing.give_launch_target(file, index, true);
    return After::nothing;
}

After make_plain_bookend(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    const int index = context.pointing.menu_index();
    const shelf::CHoldBind* item = menu_item(context);
    if (!item || item->item_class() != shelf::kClassLaunchBookend) return After::draw_shelf;
    // The question's text is the bookend's present link, so the user sees which target is about to
    // be dropped.
    if (!confirm(context, item->link(), cp932("ブックエンドにする"))) return After::draw_shelf;
    tana.make_plain_bookend(index);
    tana.drawing(index).forget_target();
    settle_current(context);
    return After::nothing;
}

After delete_lost_bookends(CommandContext& context, const CommandCall& call) {
    shelf::CHoldTana& tana = context.shelf;
    // One handler serves two commands: this id checks launch bookends, and any other id is taken
    // as the jump variant.
    const bool launches = call.id == wind_cmd::delete_missing_launches;
    const std::string title = launches ? cp932("ファイルの無い起動型ブックエンドの削除")
                                       : cp932("行き先フォルダーの無いジャンプ型ブックエンドの削除");
    const std::string check = launches
                                  ? cp932(
                                        "最初に起動型ブックエンドのファイルの存在をチェックします。\r\n"
                                        "ＬＡＮ上のファイルがあると時間のかかることがあります。\r\n"
                                        "ＬＡＮがダウンしている場合は戻らなくなる場合もあります。\r\n"
                                        "その場合は、強制終了してください。")
                                  : cp932(
                                        "最初にジャンプ型ブックエンドの行き先フォルダーの有無をチェックします。\r\n"
                                        "ＬＡＮ上のフォルダーがあると時間のかかることがあります。\r\n"
                                        "ＬＡＮがダウンしている場合は戻らなくなる場合もあります。\r\n"
                                        "その場合は、強制終了してください。");
    if (!confirm(context, check, title, {cp932("開始"), cp932("キャンセル")})) return After::draw_shelf;

    // The search marks its finds by selecting them and returns their count; the deletion at the
    // end works on that selection, not on a list kept here.
    const int found = launches ? tana.select_missing_launch_targets() : tana.select_missing_jump_targets();
    if (found == 0) {
        tell(context,
             launches ? cp932("全ての起動型ブックエンドのファイルは存在します。")
                      : cp932("全てのジャンプ型ブックエンドの行き先フォルダーは存在します。"),
             title);
        return After::draw_shelf;
    }
    // Drawn before the question, so that the found items show as selected while the user decides.
    context.drawing.redraw_shelf();
    const std::string format = launches ? cp932(
                                              "[%d]個の起動型ブックエンドの\r\n対応ファイルが存在しません。\r\n"
                                              "これら起動型ブックエンドを削除しますか。")
                                        : cp932(
                                              "[%d]個のジャンプ型ブックエンドの\r\n行き先フォルダーが存在しません。\r\n"
                                              "これらジャンプ型ブックエンドを削除しますか。");
    char text[512];
    // The format holds a single %d for the count, so 3 finds read "[3]"; a text longer than the
    // buffer would be cut, not overrun it.
    std::snprintf(text, sizeof text, format.c_str(), found);
    // Cancelled, the found items stay selected for the user to look at.
    if (!confirm(context, text, title, {cp932("削除"), cp932("キャンセル")})) return After::draw_shelf;
    // The window's targets cannot follow a bulk removal.
    if (tana.delete_selected_child_items() > 0) context.pointing.forget_targets();
    return After::draw_shelf;
}

}  // namespace ui::commands
