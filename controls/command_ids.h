// Window messages and command numbers that the controls send to their owner
// (the main window's child window) and that the boxes wait for. The main
// window's own code shares these names.
#pragma once

#include "platform/win/types.h"

namespace controls {

// --- messages sent to the owner --------------------------------------------------
// Commands: first = command number, second = 0 (buttons) or a ValueReport*.
inline constexpr platform::win::MessageId kMsgCommand = 10086;
// The nine-entry attribute group (first = the chosen value).
inline constexpr platform::win::MessageId kMsgTitleGroup = 10088;
// The input row: its edit box, its NO button.
inline constexpr platform::win::MessageId kMsgInputRow = 10089;
// The settings entry of the side bar.
inline constexpr platform::win::MessageId kMsgSettingsEntry = 10094;
// The four-entry attribute group.
inline constexpr platform::win::MessageId kMsgShortTitleGroup = 10098;
// The text kind group (spine text, lower text, search).
inline constexpr platform::win::MessageId kMsgTextKindGroup = 10099;
// The input row's OK button.
inline constexpr platform::win::MessageId kMsgInputRowOk = 10100;

// --- command numbers ----------------------------------------------------------------
inline constexpr int kCommandPanTop = 10017;
inline constexpr int kCommandPanBottom = 10018;
inline constexpr int kCommandZoomBottom = 10019;  // one tier more in view
inline constexpr int kCommandZoomTop = 10020;     // one tier less in view
inline constexpr int kCommandPanRight = 10021;
inline constexpr int kCommandPanLeft = 10022;
inline constexpr int kCommandAttrBarToggle = 10023;
inline constexpr int kCommandSideBarToggle = 10024;
// A colour selector or edit box reports its text (second = ValueReport*).
inline constexpr int kCommandValueReport = 10025;
inline constexpr int kCommandInputOk = 10026;
inline constexpr int kCommandInputNo = 10027;
inline constexpr int kCommandIconToggle = 10028;

// Box commands.
inline constexpr int kCommandBoxStop = 10077;
inline constexpr int kCommandBoxContinue = 10078;
inline constexpr int kCommandBoxOk = 10130;  // also YES
inline constexpr int kCommandBoxNo = 10131;
inline constexpr int kCommandBoxCancel = 10132;
inline constexpr int kCommandProgressCancel = 10133;

// A radio entry clicked with the right button reports its value minus this.
inline constexpr int kRightClickOffset = 1000;

// Popup row ids that are not commands.
inline constexpr int kRowTitle = 0;
inline constexpr int kRowSeparator = -1;
inline constexpr int kRowText = -99;

// Control show states.
inline constexpr int kShown = 5;
inline constexpr int kHidden = 0;

}  // namespace controls
