// Commands on a folder item (a binder): going inside, here or in another
// program window, and deleting binders whose folders hold nothing but the
// program's own files.
#include <cstdio>
#include <string>

#include "platform/fs/fs.h"
#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/mouse_interaction.h"
#include "ui/program_data_removal.h"

namespace ui::commands {

namespace {

int count_selected_folders(const shelf::CHoldTana& tana) {
    int count = 0;
    for (const shelf::CHoldBind& item : tana.items())
        if (item.selected() && item.type() == shelf::kTypeFolder) ++count;
    return count;
}

// How many of the selected folders go: all of them, the target only, or
// none (-1).
enum class Scope { all, one, none };

Scope ask_scope(CommandContext& context, int selected) {
    char text[256];
    std::snprintf(text, sizeof text, cp932("全部で %d 個のフォルダーが選択されています。").c_str(), selected);
    shelf::MessageBoxRequest request;
    request.text = text;
    request.title = cp932("フォルダーの消去");
    request.type = shelf::BoxType::three_buttons;
    request.first_indent = 5;
    request.spacing = 20;
    request.first_label = cp932("全部消す");
    request.second_label = cp932("一個だけ");
    request.third_label = cp932("何もしない");
    switch (context.boxes.ask(request)) {
    case shelf::kAnswerYes: return Scope::all;
    case shelf::kAnswerNo: return Scope::one;
    default: return Scope::none;
    }
}

void report_remaining(CommandContext& context, const std::string& name, const UserEntries& left) {
    const std::string title = cp932("フォルダーの消去");
    if (!left.listed) {
        tell(context, name + cp932("\r\nを調べられません。\r\n") + left.reason, title);
        return;
    }
    char text[2048];
    std::snprintf(text, sizeof text,
                  cp932("%s\r\nには、\r\n　ファイル　　　%d\r\n　フォルダー　%d\r\nが残っています。\r\n"
                        "ｴｸｽﾌﾟﾛｰﾗで削除してください。")
                      .c_str(),
                  name.c_str(), static_cast<int>(left.files), static_cast<int>(left.folders));
    tell(context, text, title);
}

// How a binder's folder went: to the trash, for ever (there being no trash
// and the user having agreed), or not at all.
enum class Gone { trashed, deleted, kept };

// What a binder is on disk: a folder, or a link to one (of which only the
// link itself is ever removed).
enum class Binder { folder, link };

// Where the file system has no trash, nothing goes for ever unasked.
bool agree_to_delete_for_ever(CommandContext& context, const std::string& name, Binder binder) {
    Question question;
    question.first_label = cp932("完全に削除");
    question.second_label = cp932("キャンセル");
    question.cancel_preselected = true;
    const std::string lost = binder == Binder::link
                                 ? cp932(
                                       "削除すると、このフォルダーへのリンクは\r\n二度と元に戻せません。\r\n"
                                       "（リンク先のフォルダーはそのままです）\r\n")
                                 : cp932(
                                       "削除すると、このフォルダーと、その中の\r\n"
                                       "クィレルタのデータ（中の並び・題名・メモ・画像）は\r\n"
                                       "二度と元に戻せません。\r\n");
    return confirm(context,
                   name + cp932("\r\nの置かれたファイルシステムにはごみ箱がありません。\r\n") + lost +
                       cp932("完全に削除しますか。"),
                   cp932("フォルダーの消去"), question);
}

// The folder goes to the trash whole, the program's data in it included, so
// that restoring it brings its inside back as it was; a link goes as the
// link.
Gone discard_folder(CommandContext& context, const std::string& folder, const std::string& name, Binder binder) {
    const platform::fs::Status trashed = platform::fs::move_to_trash(folder);
    if (trashed) return Gone::trashed;
    if (trashed.code != platform::fs::kNoTrash) {
        tell(context, name + cp932("\r\nをごみ箱に移せませんでした。\r\n") + trashed.message,
             cp932("フォルダーの消去"));
        return Gone::kept;
    }
    if (!agree_to_delete_for_ever(context, name, binder)) return Gone::kept;
    if (binder == Binder::link)
        return platform::fs::is_link(folder) && platform::fs::remove_file(folder) ? Gone::deleted : Gone::kept;
    return remove_if_only_program_data(folder + "/") ? Gone::deleted : Gone::kept;
}

// A monitor folder's mirror of the binder holds only the program's data:
// it follows the binder, to the trash where there is one.
void discard_mirror(const std::string& mirror) {
    if (!count_user_entries(mirror + "/").none()) return;
    if (platform::fs::move_to_trash(mirror).code == platform::fs::kNoTrash) remove_if_only_program_data(mirror + "/");
}

}  // namespace

After enter_binder(CommandContext& context, const CommandCall&) {
    if (menu_item(context)) context.navigation.go_into_item(context.pointing.menu_index());
    return After::draw_shelf;
}

After enter_binder_new_window(CommandContext& context, const CommandCall&) {
    if (const shelf::CHoldBind* item = menu_item(context))
        context.navigation.open_folder_in_new_window(context.shelf.list_folder() + item->name() + "/");
    return After::draw_shelf;
}

// The stored surface counts of an item may be old: what decides is what the
// folder holds on disk at the moment of deletion.
After delete_binders(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    const int target = context.pointing.menu_index();
    const shelf::CHoldBind* chosen = menu_item(context);
    if (!chosen || chosen->type() != shelf::kTypeFolder) return After::draw_shelf;
    const int previous = chosen->selected();
    tana.select_item(target, true);

    bool single = true;
    const int selected = count_selected_folders(tana);
    if (selected > 1) {
        const Scope scope = ask_scope(context, selected);
        if (scope == Scope::none) {
            restore_selected(context, target, previous);
            return After::draw_shelf;
        }
        if (scope == Scope::one) {
            tana.clear_selection();
            tana.select_item(target, true);
        }
        single = scope == Scope::one;
    }

    context.boxes.open_progress_box(cp932("中止"), cp932("バインダー削除中"), "\r\n\r\n", 0);
    bool progress_open = true;
    int removed = 0;
    for (int i = 0; i < tana.item_count();) {
        const shelf::CHoldBind& item = tana.item(i);
        if (!item.selected() || item.type() != shelf::kTypeFolder) {
            ++i;
            continue;
        }
        const std::string name = item.name();
        if (context.boxes.step_progress_box(name)) break;
        (void)tana.survey_surface(i, nullptr);  // a valid index: always complete
        const std::string folder = tana.list_folder() + name;
        const Binder binder = item.link_folder() && platform::fs::is_link(folder) ? Binder::link : Binder::folder;
        // What a link leads to is not looked into: only the link would go.
        const UserEntries left = binder == Binder::link ? UserEntries{} : count_user_entries(folder + "/");
        const Gone gone = left.none() ? discard_folder(context, folder, name, binder) : Gone::kept;
        if (gone != Gone::kept) {
            // In a monitor folder the binder's own mirror goes as well.
            if (tana.folder() != tana.list_folder()) discard_mirror(tana.folder() + name);
            (void)tana.remove_item(i);  // a valid index: always removed
            follow_removal(context, i);
            ++removed;
            continue;
        }
        if (left.none()) {
            // Kept after a failure or a refusal, already told or asked.
            if (single) break;
            ++i;
            continue;
        }
        if (single) {
            context.boxes.close_progress_box();
            progress_open = false;
            report_remaining(context, name, left);
            break;
        }
        ++i;
    }
    if (progress_open) context.boxes.close_progress_box();
    if (removed > 0) {
        settle_current(context);
        return After::nothing;
    }
    return After::draw_shelf;
}

}  // namespace ui::commands
