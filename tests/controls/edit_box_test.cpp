/*
 * Checks the edit box control from typing to report. The fixture opens a box in mode 5 on the
 * headless owner and gives it the focus, so scripted text and keys reach its editor. Enter takes
 * the editor's text, cut to the read limit, into box.text() and reports it to the owner; until
 * then typed text stays in the editor alone. A last test checks that the editor follows its host's
 * size.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/command_ids.h"
#include "controls/hold_edit_box.h"
#include "tests/controls/controls_fixture.h"

namespace controls_testing {
namespace {

using controls::CHoldEditBox;
using win::Key;
using win::headless::At;

// Each character is two bytes, so kanji(300) is 600 bytes long.
std::string kanji(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "\x8a\xbf";
    return out;
}

class EditBoxTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(box.create_window(owner(), 10, 10, 210, 34));
        box.set_mode(5);
        win::show_window(box.window(), win::Visibility::shown);
        box.focus();
    }
    CHoldEditBox box{controls::kMsgInputRow};
};

struct EnterCase {
    const char* name;
    std::string set;    // text put into the box first
    std::string typed;  // then typed by the user
    std::string reported;
};

void PrintTo(const EnterCase& c, std::ostream* out) { *out << c.name; }

class EditBoxEnterTest : public EditBoxTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EditBoxEnterTest, EnterReportsTheTextCutToTheReadLimit) {
    const EnterCase& c = GetParam();
    box.set_text(c.set);
    if (!c.typed.empty()) script().text(c.typed);
    script().key(Key::enter);
    run_script();
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].id, controls::kMsgInputRow);
    EXPECT_EQ(sent()[0].first, controls::kCommandValueReport);
    EXPECT_EQ(sent()[0].kind, 5);
    EXPECT_EQ(sent()[0].text, c.reported);
    EXPECT_EQ(box.text(), c.reported);
}

// The limit is 511 bytes, and a double-byte character is kept whole or dropped: 600 bytes of pairs
// leave 255 characters, 510 bytes, while one single byte in front makes 1 + 510 = 511 fit exactly.
INSTANTIATE_TEST_SUITE_P(Texts, EditBoxEnterTest,
                         ::testing::Values(EnterCase{"empty", "", "", ""}, EnterCase{"typed", "", "abc", "abc"},
                                           EnterCase{"set_and_typed", "ab", "c", "abc"},
                                           EnterCase{"single_bytes_600", std::string(600, 'a'), "",
                                                     std::string(511, 'a')},
                                           EnterCase{"double_bytes_600", kanji(300), "", kanji(255)},
                                           EnterCase{"double_bytes_after_one", "a" + kanji(300), "", "a" + kanji(255)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditBoxTest, TypingWithoutEnterReportsNothing) {
    box.set_text(std::nullopt);
    // "abc" less its last letter is "ab", and "d" makes "abd"; box.text() stays empty because no
    // Enter took the text over.
    script().text("abc").key(Key::back_space).text("d");
    run_script();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(win::edit_text(box.edit_window()), "abd");
    EXPECT_EQ(box.text(), "");
}

TEST_F(EditBoxTest, TheEditorFillsItsHostWhenTheOwnerMovesIt) {
    win::move_window(box.window(), {20, 40, 320, 70});
    const win::Rect editor = win::window_rect(box.edit_window());
    EXPECT_EQ(editor.width(), 300);
    EXPECT_EQ(editor.height(), 30);
}

}  // namespace
}  // namespace controls_testing
