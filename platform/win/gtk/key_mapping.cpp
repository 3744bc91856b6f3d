/*
 * Turns what GDK says about keys, buttons and modifiers into the layer's own values, without
 * keeping any state between calls. A key event is first reduced to the value its key gives with no
 * modifiers held; that value goes through range checks and then a table, and the typed value gets
 * a second lookup if the first finds nothing. Modifiers are read from the event's state bits and
 * then corrected for the key that the event itself reports.
 */
#include "platform/win/gtk/key_mapping.h"

#include <gdk/gdk.h>

namespace platform::win::gtk {

namespace {

struct KeyPair {
    unsigned keyval;
    Key key;
};

// Only keys outside the contiguous letter, digit and function key ranges need an entry. Left and
// right variants share one key, and "=" counts as plus, so a key with "=" unshifted and "+"
// shifted gives plus either way.
constexpr KeyPair named_keys[] = {
    {GDK_KEY_BackSpace, Key::back_space},
    {GDK_KEY_Tab, Key::tab},
    {GDK_KEY_ISO_Left_Tab, Key::tab},
    {GDK_KEY_KP_Tab, Key::tab},
    {GDK_KEY_Return, Key::enter},
    {GDK_KEY_KP_Enter, Key::enter},
    {GDK_KEY_ISO_Enter, Key::enter},
    {GDK_KEY_Shift_L, Key::shift},
    {GDK_KEY_Shift_R, Key::shift},
    {GDK_KEY_Control_L, Key::control},
    {GDK_KEY_Control_R, Key::control},
    {GDK_KEY_Alt_L, Key::alt},
    {GDK_KEY_Alt_R, Key::alt},
    {GDK_KEY_Meta_L, Key::alt},
    {GDK_KEY_Meta_R, Key::alt},
    {GDK_KEY_Escape, Key::escape},
    {GDK_KEY_space, Key::space},
    {GDK_KEY_KP_Space, Key::space},
    {GDK_KEY_Page_Up, Key::page_up},
    {GDK_KEY_KP_Page_Up, Key::page_up},
    {GDK_KEY_Page_Down, Key::page_down},
    {GDK_KEY_KP_Page_Down, Key::page_down},
    {GDK_KEY_End, Key::end},
    {GDK_KEY_KP_End, Key::end},
    {GDK_KEY_Home, Key::home},
    {GDK_KEY_KP_Home, Key::home},
    {GDK_KEY_Left, Key::left},
    {GDK_KEY_KP_Left, Key::left},
    {GDK_KEY_Up, Key::up},
    {GDK_KEY_KP_Up, Key::up},
    {GDK_KEY_Right, Key::right},
    {GDK_KEY_KP_Right, Key::right},
    {GDK_KEY_Down, Key::down},
    {GDK_KEY_KP_Down, Key::down},
    {GDK_KEY_Delete, Key::del},
    {GDK_KEY_KP_Delete, Key::del},
    {GDK_KEY_Menu, Key::menu},
    {GDK_KEY_plus, Key::plus},
    {GDK_KEY_equal, Key::plus},
    {GDK_KEY_KP_Add, Key::plus},
    {GDK_KEY_minus, Key::minus},
    {GDK_KEY_KP_Subtract, Key::minus},
};

}  // namespace

Key key_of_event(const GdkEventKey& event) {
    // The key itself, whatever Shift or the layout's levels make of it
    // (Shift+1 is still the key 1); else as typed (a "+" that needs Shift
    // on the keyboard in use).
    guint unshifted = 0;
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(event.window));
    // State 0 asks for the unmodified level, while the event's group keeps the active layout. If
    // the keycode has no translation, the typed value stands in.
    if (!gdk_keymap_translate_keyboard_state(keymap, event.hardware_keycode, static_cast<GdkModifierType>(0),
                                             event.group, &unshifted, nullptr, nullptr, nullptr))
        unshifted = event.keyval;
    Key key = key_from_keyval(unshifted);
    return key != Key::none ? key : key_from_keyval(event.keyval);
}

Key key_from_keyval(unsigned keyval) {
    // Both cases give the same key: for GDK_KEY_c the offset is 2, and 'A' + 2 is 'C'.
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return letter_key(static_cast<char>('A' + (keyval - GDK_KEY_a)));
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return letter_key(static_cast<char>('A' + (keyval - GDK_KEY_A)));
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return digit_key(static_cast<int>(keyval - GDK_KEY_0));
    if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) return digit_key(static_cast<int>(keyval - GDK_KEY_KP_0));
    // The offset starts at 0, so F5 gives 4 + 1 = 5. F13 and above fall through to the table and
    // end as Key::none.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return function_key(static_cast<int>(keyval - GDK_KEY_F1) + 1);
    for (const KeyPair& pair : named_keys) {
        if (pair.keyval == keyval) return pair.key;
    }
    return Key::none;
}

std::optional<Button> button_from_number(unsigned number) {
    switch (number) {
    case 1: return Button::left;
    case 2: return Button::middle;
    case 3: return Button::right;
    default: return std::nullopt;
    }
}

Modifiers modifiers_from_state(unsigned state) {
    Modifiers held;
    held.shift = (state & GDK_SHIFT_MASK) != 0;
    held.control = (state & GDK_CONTROL_MASK) != 0;
    held.alt = (state & GDK_MOD1_MASK) != 0;
    return held;
}

Modifiers modifiers_after_key(Modifiers before, Key key, bool pressed) {
    Modifiers after = before;
    // Pressing Shift arrives with its bit still clear, and releasing it with the bit still set;
    // `pressed` overrides both. Other keys leave the modifiers unchanged.
    if (key == Key::shift)
        after.shift = pressed;
    else if (key == Key::control)
        after.control = pressed;
    else if (key == Key::alt)
        after.alt = pressed;
    return after;
}

}  // namespace platform::win::gtk
