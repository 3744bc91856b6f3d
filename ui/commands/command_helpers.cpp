// What the item commands share: their boxes, the restoring of the target's
// selected flag and the settling at their end.
#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/mouse_interaction.h"

namespace ui::commands {

std::string cp932(std::string_view utf8) { return platform::text::to_cp932(utf8); }

void tell(CommandContext& c, const std::string& text, const std::string& title) {
    shelf::MessageBoxRequest request;
    request.text = text;
    request.title = title;
    c.boxes.ask(request);
}

bool confirm(CommandContext& c, const std::string& text, const std::string& title, const Question& question) {
    shelf::MessageBoxRequest request;
    request.text = text;
    request.title = title;
    request.type = shelf::BoxType::two_buttons;
    request.first_label = question.first_label;
    request.second_label = question.second_label;
    if (question.cancel_preselected) request.initial_choice = shelf::kBoxCommandCancel;
    return c.boxes.ask(request) == shelf::kAnswerOk;
}

void restore_selected(CommandContext& c, int target, int flag) {
    if (c.shelf.valid_index(target)) c.shelf.select_item(target, flag);
}

int settle_now(CommandContext& c, int index) { return c.drawing.settle_items(index); }

int current_or_none(const CommandContext& c) {
    const int current = c.pointing.current_index();
    return c.shelf.valid_index(current) ? current : -1;
}

void settle_current(CommandContext& c) {
    const int current = current_or_none(c);
    const int settled = settle_now(c, current);
    if (current >= 0) c.pointing.set_current_index(settled);
}

void follow_removal(CommandContext& c, int removed) {
    MouseInteraction& mouse = c.pointing;
    auto follow = [removed](int index) {
        if (index < 0 || index > kShelfButtonCodes) return index;
        if (index == removed) return kNoTarget;
        return index > removed ? index - 1 : index;
    };
    mouse.set_current_index(follow(mouse.current_index()));
    mouse.set_menu_index(follow(mouse.menu_index()));
    mouse.set_press_index(follow(mouse.press_index()));
    mouse.set_anchor_index(follow(mouse.anchor_index()));
}

const shelf::CHoldBind* menu_item(const CommandContext& c) {
    const int index = c.pointing.menu_index();
    return c.shelf.valid_index(index) ? &c.shelf.item(index) : nullptr;
}

}  // namespace ui::commands
