/*
 * Checks the translation of X key symbols and GDK modifier bits into the layer's own key codes and
 * modifier flags. One table covers single keys; a separate test covers how a key event changes the
 * modifiers.
 */
#include "platform/win/gtk/key_mapping.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace {

using namespace platform::win;
using namespace platform::win::gtk;

struct KeyCase {
    const char* name;
    unsigned keyval;  // X key symbol
    Key key;
};

// std::hex stays set on the stream, so std::dec restores it for whatever is printed next.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name << " (key symbol 0x" << std::hex << c.keyval << std::dec << ')';
}

class KeyFromKeyvalTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyFromKeyvalTest, GivesTheLayersCode) { EXPECT_EQ(key_from_keyval(GetParam().keyval), GetParam().key); }

// Several symbols share one code: keypad keys act like their main counterparts, and "=" counts as
// plus. A symbol without a counterpart gives Key::none.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyFromKeyvalTest,
    testing::Values(KeyCase{"small_a", 0x61, letter_key('A')}, KeyCase{"capital_Z", 0x5A, letter_key('Z')},
                    KeyCase{"digit_0", 0x30, digit_key(0)}, KeyCase{"keypad_7", 0xFFB7, digit_key(7)},
                    KeyCase{"keypad_enter", 0xFF8D, Key::enter}, KeyCase{"shift_tab", 0xFE20, Key::tab},
                    KeyCase{"keypad_delete", 0xFF9F, Key::del}, KeyCase{"F12", 0xFFC9, function_key(12)},
                    KeyCase{"right_alt", 0xFFEA, Key::alt}, KeyCase{"menu", 0xFF67, Key::menu},
                    KeyCase{"plus", 0x2B, Key::plus}, KeyCase{"equal_beside_plus", 0x3D, Key::plus},
                    KeyCase{"keypad_plus", 0xFFAB, Key::plus}, KeyCase{"minus", 0x2D, Key::minus},
                    KeyCase{"keypad_minus", 0xFFAD, Key::minus}, KeyCase{"volume_up", 0x1008FF13, Key::none}),
    testing_support::CaseName());

// GDK's state describes the modifiers just before the event, so releasing Shift still reports it
// as held and pressing Control does not report it yet. modifiers_after_key corrects this; a letter
// key leaves the modifiers alone.
TEST(ModifiersTest, KeyEventsCountTheirOwnModifier) {
    Modifiers shift_held = modifiers_from_state(1u);  // GDK_SHIFT_MASK
    EXPECT_TRUE(shift_held.shift);
    EXPECT_FALSE(modifiers_after_key(shift_held, Key::shift, false).shift);
    EXPECT_TRUE(modifiers_after_key({}, Key::control, true).control);
    EXPECT_EQ(modifiers_after_key(shift_held, letter_key('A'), true), shift_held);
}

}  // namespace
