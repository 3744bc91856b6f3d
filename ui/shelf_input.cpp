// Mouse input on the shelf: point conversions, the hit test, the press
// filtering, the release on shelf buttons, the right button and the wheel.
#include "ui/shelf_input.h"

#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

void CHoldWind::open_context_menu(win::Point) {}

}  // namespace ui
