// The window messages of the main window's child window. Those the controls
// send carry the controls' own numbers (controls/command_ids.h); the
// commands of message `command` are in ui/commands/command_list.h.
#pragma once

#include "controls/command_ids.h"

namespace ui::wind_msg {
inline constexpr int command = controls::kMsgCommand;
inline constexpr int title_group = controls::kMsgTitleGroup;
inline constexpr int input_row = controls::kMsgInputRow;
inline constexpr int settings_entry = controls::kMsgSettingsEntry;
inline constexpr int short_title_group = controls::kMsgShortTitleGroup;
inline constexpr int text_kind_group = controls::kMsgTextKindGroup;
inline constexpr int input_row_ok = controls::kMsgInputRowOk;
inline constexpr int transfer = 25067;
inline constexpr int alarm_tick = 25000;
// The shown folder changed on disk (posted by the folder watch).
inline constexpr int disk_changed = 25100;
// Items' pictures were decoded (posted by the picture thread).
inline constexpr int pictures_ready = 25101;
}  // namespace ui::wind_msg
