// Bookend images: one found beside the bookend's file or folder under the
// same name, one chosen in the file chooser or dropped from the file
// manager, or none. An item's image is stored relative to its image folder
// (the data folder for the parent and plain bookend items, the target's
// folder for jump and launch bookend items); folders have none.
#include <string>

#include "platform/fs/fs.h"
#include "platform/shell/shell.h"
#include "shelf/shelf.h"
#include "store/file_helpers.h"
#include "store/path_helpers.h"
#include "ui/commands/command_handlers.h"
#include "ui/mouse_interaction.h"

namespace ui::commands {

namespace {

constexpr auto kPosix = store::PathStyle::posix;

// An empty folder stays empty rather than becoming "/", so callers can still test for "no folder"
// after the call.
std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Keeps the trailing '/', so the folder and the rest of the path join up again unchanged:
// "/a/b.txt" gives "/a/", and a bare "b.txt" gives an empty string.
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The last name of a folder path ("/a/b/" -> "b").
std::string own_name(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Without a '/', rfind returns npos and adding 1 wraps to 0, so the whole text is the name.
    // The root "/" yields an empty name.
    return folder.substr(folder.rfind('/') + 1);
}

// Only the last extension goes ("a.tar.gz" -> "a.tar"), and a leading dot belongs to the name, so
// ".profile" stays whole. Takes a bare name: a dot in a folder part would be mistaken for an
// extension.
std::string without_extension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Folds ASCII letters only; all other bytes must match exactly.
bool equal_nocase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool is_image_file(std::string_view path) { return store::file_kind(path) == store::FileKind::image; }

bool has_image_folder(const shelf::CHoldBind& item) { return item.type() != shelf::kTypeFolder; }

// The image that the item's own name finds beside its target, or empty.
std::string image_of_same_name(const shelf::CHoldTana& tana, int index) {
    const shelf::CHoldBind& item = tana.item(index);
    std::string base;
    std::string background;
    switch (item.item_class()) {
    case shelf::kClassParentBookend: base = tana.folder() + own_name(tana.folder()); break;
    case shelf::kClassJumpBookend: {
        const std::string folder = with_slash(tana.item_folder(index));
        base = folder + own_name(folder);
        background = folder + std::string(shelf::kOwnName) + "/face/haikei.jpg";
        break;
    }
    case shelf::kClassLaunchBookend: {
        const std::string file = shelf::CHoldTana::launch_target(item);
        if (is_image_file(file) && platform::fs::is_file(file)) return file;
        base = folder_of(file) + without_extension(file.substr(folder_of(file).size()));
        break;
    }
    default: return {};
    }
    std::string found;
    if (store::find_image_for(&found, base)) return found;
    if (!background.empty() && platform::fs::is_file(background)) return background;
    // A file on one desktop may have its picture on the other.
    platform::shell::Shell& shell = platform::shell::shell();
    const std::string desktop = with_slash(shell.desktop_folder());
    const std::string common = with_slash(shell.common_desktop_folder());
    const std::string folder = folder_of(base);
    const std::string name = base.substr(folder.size());
    std::string other;
    if (!desktop.empty() && equal_nocase(folder, desktop))
        other = common;
    else if (!common.empty() && equal_nocase(folder, common))
        other = desktop;
    if (!other.empty() && store::find_image_for(&found, other + name)) return found;
    return {};
}

// The attribute bar edits the item's spine text; the shelf settles. The
// item's new index.
int edit_and_settle(CommandContext& context, int index) {
    context.editing.edit_spine_text(index);
    const int settled = context.drawing.settle_items(index);
    if (context.pointing.current_index() == index) context.pointing.set_current_index(settled);
    return settled;
}

// The chosen picture for every selected item that has an image folder.
// False (after telling why) when the path names no image file.
bool set_item_image(CommandContext& context, const std::string& path) {
    if (path.empty() || !platform::fs::is_file(path)) {
        tell(context, cp932("ファイルがありません。"), cp932("ファイルの指定間違い"));
        return false;
    }
    if (!is_image_file(path)) {
        tell(context, cp932("イメージファイルを選んでください。"), cp932("ファイルの種類間違い"));
        return false;
    }
    shelf::CHoldTana& tana = context.shelf;
    for (int i = 0; i < tana.item_count(); ++i) {
        const shelf::CHoldBind& item = tana.item(i);
        if (item.selected() && has_image_folder(item)) tana.set_item_image(i, path);
    }
    return true;
}

}  // namespace

After image_from_same_name(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    const int target = context.pointing.menu_index();
    if (!tana.valid_index(target)) return After::draw_shelf;
    const int previous = context.boxes.ask_all_or_one(cp932("イメージを同名のファイルから取得"), target);
    if (previous < 0) return After::draw_shelf;
    for (int i = 0; i < tana.item_count(); ++i) {
        if (!tana.item(i).selected()) continue;
        const std::string found = image_of_same_name(tana, i);
        if (!found.empty()) tana.set_item_image(i, found);
    }
    restore_selected(context, target, previous);
    settle_current(context);
    return After::nothing;
}

After change_image(CommandContext& context, const CommandCall&) {
    const int target = context.pointing.menu_index();
    const shelf::CHoldBind* item = menu_item(context);
    if (!item || !has_image_folder(*item)) return After::draw_shelf;
    const int previous = context.boxes.ask_all_or_one(cp932("イメージを変更する"), target);
    if (previous < 0) return After::draw_shelf;
    const std::string folder = item->image_base_folder();
    std::string path = !item->has_image()
                           ? folder + "xxx.png"
                           : store::absolute_path(store::from_stored_path(item->image()), folder, kPosix);
    if (context.boxes.choose_file(path) && set_item_image(context, path)) {
        restore_selected(context, edit_and_settle(context, target), previous);
        return After::draw_shelf;
    }
    restore_selected(context, target, previous);
    return After::draw_shelf;
}

After dropped_image(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    const int target = context.pointing.current_index();
    if (!tana.valid_index(target) || !has_image_folder(tana.item(target))) return After::draw_shelf;
    const int previous = context.boxes.ask_all_or_one(cp932("イメージを変更する"), target);
    if (previous < 0) return After::draw_shelf;
    if (set_item_image(context, context.pointing.drop_path())) {
        restore_selected(context, edit_and_settle(context, target), previous);
        return After::draw_shelf;
    }
    restore_selected(context, target, previous);
    return After::draw_shelf;
}

After image_off(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    const int target = context.pointing.menu_index();
    if (!tana.valid_index(target)) return After::draw_shelf;
    const int previous = context.boxes.ask_all_or_one(cp932("イメージで表示しない"), target);
    if (previous < 0) return After::draw_shelf;
    for (int i = 0; i < tana.item_count(); ++i)
        if (tana.item(i).selected()) tana.clear_item_image(i);
    restore_selected(context, target, previous);
    const int current = current_or_none(context);
    if (current >= 0)
        edit_and_settle(context, current);
    else
        settle_now(context, -1);
    return After::draw_shelf;
}

}  // namespace ui::commands
