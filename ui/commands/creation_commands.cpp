// Commands that put new things on the shelf: a plain bookend at the menu
// point, the openings of the input row (tier name, new folder, new monitor
// folder, taking files, alarm) and the bookends made from a path dropped
// from the file manager. What the row's OK then does is in
// input_row_ok.cpp.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/fs/fs.h"
#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "store/file_helpers.h"
#include "store/path_helpers.h"
#include "ui/commands/command_handlers.h"
#include "ui/commands/command_list.h"
#include "ui/mouse_interaction.h"

namespace ui::commands {

namespace {

std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string folder_part(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// The last element of a folder path, without its trailing '/'.
std::string folder_name(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    const std::size_t slash = folder.rfind('/');
    return std::string(slash == std::string_view::npos ? folder : folder.substr(slash + 1));
}

// A dropped path as a folder: a real folder with its trailing '/', anything
// else (a file, a link) the folder that holds it. A link is never taken for
// the folder it names.
std::string dropped_folder(std::string_view path) {
    if (platform::fs::is_folder(path)) return with_slash(std::string(path));
    return folder_part(path);
}

// Where the menu was opened (a right press or a drop): the tier and world
// point under it, and its target with the target's guid.
InputRowPlace menu_place(const CommandContext& context) {
    InputRowPlace place;
    place.world = context.drawing.world_point(context.pointing.menu_point());
    place.tier = context.shelf.tier_at(place.world.y, 0);
    place.target = context.pointing.menu_index();
    if (const shelf::CHoldBind* item = menu_item(context)) place.target_guid = item->guid();
    return place;
}

// The monitor folder's target is known: refused when it is a monitor
// folder itself, otherwise the row asks for the new folder's name.
After ask_monitor_name(CommandContext& context, const std::string& target, bool full) {
    if (shelf::CHoldTana::read_monitor_target(target).found) {
        tell(context, cp932("モニターフォルダーはモニター出来ません。"), cp932("モニター先選択エラー"));
        return After::draw_shelf;
    }
    context.editing.set_row_monitor_target(target, full);
    context.editing.open_row("monitor_" + folder_name(target), kPurposeNewMonitor, menu_place(context),
                             InputRow::Selection::none);
    return After::nothing;
}

// The first picture beside a dropped file: the file itself when it is one,
// else a picture of the same folder and base name.
std::string picture_for(const std::string& file) {
    if (store::file_kind(file) == store::FileKind::image) return file;
    const std::size_t slash = file.rfind('/');
    const std::size_t dot = file.rfind('.');
    const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::string base = has_extension ? file.substr(0, dot) : file;
    static constexpr std::array<const char*, 6> kExtensions = {".png", ".jpg", ".jpeg", ".bmp", ".gif", ".tif"};
    for (const char* extension : kExtensions) {
        const std::string candidate = base + extension;
        if (platform::fs::is_file(candidate)) return candidate;
    }
    return {};
}

// A new child bookend at the drop point, with the code of the divider
// before it and no title; -1 when none could be added.
int add_dropped_bookend(CommandContext& context) {
    shelf::CHoldTana& tana = context.shelf;
    const WorldPoint world = context.drawing.world_point(context.pointing.menu_point());
    const int tier = tana.tier_at(world.y, 0);
    const std::string code = tana.divider_code(tier, world.x);
    const int index = tana.add_bookend(tier, &code, world.x);
    if (index >= 0) tana.set_attribute_text(index, shelf::kSelectTitle, "");
    return index;
}

}  // namespace

After add_plain_bookend(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    const WorldPoint world = context.drawing.world_point(context.pointing.menu_point());
    const int index = tana.add_bookend(tana.tier_at(world.y, 0), nullptr, world.x);
    if (index < 0) return After::draw_shelf;
    context.editing.edit_new_title(index);
    return After::nothing;
}

After ask_alarm(CommandContext& context, const CommandCall&) {
    const int target = context.pointing.menu_index();
    const shelf::CHoldBind* item = menu_item(context);
    if (!item) return After::draw_shelf;
    const int kind = item->item_class();
    if (kind != shelf::kClassPlainBookend && kind != shelf::kClassLaunchBookend) return After::draw_shelf;
    const int previous = context.boxes.ask_all_or_one(cp932("アラーム設定(タイマー起動)"), target);
    if (previous < 0) return After::draw_shelf;

    std::string text = context.shelf.item(target).alarm();
    if (text.empty()) {
        const shelf::LocalTime now = context.editing.time_now();
        char proposed[40];
        std::snprintf(proposed, sizeof proposed, "%04d/%02d/%02d#%02d:%02d", now.year, now.month, now.day, now.hour,
                      now.minute);
        text = proposed;
    }
    context.editing.open_row(text, kPurposeAlarm, menu_place(context), InputRow::Selection::whole_text);
    context.shelf.select_item(target, previous);
    return After::draw_shelf;
}

After ask_tier_name(CommandContext& context, const CommandCall&) {
    const InputRowPlace place = menu_place(context);
    const shelf::CHoldTana& tana = context.shelf;
    const std::string name =
        place.tier < shelf::kTierTableSize ? tana.dan()[static_cast<std::size_t>(place.tier)].name : std::string();
    context.editing.open_row(name, kPurposeTierName, place, InputRow::Selection::whole_text);
    return After::nothing;
}

After ask_file_pattern(CommandContext& context, const CommandCall&) {
    context.editing.open_row("*.*", kPurposeTakeFiles, menu_place(context), InputRow::Selection::whole_text);
    return After::nothing;
}

After ask_folder_name(CommandContext& context, const CommandCall&) {
    context.editing.open_row("new_binder", kPurposeNewFolder, menu_place(context), InputRow::Selection::whole_text);
    return After::nothing;
}

After choose_monitor_target(CommandContext& context, const CommandCall& call) {
    std::string folder = context.shelf.list_folder();
    if (!context.boxes.choose_folder(folder, cp932("モニター先")) || folder.empty()) return After::draw_shelf;
    return ask_monitor_name(context, with_slash(folder), call.id == wind_cmd::new_monitor_full);
}

After monitor_dropped_folder(CommandContext& context, const CommandCall& call) {
    const std::string& path = context.pointing.drop_path();
    if (path.empty()) return After::draw_shelf;
    return ask_monitor_name(context, dropped_folder(path), call.id == wind_cmd::monitor_dropped_full);
}

namespace {

// The last part of a dropped path ('/' is never the second byte of a CP932
// character).
std::string dropped_name(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

After add_dropped_jump(CommandContext& context, const CommandCall&) {
    const std::string path = dropped_folder(context.pointing.drop_path());
    if (path.empty()) return After::draw_shelf;
    const int index = add_dropped_bookend(context);
    if (index < 0) return After::draw_shelf;
    // Named after what was dropped, not after the whole path, which would
    // run across the board.
    const std::string name = dropped_name(context.pointing.drop_path());
    if (!name.empty()) context.shelf.set_attribute_text(index, shelf::kSelectTitle, name);
    context.editing.give_jump_target(path, index, true);
    return After::nothing;
}

After add_dropped_launch(CommandContext& context, const CommandCall& call) {
    const std::string path = context.pointing.drop_path();
    if (path.empty()) return After::draw_shelf;
    const int index = add_dropped_bookend(context);
    if (index < 0) return After::draw_shelf;
    if (call.id != wind_cmd::dropped_launch_with_image) {
        context.editing.give_launch_target(path, index, true);
        return After::nothing;
    }
    context.editing.give_launch_target(path, index, false);
    const std::string picture = picture_for(path);
    if (!picture.empty()) context.shelf.set_item_image(index, picture);
    context.editing.edit_new_title(index);
    return After::nothing;
}

}  // namespace ui::commands
