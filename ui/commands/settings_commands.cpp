// The window settings' switches on the side bar: the attribute bar, the side
// bar itself and the icons on the items. Each follows its button's new
// state, counts as a settings change and lays the window out again.
#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/hold_wind.h"

namespace ui::commands {

namespace {

After settings_changed(CHoldWind& wind) {
    wind.mark_setting_changed();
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
    wind.tana().m_disp_icon_sw = wind.side_bar().disp_icon_button_state();
    return settings_changed(wind);
}

}  // namespace ui::commands
