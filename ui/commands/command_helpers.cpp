// What the item commands share: their boxes, the restoring of the target's
// selected flag and the settling at their end.
#include "platform/text/codec.h"
#include "platform/win/window_drawing.h"
#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/hold_wind.h"

namespace ui::commands {

std::string cp932(std::string_view utf8) { return platform::text::to_cp932(utf8); }

void tell(CHoldWind& wind, const std::string& text, const std::string& title) {
    shelf::MessageBoxRequest request;
    request.text = text;
    request.title = title;
    wind.message_box(request);
}

bool confirm(CHoldWind& wind, const std::string& text, const std::string& title, const Question& question) {
    shelf::MessageBoxRequest request;
    request.text = text;
    request.title = title;
    request.type = shelf::BoxType::two_buttons;
    request.first_label = question.first_label;
    request.second_label = question.second_label;
    if (question.cancel_preselected) request.initial_choice = shelf::kBoxCommandCancel;
    return wind.message_box(request) == shelf::kAnswerOk;
}

void restore_selected(CHoldWind& wind, int target, int flag) {
    shelf::CHoldTana& tana = wind.tana();
    if (tana.valid_index(target)) tana.select_item(target, flag);
}

int settle_now(CHoldWind& wind, int index) {
    platform::win::WindowDrawing drawing(wind.window());
    return wind.settle(drawing.canvas(), index);
}

int current_or_none(const CHoldWind& wind) {
    const int current = wind.mouse().current_index();
    return wind.tana().valid_index(current) ? current : -1;
}

void settle_current(CHoldWind& wind) {
    const int current = current_or_none(wind);
    const int settled = settle_now(wind, current);
    if (current >= 0) wind.mouse().set_current_index(settled);
}

void follow_removal(CHoldWind& wind, int removed) {
    MouseInteraction& mouse = wind.mouse();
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

}  // namespace ui::commands
