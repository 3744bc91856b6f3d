// Updating the file counts and sizes of the selected folders, the surface
// layer or the whole tree, in a progress box that can stop between folders.
#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/commands/command_list.h"
#include "ui/mouse_interaction.h"

namespace ui::commands {

After update_sizes(CommandContext& context, const CommandCall& call) {
    using platform::text::to_cp932;
    const bool deep = call.id == wind_cmd::update_deep_sizes;
    shelf::CHoldTana& tana = context.shelf;
    const int target = context.pointing.menu_index();
    const int previous =
        context.boxes.ask_all_or_one(to_cp932(deep ? "深層サイズ情報更新" : "表層サイズ情報更新"), target);
    if (previous < 0) return After::draw_shelf;

    context.boxes.open_progress_box(to_cp932("中止"),
                                    to_cp932(deep ? "深い層のファイルサイズ調査中" : "表層のファイルサイズ調査中"),
                                    "\r\n\r\n", deep ? 80 : 0);
    for (int i = 0; i < tana.item_count(); ++i) {
        const shelf::CHoldBind& item = tana.item(i);
        if (!item.selected() || item.type() != shelf::kTypeFolder) continue;
        if (context.boxes.step_progress_box(item.name())) break;  // stopped
        if (deep) {
            if (tana.survey_deep(i, true) == shelf::CHoldTana::Survey::stopped) break;
        } else {
            (void)tana.survey_surface(i, nullptr);  // a valid index: always complete
        }
    }
    context.boxes.close_progress_box();
    if (tana.valid_index(target)) tana.select_item(target, previous);
    return After::draw_shelf;
}

}  // namespace ui::commands
