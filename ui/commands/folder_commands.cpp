// Commands on the shown folder from the shelf and background menus: going
// up one folder, jumping to a folder chosen in the folder chooser, and
// erasing every file of the program below the shown folder.
#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/mouse_interaction.h"
#include "ui/program_data_removal.h"

namespace ui::commands {

namespace {

// The folders the erasing did not enter, at most twenty of them.
std::string skipped_mounts_text(const SkippedMounts& skipped) {
    std::string text = cp932("次のフォルダーは別のファイルシステムなので、\r\n中のファイルは消していません。");
    for (std::size_t i = 0; i < skipped.size() && i < 20; ++i) text += "\r\n" + skipped[i];
    if (skipped.size() > 20) text += "\r\n.....";
    return text;
}

}  // namespace

After jump_to_other_folder(CommandContext& context, const CommandCall&) {
    context.navigation.go_to_chosen_folder();
    return After::draw_shelf;
}

After open_upper_folder(CommandContext& context, const CommandCall&) {
    context.navigation.go_up();
    return After::draw_shelf;
}

After erase_program_files(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    const std::string folder = tana.folder();
    if (folder.empty()) return After::draw_shelf;
    // Built whole: a long folder path must not cut the question short.
    const std::string text = folder + cp932("\r\nより下にある\r\n") + std::string(shelf::kOwnName) +
                             cp932(
                                 "\r\nの関連ファイルと関連フォルダーを全部消します。\r\n"
                                 "元々のファイルやフォルダーはそのままです。");
    if (!confirm(context, text, cp932("【確認】全クィレルタ関連ファイルの消去"))) return After::draw_shelf;
    // Loading the stripped folder can leave program files of its own; the
    // second pass takes those too.
    const SkippedMounts skipped = remove_program_data(folder, RemovalScope::ProgramDataOnly);
    context.pointing.forget_targets(-1);
    tana.read_folder(folder);
    remove_program_data(folder, RemovalScope::ProgramDataOnly);
    tana.read_folder(folder);
    context.editing.close_attribute_editor();
    settle_current(context);
    if (!skipped.empty()) tell(context, skipped_mounts_text(skipped), cp932("全クィレルタ関連ファイルの消去"));
    return After::nothing;
}

}  // namespace ui::commands
