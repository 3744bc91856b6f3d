// The look of the program's popups (menus and boxes) from the appearance.
#pragma once

#include "controls/popup_look.h"

namespace shelf {
struct Appearance;
}

namespace ui {

controls::PopupLook popup_look(const shelf::Appearance& appearance);

}  // namespace ui
