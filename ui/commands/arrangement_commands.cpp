// Commands that arrange the shelf from a bookend or a tier: gathering,
// pushing and sorting the run right of a bookend, the places of a
// classification, selections, and adding or deleting tiers.
#include "platform/win/window_drawing.h"
#include "shelf/shelf.h"
#include "ui/commands/command_list.h"
#include "ui/commands/command_handlers.h"
#include "ui/hold_wind.h"

namespace ui::commands {

namespace {

enum class Ending { settle_current, glide_only, glide_and_settle };

// Every arrangement begins with an undo snapshot and the items' present
// places as the glide's starting points; the shelf operation's result is
// the new menu target.
template <typename Operation>
After arrange(CHoldWind& wind, Operation operation, Ending ending) {
    shelf::CHoldTana& tana = wind.tana();
    MouseInteraction& mouse = wind.mouse();
    tana.undo_snapshot();
    const double pitch = tana.appearance().m_dan_height;
    for (int n = 0; n < tana.item_count(); ++n) {
        const shelf::CHoldBind& item = tana.item(n);
        tana.drawing(n).drag_x = item.pos_x();
        tana.drawing(n).drag_y = item.dan() * pitch;
        tana.drawing(n).drag_dan = item.dan();
    }
    mouse.set_menu_index(operation(tana, mouse.menu_index()));

    platform::win::WindowDrawing drawing(wind.window());
    switch (ending) {
    case Ending::glide_only: wind.glide_items(drawing.canvas()); break;
    case Ending::glide_and_settle:
        wind.glide_items(drawing.canvas());
        mouse.set_menu_index(wind.settle(drawing.canvas(), mouse.menu_index()));
        break;
    case Ending::settle_current: mouse.set_current_index(wind.settle(drawing.canvas(), mouse.current_index())); break;
    }
    return After::draw_shelf;
}

// The tier under the point the menu was opened at.
int menu_tier(const CHoldWind& wind) {
    return wind.tana().tier_at(wind.client_to_world(wind.mouse().menu_point()).y, 0);
}

}  // namespace

After gather_right(CHoldWind& wind, const CommandCall&) {
    return arrange(
        wind, [](shelf::CHoldTana& t, int i) { return t.gather_right(i); }, Ending::settle_current);
}

After push_right_to_end(CHoldWind& wind, const CommandCall&) {
    return arrange(
        wind, [](shelf::CHoldTana& t, int i) { return t.push_right_to_end(i); }, Ending::glide_only);
}

After sort_right_by_title(CHoldWind& wind, const CommandCall& call) {
    const int direction = call.id == wind_cmd::sort_right_by_title ? 1 : -1;
    return arrange(
        wind, [direction](shelf::CHoldTana& t, int i) { return t.sort_right(i, direction); }, Ending::glide_and_settle);
}

After gather_same_code(CHoldWind& wind, const CommandCall&) {
    return arrange(
        wind, [](shelf::CHoldTana& t, int i) { return t.gather_same_code(i); }, Ending::glide_and_settle);
}

After return_to_code(CHoldWind& wind, const CommandCall&) {
    return arrange(
        wind, [](shelf::CHoldTana& t, int i) { return t.return_to_code(i); }, Ending::glide_and_settle);
}

After select_right(CHoldWind& wind, const CommandCall&) {
    wind.mouse().set_menu_index(wind.tana().select_right(wind.mouse().menu_index()));
    return After::draw_shelf;
}

After select_tier(CHoldWind& wind, const CommandCall&) {
    wind.tana().select_tier(menu_tier(wind));
    return After::draw_shelf;
}

After select_all_folders(CHoldWind& wind, const CommandCall&) {
    wind.tana().select_all_folders();
    return After::draw_shelf;
}

After insert_tier(CHoldWind& wind, const CommandCall&) {
    wind.tana().insert_tier(menu_tier(wind));
    return After::draw_shelf;
}

After delete_tier(CHoldWind& wind, const CommandCall&) {
    wind.tana().delete_tier(menu_tier(wind));
    return After::draw_shelf;
}

}  // namespace ui::commands
