// Marks, locks and title colours, each for the target or the whole
// selection: the mark shown on an item, the read-only state of a launch
// bookend's file (its write permission bits), and the colour of an item's
// title text.
#include <optional>

#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/commands/command_list.h"
#include "ui/mouse_interaction.h"

namespace ui::commands {

After set_marks(CommandContext& context, const CommandCall& call) {
    shelf::CHoldTana& tana = context.shelf;
    const int target = context.pointing.menu_index();
    if (!tana.valid_index(target)) return After::draw_shelf;
    const bool on = call.id == wind_cmd::mark_on;
    const int previous = context.boxes.ask_all_or_one(on ? cp932("マークを付ける") : cp932("マークを外す"), target);
    if (previous < 0) return After::draw_shelf;
    for (int i = 0; i < tana.item_count(); ++i)
        if (tana.item(i).selected()) tana.set_mark(i, on);
    restore_selected(context, target, previous);
    return After::draw_shelf;
}

After set_locks(CommandContext& context, const CommandCall& call) {
    shelf::CHoldTana& tana = context.shelf;
    const int target = context.pointing.menu_index();
    if (!tana.valid_index(target)) return After::draw_shelf;
    const bool lock = call.id == wind_cmd::lock_on;
    const int previous =
        context.boxes.ask_all_or_one(lock ? cp932("ファイルをロックする（「読み取り専用」にする）")
                                          : cp932("ファイルロックを解除する（「読み取り専用」を外す）"),
                                     target);
    if (previous < 0) return After::draw_shelf;
    for (int i = 0; i < tana.item_count(); ++i)
        if (tana.item(i).selected()) (void)tana.lock_launch_target(i, lock);
    restore_selected(context, target, previous);
    return After::draw_shelf;
}

After title_colour(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    const int target = context.pointing.menu_index();
    if (!tana.valid_index(target)) return After::draw_shelf;
    const int previous = context.boxes.ask_all_or_one(cp932("タイトル文字の色変更"), target);
    if (previous < 0) return After::draw_shelf;
    const int start = tana.item(target).text_color();
    const std::optional<platform::win::Color> chosen =
        context.boxes.choose_colour(start < 0 ? 0 : static_cast<platform::win::Color>(start));
    if (chosen) {
        // Black is the default colour of titles, stored as none.
        const int colour = *chosen == 0 ? -1 : static_cast<int>(*chosen & 0xFFFFFF);
        for (int i = 0; i < tana.item_count(); ++i)
            if (tana.item(i).selected()) tana.set_title_colour(i, colour);
    }
    restore_selected(context, target, previous);
    return After::draw_shelf;
}

}  // namespace ui::commands
