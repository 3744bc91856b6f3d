// Commands on the run right of a plain or parent bookend: launching every
// launch bookend of it, and giving it the bookend's classification code.
#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/mouse_interaction.h"

namespace ui::commands {

After launch_right_side(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    const int target = tana.sort_items(context.pointing.menu_index());
    context.pointing.set_menu_index(target);
    tana.launch_run(target);
    return After::draw_shelf;
}

After copy_code_to_right_side(CommandContext& context, const CommandCall&) {
    using platform::text::to_cp932;
    shelf::CHoldTana& tana = context.shelf;
    shelf::MessageBoxRequest question;
    question.type = shelf::BoxType::two_buttons;
    question.title = to_cp932("右側の分類コードを選択されているスペーサーと同じにします");
    question.text = to_cp932("この命令を実行します。");
    question.first_label = to_cp932("実行");
    question.second_label = to_cp932("キャンセル");
    if (context.boxes.ask(question) != shelf::kAnswerOk) return After::draw_shelf;

    int target = context.pointing.menu_index();
    if (!tana.valid_index(target)) return After::draw_shelf;
    tana.select_item(target, true);
    target = tana.sort_items(target);
    context.pointing.set_menu_index(target);
    for (int i = 0; i < tana.item_count(); ++i) {
        const shelf::CHoldBind& item = tana.item(i);
        if (item.selected() && item.type() == shelf::kTypeChildBookend) tana.copy_code_to_right(i);
    }
    return After::draw_shelf;
}

}  // namespace ui::commands
