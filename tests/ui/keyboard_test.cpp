// Which key does what on the shelf.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/case_names.h"
#include "ui/commands/command_list.h"
#include "ui/keyboard.h"

namespace {

namespace win = platform::win;
using ui::KeyAction;

// One row of the key table: a key with its held modifiers, the action expected from key_action and
// the command ids expected from key_commands. Both functions are checked for each row, so a row
// that leaves commands out also demands that the key yields no command at all, as AltLeft does
// with KeyAction::back.
struct KeyCase {
    const char* name;
    win::Key key;
    win::Modifiers held;
    KeyAction action;
    // The commands of the command list the key runs, first tried first.
    std::vector<int> commands = {};
};

// GoogleTest finds this by argument lookup and prints the row's name when a case fails. Without it
// the struct would be shown as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class KeyActions : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyActions, MapToTheirCommand) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(ui::key_action(c.key, c.held), c.action);
    std::vector<int> ids;
    // Only the ids are compared, but in order: for Delete, delete_bookends must come before
    // delete_binders, since the first is tried first.
    for (const ui::KeyCommand& command : ui::key_commands(c.key, c.held)) ids.push_back(command.id);
    EXPECT_EQ(ids, c.commands);
}

// Modifiers not named here keep their default, so each constant stands for exactly one held key.
constexpr win::Modifiers kCtrl{.control = true};
constexpr win::Modifiers kAlt{.alt = true};
constexpr win::Modifiers kShift{.shift = true};

// The rows pin down that modifiers are matched as a whole. Left alone moves, Alt+Left goes back
// and Ctrl+Alt+Left does nothing; Delete runs commands while Shift+Delete does not. The one
// leniency is Ctrl with plus, which zooms in with or without Shift. When adding a key, add the
// combinations that must stay without effect too, and give the row a name that is unique in the
// table, because it becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyActions,
    ::testing::Values(KeyCase{"F5", win::function_key(5), {}, KeyAction::command, {ui::wind_cmd::refresh}},
                      KeyCase{"AltLeft", win::Key::left, kAlt, KeyAction::back},
                      KeyCase{"AltRight", win::Key::right, kAlt, KeyAction::forward},
                      KeyCase{"AltUp", win::Key::up, kAlt, KeyAction::command, {ui::wind_cmd::upper_folder}},
                      KeyCase{"BackSpace", win::Key::back_space, {}, KeyAction::command, {ui::wind_cmd::upper_folder}},
                      KeyCase{"Enter", win::Key::enter, {}, KeyAction::open_current},
                      KeyCase{"Left", win::Key::left, {}, KeyAction::move_left},
                      KeyCase{"Down", win::Key::down, {}, KeyAction::move_down},
                      KeyCase{"Home", win::Key::home, {}, KeyAction::tier_first},
                      KeyCase{"End", win::Key::end, {}, KeyAction::tier_last},
                      KeyCase{"PageUp", win::Key::page_up, {}, KeyAction::page_up},
                      KeyCase{"PageDown", win::Key::page_down, {}, KeyAction::page_down},
                      KeyCase{"CtrlPlus", win::Key::plus, kCtrl, KeyAction::command, {ui::wind_cmd::zoom_in}},
                      // "+" typed with Shift on its keyboard.
                      KeyCase{"CtrlShiftPlus", win::Key::plus, {.shift = true, .control = true}, KeyAction::command,
                              {ui::wind_cmd::zoom_in}},
                      KeyCase{"CtrlMinus", win::Key::minus, kCtrl, KeyAction::command, {ui::wind_cmd::zoom_out}},
                      KeyCase{"CtrlZ", win::letter_key('Z'), kCtrl, KeyAction::undo},
                      KeyCase{"CtrlY", win::letter_key('Y'), kCtrl, KeyAction::redo},
                      KeyCase{"Delete", win::Key::del, {}, KeyAction::command, {ui::wind_cmd::delete_bookends, ui::wind_cmd::delete_binders}},
                      KeyCase{"F2", win::function_key(2), {}, KeyAction::edit_title},
                      KeyCase{"CtrlF", win::letter_key('F'), kCtrl, KeyAction::search},
                      KeyCase{"ShiftF10", win::function_key(10), kShift, KeyAction::context_menu},
                      KeyCase{"Menu", win::Key::menu, {}, KeyAction::context_menu},
                      KeyCase{"Escape", win::Key::escape, {}, KeyAction::escape},
                      KeyCase{"F1", win::function_key(1), {}, KeyAction::command, {ui::wind_cmd::simple_help}},
                      // Not the shelf's: a plain letter, Z without Ctrl, plus
                      // without Ctrl, F10 alone, Ctrl+Alt+Left, Shift+Delete.
                      KeyCase{"LetterA", win::letter_key('A'), {}, KeyAction::none},
                      KeyCase{"PlainZ", win::letter_key('Z'), {}, KeyAction::none},
                      KeyCase{"PlainPlus", win::Key::plus, {}, KeyAction::none},
                      KeyCase{"F10", win::function_key(10), {}, KeyAction::none},
                      KeyCase{"CtrlAltLeft", win::Key::left, {.control = true, .alt = true}, KeyAction::none},
                      KeyCase{"ShiftDelete", win::Key::del, kShift, KeyAction::none}),
    testing_support::CaseName());

}  // namespace
