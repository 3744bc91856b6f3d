// The input row's OK: the typed text names a tier, a new folder or a new
// monitor folder, is the pattern of the files to take onto the shelf, the
// search text or the alarm of the selected bookends.
#include <string>

#include "platform/text/codec.h"
#include "platform/win/window_drawing.h"
#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/hold_wind.h"
#include "ui/search.h"

namespace ui::commands {

namespace win = platform::win;

namespace {

void report_creation_failure(CHoldWind& wind, const std::string& name) {
    shelf::show_message(&wind,
                        cp932("【") + name +
                            cp932("】の作成に失敗しました。\r\n(1)名前が重複\r\n(2)場所がＣＤ\r\n(3)書込み禁止領域\r\n"
                                  "等にご注意ください。"),
                        cp932("新規フォルダー作成"));
}

// The new item becomes the current and only selected item and settles.
void select_new_item(CHoldWind& wind, int index) {
    shelf::CHoldTana& tana = wind.tana();
    tana.clear_selection();
    tana.select_item(index, true);
    win::WindowDrawing drawing(wind.window());
    wind.mouse().set_current_index(wind.settle(drawing.canvas(), index));
}

void make_folder(CHoldWind& wind, const std::string& name, const InputRowPlace& place) {
    if (name.empty()) return;
    shelf::CHoldTana& tana = wind.tana();
    // The name is refused when it is not one plain entry of the listed
    // folder ("/" inside, "." or "..").
    const int index = tana.new_folder_at(name, place.world.x, place.world.y);
    if (index < 0) {
        report_creation_failure(wind, name);
        return;
    }
    tana.take_divider_code(index);
    select_new_item(wind, index);
}

// False when the row stays open: the new folder's data folder could not
// be made.
bool make_monitor_folder(CHoldWind& wind, const std::string& name, const InputRowPlace& place) {
    if (name.empty()) return true;
    const InputRow& row = wind.input_row();
    using Outcome = shelf::CHoldTana::MonitorCreation::Outcome;
    const shelf::CHoldTana::MonitorCreation made =
        wind.tana().create_monitor_folder(name, row.monitor_target(), place.world.x, place.world.y, row.monitor_full());
    if (made.outcome == Outcome::data_folder_failed) return false;
    if (made.outcome == Outcome::made) select_new_item(wind, made.index);
    return true;
}

void take_files(CHoldWind& wind, const std::string& pattern, const InputRowPlace& place) {
    if (pattern.empty()) return;
    wind.tana().add_launch_items(pattern, place.tier, place.world.x);
    win::WindowDrawing drawing(wind.window());
    wind.mouse().set_current_index(wind.settle(drawing.canvas(), wind.mouse().current_index()));
}

// The item the alarm was asked for: found by its guid, since items may
// have moved while the row was open.
int alarm_target(const shelf::CHoldTana& tana, const InputRowPlace& place) {
    if (place.target_guid.empty()) return tana.valid_index(place.target) ? place.target : -1;
    for (int i = 0; i < tana.item_count(); ++i)
        if (tana.item(i).guid() == place.target_guid) return i;
    return -1;
}

void set_alarms(CHoldWind& wind, const std::string& text, const InputRowPlace& place) {
    shelf::CHoldTana& tana = wind.tana();
    const int target = alarm_target(tana, place);
    if (target >= 0) tana.select_item(target, true);
    for (int i = 0; i < tana.item_count(); ++i) {
        const shelf::CHoldBind& item = tana.item(i);
        const int kind = item.item_class();
        if (item.selected() && (kind == shelf::kClassPlainBookend || kind == shelf::kClassLaunchBookend))
            tana.set_alarm(i, text);
    }
}

}  // namespace

void input_row_ok(CHoldWind& wind, const std::string& text) {
    // Copies: the row is closed below, and boxes may come up before.
    const int purpose = wind.input_row().purpose();
    const InputRowPlace place = wind.input_row().place();
    int found = 0;
    switch (purpose) {
    case kPurposeTierName: wind.tana().rename_tier(place.tier, text); break;
    case kPurposeNewFolder: make_folder(wind, text, place); break;
    case kPurposeNewMonitor:
        if (!make_monitor_folder(wind, text, place)) return;
        break;
    case kPurposeTakeFiles: take_files(wind, text, place); break;
    case kPurposeSearch:
        wind.text_choices().set_search_text(text);
        found = search_items(wind.tana(), text, wind.text_choices().search_attribute());
        break;
    case kPurposeAlarm: set_alarms(wind, text, place); break;
    default: break;
    }
    wind.close_input_row();
    wind.redraw_all();
    if (purpose == kPurposeSearch) wind.draw_search_count(found);
}

}  // namespace ui::commands
