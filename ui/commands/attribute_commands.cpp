// The attribute change: a text confirmed in the attribute bar's editor, or a
// colour chosen in its colour selector, stored in the current item or in
// every selected item.
#include "controls/value_report.h"
#include "platform/text/codec.h"
#include "platform/win/types.h"
#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/mouse_interaction.h"
#include "ui/shelf_input.h"

namespace ui::commands {

namespace {

void store_value(CommandContext& context, int index, const controls::ValueReport& report) {
    shelf::CHoldTana& tana = context.shelf;
    switch (report.kind) {
    case kColumnResultColour: tana.set_colour_mark(index, shelf::ColourMark::result, report.text); break;
    case kColumnStageColour: tana.set_colour_mark(index, shelf::ColourMark::stage, report.text); break;
    case kColumnKindColour: tana.set_colour_mark(index, shelf::ColourMark::kind, report.text); break;
    case kColumnSpineText: tana.set_attribute_text(index, context.settings.spine_text_attribute(), report.text); break;
    case kColumnLowerText: tana.set_attribute_text(index, context.settings.lower_text_attribute(), report.text); break;
    default: break;
    }
}

}  // namespace

After change_attribute(CommandContext& context, const CommandCall& call) {
    const auto* report = platform::win::param_pointer<const controls::ValueReport>(call.second);
    if (!report) return After::nothing;
    shelf::CHoldTana& tana = context.shelf;
    const int current = context.pointing.current_index();
    if (!tana.valid_index(current)) return After::nothing;
    // The report lives in the editor; the question below lets other
    // messages run first.
    const controls::ValueReport value = *report;
    const int previous = context.boxes.ask_all_or_one(platform::text::to_cp932("属性変更"), current);
    if (previous < 0) return After::draw_shelf;

    for (int i = 0; i < tana.item_count(); ++i)
        if (tana.item(i).selected()) store_value(context, i, value);
    tana.select_item(current, previous);

    context.pointing.set_current_index(context.drawing.settle_items(current));
    return After::draw_shelf;
}

}  // namespace ui::commands
