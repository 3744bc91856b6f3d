// Showing items in the desktop's file manager: the folder an item stands for
// (a binder's folder, a bookend's data folder, a jump target, the shown
// folder) or the folder of a file with that file selected (a launch
// bookend's file, an item's image). Everything goes through the shell layer,
// which hands the file manager its arguments one by one.
#include <optional>

#include "platform/fs/fs.h"
#include "platform/shell/shell.h"
#include "shelf/shelf.h"
#include "store/file_helpers.h"
#include "store/path_helpers.h"
#include "ui/commands/command_handlers.h"
#include "ui/mouse_interaction.h"

namespace ui::commands {

namespace {

// What the file manager is asked to show: a folder, and the file in it to
// select (empty: the folder alone).
struct Shown {
    std::string folder;
    std::string file;
};

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

Shown shown_for(const shelf::CHoldTana& tana, int index) {
    if (!tana.valid_index(index)) return {tana.list_folder(), {}};
    const shelf::CHoldBind& item = tana.item(index);
    switch (item.item_class()) {
    case shelf::kClassFolder: return {tana.list_folder() + item.name() + "/", {}};
    case shelf::kClassJumpBookend: return {tana.item_folder(index), {}};
    case shelf::kClassLaunchBookend: {
        const std::string file = shelf::CHoldTana::launch_target(item);
        return {folder_of(file), file};
    }
    default: return {tana.folder() + item.name() + "/", {}};  // the data folder
    }
}

// Shows the folder (with the file selected when the file is there); a
// missing folder, or a file manager that cannot be started, is reported.
void show(CommandContext& context, const Shown& shown) {
    const std::string title = cp932("エクスプローラーで開く");
    const std::string folder = with_slash(shown.folder);
    if (folder.empty() || !store::folder_exists(folder)) {
        tell(context, cp932("【") + folder + cp932("】\r\nが見当たらない為、開けません。"), title);
        return;
    }
    platform::shell::Shell& shell = platform::shell::shell();
    const platform::fs::Status status = !shown.file.empty() && platform::fs::exists(shown.file)
                                            ? shell.show_file_in_folder(shown.file)
                                            : shell.explore_folder(folder);
    if (!status) tell(context, cp932("【") + folder + cp932("】\r\nを開けませんでした。\r\n") + status.message, title);
}

}  // namespace

After open_in_file_manager(CommandContext& context, const CommandCall&) {
    show(context, shown_for(context.shelf, context.pointing.menu_index()));
    return After::draw_shelf;
}

After open_image_folder(CommandContext& context, const CommandCall&) {
    const shelf::CHoldBind* item = menu_item(context);
    if (!item) return After::draw_shelf;
    if (!item->has_image()) {
        tell(context, cp932("イメージが貼ってありません。"), cp932("エクスプローラーで開く"));
        return After::draw_shelf;
    }
    const std::string image = store::absolute_path(store::from_stored_path(item->image()), item->image_base_folder(),
                                                   store::PathStyle::posix);
    show(context, {folder_of(image), image});
    return After::draw_shelf;
}

}  // namespace ui::commands
