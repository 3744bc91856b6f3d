// The window settings: the side bar's switches (the attribute bar, the side
// bar itself, the icons on the items) and the rows of the settings menu
// (binder style, skin, the side bar's controls, how items and texts are
// shown, the operation grade, the home position, and the ways to the
// update, the manual and the help). The dispatch counts each change as a
// settings change (the command list says which change settings); they take
// effect at once, except binder style and skin, which the next start draws.
#include <string>

#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "ui/bar.h"
#include "ui/commands/command_handlers.h"
#include "ui/commands/command_list.h"

namespace ui::commands {

namespace {

using Service = CommandSettings::Service;

std::string cp932(const char* utf8) { return platform::text::to_cp932(utf8); }

After settings_changed(CommandContext& context) {
    context.drawing.redraw_everything();
    return After::nothing;
}

int switched(int sw) { return sw == 1 ? 0 : 1; }
int switched_show_state(int state) { return state == kShown ? kHidden : kShown; }

// The side bar's controls with one show state changed, laid out again.
template <typename Change>
After change_show_states(CommandContext& context, Change change) {
    ShowStates states = context.settings.side_bar_controls();
    change(states);
    context.settings.show_side_bar_controls(states);
    return settings_changed(context);
}

// Binder style and skin are drawn so from the next start on.
After effective_next_start(CommandContext& context, const char* title) {
    shelf::MessageBoxRequest note;
    note.text = cp932("次回立ち上げ時から有効です。");
    note.title = cp932(title);
    context.boxes.ask(note);
    context.drawing.redraw_everything();
    return After::nothing;
}

// How texts and pictures are shown changed: the editor shows the item's
// text anew, the bars and the shelf are drawn again.
After shown_differently(CommandContext& context) {
    context.settings.restart_attribute_editor();
    context.drawing.redraw_everything();
    return After::nothing;
}

// "ホームポジションを ... から ... に変更します。": OK makes `home` the home position.
After ask_home_change(CommandContext& context, const std::string& home) {
    shelf::CHoldTana& tana = context.shelf;
    shelf::MessageBoxRequest question;
    question.text = cp932("ホームポジションを") + "\r\n" + tana.homepos_dir() + "\r\n" + cp932("から") + "\r\n" + home +
                    "\r\n" + cp932("に変更します。");
    question.title = cp932("ホームポジションの変更");
    question.type = shelf::BoxType::two_buttons;
    const bool changed = context.boxes.ask(question) == shelf::kAnswerOk;
    if (changed) tana.set_homepos_dir(home);
    context.drawing.redraw_everything();
    return changed ? After::nothing : After::cancelled;
}

// A way out of the program through services/; without one the row says so.
After follow_link(CommandContext& context, Service service, const CommandCall& call) {
    if (!context.settings.follow_service(service)) return not_built_yet(context, call);
    context.drawing.redraw_everything();
    return After::nothing;
}

}  // namespace

After switch_atr_bar(CommandContext& context, const CommandCall&) {
    context.settings.attr_bar_follows_button();
    return settings_changed(context);
}

After switch_side_bar(CommandContext& context, const CommandCall&) {
    context.settings.side_bar_follows_button();
    return settings_changed(context);
}

After switch_disp_icon(CommandContext& context, const CommandCall&) {
    context.shelf.set_disp_icon_sw(context.settings.icon_button_state());
    return settings_changed(context);
}

After switch_icons_on_items(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    tana.set_disp_icon_sw(switched(tana.disp_icon_sw()));
    context.settings.set_icon_button_state(tana.disp_icon_sw());
    return settings_changed(context);
}

After switch_image_icons(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    tana.set_disp_image_by_icon(switched(tana.disp_image_by_icon()));
    return shown_differently(context);
}

After switch_fine_text(CommandContext& context, const CommandCall&) {
    context.settings.set_fine_text(switched(context.settings.fine_text()));
    // Kept in the per-user values at exit, not in the settings file nor
    // in the folder's state.
    return shown_differently(context);
}

After switch_side_control(CommandContext& context, const CommandCall& call) {
    return change_show_states(context, [&call](ShowStates& s) {
        int& state = call.id == wind_cmd::pan_button_shown    ? s.pan
                     : call.id == wind_cmd::zoom_button_shown ? s.zoom
                                                              : s.disp_icon;
        state = switched_show_state(state);
    });
}

After switch_choice_groups(CommandContext& context, const CommandCall&) {
    return change_show_states(context, [](ShowStates& s) { s.all = switched(s.all); });
}

After choose_choice_group(CommandContext& context, const CommandCall& call) {
    const bool full = call.id == wind_cmd::full_choice;
    return change_show_states(context, [full](ShowStates& s) {
        s.title = full ? kShown : kHidden;
        s.short_title = full ? kHidden : kShown;
    });
}

After choose_binder_style(CommandContext& context, const CommandCall& call) {
    context.shelf.set_binder_style(call.id - wind_cmd::binder_style_a);
    return effective_next_start(context, "バインダースタイル指定");
}

After choose_skin(CommandContext& context, const CommandCall& call) {
    context.settings.choose_skin_for_next_start(call.id == wind_cmd::skin_sky_blue ? 1 : 2);
    return effective_next_start(context, "書棚スタイル指定");
}

After choose_grade(CommandContext& context, const CommandCall& call) {
    context.settings.set_operation_grade(call.id - wind_cmd::grade_simple);
    return After::draw_shelf;
}

After home_at_program(CommandContext& context, const CommandCall&) {
    return ask_home_change(context, context.settings.program_folder());
}

After home_here(CommandContext& context, const CommandCall&) {
    return ask_home_change(context, context.shelf.folder());
}

After home_elsewhere(CommandContext& context, const CommandCall&) {
    std::string folder = context.shelf.folder();
    const bool chosen = context.boxes.choose_folder(folder, cp932("ホームポジション"));
    if (chosen) context.shelf.set_homepos_dir(folder);
    context.drawing.redraw_everything();
    return chosen ? After::nothing : After::cancelled;
}

After start_update(CommandContext& context, const CommandCall& call) {
    return follow_link(context, Service::update, call);
}

After show_manual(CommandContext& context, const CommandCall& call) {
    return follow_link(context, Service::manual, call);
}

After show_help(CommandContext& context, const CommandCall& call) { return follow_link(context, Service::help, call); }

}  // namespace ui::commands
