// The state of a running program as text: the model dump (shelf, tiers,
// items) with each item's rectangle at the last drawing, then one "window"
// line and one "popup" line per shown popup. Fields are separated by TAB.
//
//   item ... screen=x,y,w,h       (client pixels of the child window; empty
//                                  when the last drawing did not show it)
//   window folder= current= menu_index= input_row= grade= view=x,y,w,h
//          zoom= origin=x,y history=index,count skin= bars=side,atr
//          client=width,height controls=NAME:x,y,w,h ...
//                                  (the shown controls, blank-separated)
//          input_text= attr_text=      (the input row's and the attribute
//                                  editor's texts)
//   popup  title= kind=menu|box rect=x,y,w,h text_height= row=ID:TEXT ...
#pragma once

#include <string>

namespace controls {
class CHoldPopup;
}

namespace ui {
class CHoldWind;
}

namespace drive {

// Every line ends with '\n'.
std::string dump_program(const ui::CHoldWind& wind);
// One "popup" line (with its '\n').
std::string popup_line(const ui::CHoldWind& wind, const controls::CHoldPopup& popup);
// A box, as opposed to a menu: it waits for a command of its own.
bool is_box(const ui::CHoldWind& wind, const controls::CHoldPopup& popup);

}  // namespace drive
