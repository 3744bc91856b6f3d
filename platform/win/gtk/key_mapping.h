// GDK key values, buttons and modifier states in the window system's terms.
#pragma once

#include "platform/win/types.h"

#include <optional>

// GDK's key event (GdkEventKey), kept out of this header so that its users
// need not see GDK.
struct _GdkEventKey;

namespace platform::win::gtk {

// The layer's key code of an unshifted GDK key value; Key::none when the
// layer has no code for it. Keypad keys count as their main-keyboard twins.
Key key_from_keyval(unsigned keyval);
// The layer's key code of a key event: its unshifted key value, else the
// value it typed.
Key key_of_event(const _GdkEventKey& event);

// GDK's button numbers 1, 2, 3; nullopt for the others (side buttons).
std::optional<Button> button_from_number(unsigned number);

// Shift, Ctrl and Alt of a GdkModifierType state.
Modifiers modifiers_from_state(unsigned state);

// The modifiers just after a key event: the state of a key event does not
// yet include the modifier key that the event itself presses or releases.
Modifiers modifiers_after_key(Modifiers before, Key key, bool pressed);

}  // namespace platform::win::gtk
