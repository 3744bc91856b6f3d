// Commands that arrange the shelf from a bookend or a tier: gathering,
// pushing and sorting the run right of a bookend, the places of a
// classification, selections, and adding or deleting tiers.
#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/commands/command_list.h"
#include "ui/mouse_interaction.h"

namespace ui::commands {

namespace {

enum class Ending { settle_current, glide_only, glide_and_settle };

// Every arrangement begins with an undo snapshot and the items' present
// places as the glide's starting points; the shelf operation's result is
// the new menu target.
template <typename Operation>
After arrange(CommandContext& context, Operation operation, Ending ending) {
    shelf::CHoldTana& tana = context.shelf;
    MouseInteraction& mouse = context.pointing;
    tana.undo_snapshot();
    const double pitch = tana.appearance().m_dan_height;
    for (int n = 0; n < tana.item_count(); ++n) {
        const shelf::CHoldBind& item = tana.item(n);
        tana.drawing(n).drag_x = item.pos_x();
        tana.drawing(n).drag_y = item.dan() * pitch;
        tana.drawing(n).drag_dan = item.dan();
    }
    mouse.set_menu_index(operation(tana, mouse.menu_index()));

    CommandDrawing& drawing = context.drawing;
    switch (ending) {
    case Ending::glide_only: drawing.glide_to_places(); break;
    case Ending::glide_and_settle:
        drawing.glide_to_places();
        mouse.set_menu_index(drawing.settle_items(mouse.menu_index()));
        break;
    case Ending::settle_current: mouse.set_current_index(drawing.settle_items(mouse.current_index())); break;
    }
    return After::draw_shelf;
}

// The tier under the point the menu was opened at.
int menu_tier(const CommandContext& context) {
    return context.shelf.tier_at(context.drawing.world_point(context.pointing.menu_point()).y, 0);
}

}  // namespace

After gather_right(CommandContext& context, const CommandCall&) {
    return arrange(
        context, [](shelf::CHoldTana& t, int i) { return t.gather_right(i); }, Ending::settle_current);
}

After push_right_to_end(CommandContext& context, const CommandCall&) {
    return arrange(
        context, [](shelf::CHoldTana& t, int i) { return t.push_right_to_end(i); }, Ending::glide_only);
}

After sort_right_by_title(CommandContext& context, const CommandCall& call) {
    const int direction = call.id == wind_cmd::sort_right_by_title ? 1 : -1;
    return arrange(
        context, [direction](shelf::CHoldTana& t, int i) { return t.sort_right(i, direction); },
        Ending::glide_and_settle);
}

After gather_same_code(CommandContext& context, const CommandCall&) {
    return arrange(
        context, [](shelf::CHoldTana& t, int i) { return t.gather_same_code(i); }, Ending::glide_and_settle);
}

After return_to_code(CommandContext& context, const CommandCall&) {
    return arrange(
        context, [](shelf::CHoldTana& t, int i) { return t.return_to_code(i); }, Ending::glide_and_settle);
}

After select_right(CommandContext& context, const CommandCall&) {
    context.pointing.set_menu_index(context.shelf.select_right(context.pointing.menu_index()));
    return After::draw_shelf;
}

After select_tier(CommandContext& context, const CommandCall&) {
    context.shelf.select_tier(menu_tier(context));
    return After::draw_shelf;
}

After select_all_folders(CommandContext& context, const CommandCall&) {
    context.shelf.select_all_folders();
    return After::draw_shelf;
}

After insert_tier(CommandContext& context, const CommandCall&) {
    // A full tier table refuses silently: the menu row stays as it was.
    (void)context.shelf.insert_tier(menu_tier(context));
    return After::draw_shelf;
}

After delete_tier(CommandContext& context, const CommandCall&) {
    // A tier that holds items was told by the shelf.
    (void)context.shelf.delete_tier(menu_tier(context));
    return After::draw_shelf;
}

}  // namespace ui::commands
