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
#include "ui/commands/command_handlers.h"
#include "ui/commands/command_list.h"
#include "ui/hold_wind.h"

namespace ui::commands {

namespace {

std::string cp932(const char* utf8) { return platform::text::to_cp932(utf8); }

After settings_changed(CHoldWind& wind) {
    wind.redraw_all();
    return After::nothing;
}

int switched(int sw) { return sw == 1 ? 0 : 1; }
int switched_show_state(int state) { return state == kShown ? kHidden : kShown; }

// The side bar's controls with one show state changed, laid out again.
template <typename Change>
After change_show_states(CHoldWind& wind, Change change) {
    ShowStates states = wind.side_bar().show_states();
    change(states);
    wind.side_bar().apply_show_states(states);
    return settings_changed(wind);
}

// Binder style and skin are drawn so from the next start on.
After effective_next_start(CHoldWind& wind, const char* title) {
    shelf::MessageBoxRequest note;
    note.text = cp932("次回立ち上げ時から有効です。");
    note.title = cp932(title);
    wind.message_box(note);
    wind.redraw_all();
    return After::nothing;
}

// How texts and pictures are shown changed: the editor shows the item's
// text anew, the bars and the shelf are drawn again.
After shown_differently(CHoldWind& wind) {
    wind.restart_attr_edit();
    wind.redraw_all();
    return After::nothing;
}

// "ホームポジションを ... から ... に変更します。": OK makes `home` the home position.
After ask_home_change(CHoldWind& wind, const std::string& home) {
    shelf::CHoldTana& tana = wind.tana();
    shelf::MessageBoxRequest question;
    question.text = cp932("ホームポジションを") + "\r\n" + tana.homepos_dir() + "\r\n" + cp932("から") + "\r\n" + home +
                    "\r\n" + cp932("に変更します。");
    question.title = cp932("ホームポジションの変更");
    question.type = shelf::BoxType::two_buttons;
    const bool changed = wind.message_box(question) == shelf::kAnswerOk;
    if (changed) tana.set_homepos_dir(home);
    wind.redraw_all();
    return changed ? After::nothing : After::cancelled;
}

// A way out of the program through services/; without one the row says so.
After follow_link(CHoldWind& wind, const ServiceLinks::Link& link, const CommandCall& call) {
    if (!link) {
        CommandContext context = wind.command_context();
        return not_built_yet(context, call);
    }
    link(wind.task_site());
    wind.redraw_all();
    return After::nothing;
}

}  // namespace

After switch_atr_bar(CHoldWind& wind, const CommandCall&) {
    wind.attr_bar().set_sw(wind.side_bar().atr_bar_button_state());
    return settings_changed(wind);
}

After switch_side_bar(CHoldWind& wind, const CommandCall&) {
    wind.side_bar().follow_button();
    return settings_changed(wind);
}

After switch_disp_icon(CHoldWind& wind, const CommandCall&) {
    wind.tana().set_disp_icon_sw(wind.side_bar().disp_icon_button_state());
    return settings_changed(wind);
}

After switch_icons_on_items(CHoldWind& wind, const CommandCall&) {
    shelf::CHoldTana& tana = wind.tana();
    tana.set_disp_icon_sw(switched(tana.disp_icon_sw()));
    wind.side_bar().set_disp_icon_button_state(tana.disp_icon_sw());
    return settings_changed(wind);
}

After switch_image_icons(CHoldWind& wind, const CommandCall&) {
    shelf::CHoldTana& tana = wind.tana();
    tana.set_disp_image_by_icon(switched(tana.disp_image_by_icon()));
    return shown_differently(wind);
}

After switch_fine_text(CHoldWind& wind, const CommandCall&) {
    wind.set_gdiout(switched(wind.gdiout()));
    // Kept in the per-user values at exit, not in the settings file nor
    // in the folder's state.
    return shown_differently(wind);
}

After switch_side_control(CHoldWind& wind, const CommandCall& call) {
    return change_show_states(wind, [&call](ShowStates& s) {
        int& state = call.id == wind_cmd::pan_button_shown    ? s.pan
                     : call.id == wind_cmd::zoom_button_shown ? s.zoom
                                                              : s.disp_icon;
        state = switched_show_state(state);
    });
}

After switch_choice_groups(CHoldWind& wind, const CommandCall&) {
    return change_show_states(wind, [](ShowStates& s) { s.all = switched(s.all); });
}

After choose_choice_group(CHoldWind& wind, const CommandCall& call) {
    const bool full = call.id == wind_cmd::full_choice;
    return change_show_states(wind, [full](ShowStates& s) {
        s.title = full ? kShown : kHidden;
        s.short_title = full ? kHidden : kShown;
    });
}

After choose_binder_style(CHoldWind& wind, const CommandCall& call) {
    wind.tana().set_binder_style(call.id - wind_cmd::binder_style_a);
    return effective_next_start(wind, "バインダースタイル指定");
}

After choose_skin(CHoldWind& wind, const CommandCall& call) {
    wind.set_haikei_style_setting(call.id == wind_cmd::skin_sky_blue ? 1 : 2);
    return effective_next_start(wind, "書棚スタイル指定");
}

After choose_grade(CHoldWind& wind, const CommandCall& call) {
    wind.set_grade(call.id - wind_cmd::grade_simple);
    return After::draw_shelf;
}

After home_at_program(CHoldWind& wind, const CommandCall&) { return ask_home_change(wind, wind.exe_dir()); }

After home_here(CHoldWind& wind, const CommandCall&) { return ask_home_change(wind, wind.tana().folder()); }

After home_elsewhere(CHoldWind& wind, const CommandCall&) {
    std::string folder = wind.tana().folder();
    const bool chosen = wind.pick_folder(folder, cp932("ホームポジション"));
    if (chosen) wind.tana().set_homepos_dir(folder);
    wind.redraw_all();
    return chosen ? After::nothing : After::cancelled;
}

After start_update(CHoldWind& wind, const CommandCall& call) {
    return follow_link(wind, wind.service_links().start_update, call);
}

After show_manual(CHoldWind& wind, const CommandCall& call) {
    return follow_link(wind, wind.service_links().show_manual, call);
}

After show_help(CHoldWind& wind, const CommandCall& call) {
    return follow_link(wind, wind.service_links().show_help, call);
}

}  // namespace ui::commands
