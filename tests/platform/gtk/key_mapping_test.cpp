#include "platform/win/gtk/key_mapping.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::win;
using namespace platform::win::gtk;

struct KeyCase {
    unsigned keyval;  // X key symbol
    Key key;
};

class KeyFromKeyvalTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyFromKeyvalTest, GivesTheLayersCode)
{
    EXPECT_EQ(key_from_keyval(GetParam().keyval), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyFromKeyvalTest,
                         testing::Values(KeyCase{0x61, letter_key('A')},      // a
                                         KeyCase{0x5A, letter_key('Z')},      // Z
                                         KeyCase{0x30, digit_key(0)},         // 0
                                         KeyCase{0xFFB7, digit_key(7)},       // keypad 7
                                         KeyCase{0xFF8D, Key::enter},         // keypad Enter
                                         KeyCase{0xFE20, Key::tab},           // Shift+Tab
                                         KeyCase{0xFF9F, Key::del},           // keypad Delete
                                         KeyCase{0xFFC9, function_key(12)},   // F12
                                         KeyCase{0xFFEA, Key::alt},           // right Alt
                                         KeyCase{0x1008FF13, Key::none}));    // volume up

TEST(ModifiersTest, KeyEventsCountTheirOwnModifier)
{
    Modifiers shift_held = modifiers_from_state(1u);  // GDK_SHIFT_MASK
    EXPECT_TRUE(shift_held.shift);
    EXPECT_FALSE(modifiers_after_key(shift_held, Key::shift, false).shift);
    EXPECT_TRUE(modifiers_after_key({}, Key::control, true).control);
    EXPECT_EQ(modifiers_after_key(shift_held, letter_key('A'), true), shift_held);
}

}  // namespace
