// The boxes: their rows, their answers to each command chosen with the
// mouse, and where a box too large for its owner ends up.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "controls/command_ids.h"
#include "controls/hold_popup.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/window_system.h"
#include "shelf/appearance.h"
#include "tests/ui/program_run.h"
#include "ui/message_boxes.h"

namespace {

namespace win = platform::win;
using platform::win::headless::At;
using ui_testing::cp932;

// An owner window on a fresh headless backend; boxes are answered by
// clicking the next command of `answers`.
class BoxFixture : public ::testing::Test {
protected:
    // Builds the owner windows and installs the callback that plays the user. A box call returns
    // only with its answer, so the click has to come from on_dry while the call is still waiting.
    // The callback finds the shown box, notes its place, text height and colours for the test to
    // check afterwards, and clicks the row of the next answer. A test therefore fills `answers`
    // before it opens a box.
    void SetUp() override {
        m_backend = &win::headless::install({1280, 800});
        win::register_class("box_owner", [](win::Window w, win::MessageId m, win::Param a, win::Param b) {
            return win::default_procedure(w, m, a, b);
        });
        frame = win::create_window("box_owner", "frame", win::Style::visible, {100, 100, 500, 400});
        // The owner is the child window, 400 by 300, and not the larger frame around it. Box
        // positions are measured against this child.
        owner =
            win::create_window("box_owner", "child", win::Style::child | win::Style::visible, {0, 0, 400, 300}, frame);
        m_backend->script().on_dry([this](win::headless::Script& s) {
            controls::CHoldPopup* box = ui_testing::shown_box();
            if (!box) return;
            // Measured before the click, because the answered box is gone by the time the test
            // looks at these values.
            placed = win::window_rect(box->window());
            text_height = box->text_height();
            colours = {box->title_colour(), box->command_colour(), box->frame_colour()};
            if (answers.empty()) return;
            win::Point p;
            if (ui_testing::command_point(*box, answers.front(), p)) s.click(At::client(box->window(), p));
            // Dropped whether or not the box offers that command, so each answer is tried once.
            answers.pop_front();
        });
        // The look points at the fixture's appearance, so a test can still change the appearance
        // after SetUp and have the box follow it.
        look.appearance = &appearance;
    }
    void TearDown() override { win::shutdown(); }

    win::headless::HeadlessBackend* m_backend = nullptr;
    win::Window frame = win::Window::none;
    win::Window owner = win::Window::none;
    shelf::Appearance appearance;
    ui::BoxLook look;
    std::deque<int> answers;
    win::Rect placed;
    int text_height = 0;
    std::vector<int> colours;  // title, command, separator
};

// The command to click in a box of the given type and the value message_box must return for it.
// The same command gives different answers by type: kCommandBoxOk gives 0, 1 or 6.
struct AnswerCase {
    const char* name;
    shelf::BoxType type;
    int command;
    int answer;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

// BoxFixture is a plain fixture that TEST_F also uses, so the parameter is added through
// WithParamInterface and not by a parameterised base.
class BoxAnswers : public BoxFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(BoxAnswers, AreTheUsualDialogCodes) {
    const AnswerCase& c = GetParam();
    answers = {c.command};
    shelf::MessageBoxRequest request;
    request.text = "line";
    request.title = "title";
    request.type = c.type;
    EXPECT_EQ(ui::message_box(request, owner, look), c.answer);
}

// With two or three buttons the answers equal the Windows dialog codes: IDOK 1, IDCANCEL 2, IDYES
// 6, IDNO 7. The single button is the exception and answers 0.
INSTANTIATE_TEST_SUITE_P(
    Types, BoxAnswers,
    ::testing::Values(AnswerCase{"one_ok", shelf::BoxType::one_button, controls::kCommandBoxOk, 0},
                      AnswerCase{"two_ok", shelf::BoxType::two_buttons, controls::kCommandBoxOk, 1},
                      AnswerCase{"two_cancel", shelf::BoxType::two_buttons, controls::kCommandBoxCancel, 2},
                      AnswerCase{"three_yes", shelf::BoxType::three_buttons, controls::kCommandBoxOk, 6},
                      AnswerCase{"three_no", shelf::BoxType::three_buttons, controls::kCommandBoxNo, 7},
                      AnswerCase{"three_cancel", shelf::BoxType::three_buttons, controls::kCommandBoxCancel, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxFixture, TheMultiSelectionQuestionAnsweredOnlyThisOneGivesSeven) {
    answers = {controls::kCommandBoxNo};
    EXPECT_EQ(ui::ask_multi_selection(3, "t", owner, look), shelf::kAnswerNo);
}

TEST_F(BoxFixture, ABoxLargerThanItsOwnerEndsAtOneTextHeight) {
    shelf::MessageBoxRequest request;
    request.title = "big";
    // Forty lines of sixty characters are meant to outgrow the 400 by 300 owner both ways.
    for (int i = 0; i < 40; ++i) request.text += std::string(60, 'x') + "\r\n";
    answers = {controls::kCommandBoxOk};
    ui::message_box(request, owner, look);
    // The noted rectangle is in screen coordinates, so the owner's client corner is converted
    // before the two are compared.
    const win::Point origin = win::client_to_screen(owner, {0, 0});
    // Zero would mean that the callback never saw a box, and the offsets below would then compare
    // values that were never set.
    ASSERT_GT(text_height, 0);
    EXPECT_EQ(placed.left - origin.x, text_height);
    EXPECT_EQ(placed.top - origin.y, text_height);
}

TEST_F(BoxFixture, ABoxTakesItsTextHeightAndColoursFromTheAppearance) {
    // The height is rounded, not cut off: 15.6 becomes 16, where truncation would give 15.
    appearance.m_popup_text_height = 15.6;
    // Three different colours, so that a mix-up between title, command and separator shows in the
    // comparison below.
    appearance.m_popup_title_text_color = 0x112233;
    appearance.m_popup_command_text_color = 0x445566;
    appearance.m_popup_sepa_color = 0x778899;
    shelf::MessageBoxRequest request;
    request.title = "look";
    answers = {controls::kCommandBoxOk};
    ui::message_box(request, owner, look);
    EXPECT_EQ(text_height, 16);
    EXPECT_EQ(colours, (std::vector<int>{0x112233, 0x445566, 0x778899}));
}

// A request and the rows it must produce. `offsets` runs parallel to `buttons`, and
// rows_before_separator is the index of the first separator, which equals the number of title
// rows.
struct RowsCase {
    const char* name;
    shelf::MessageBoxRequest request;
    std::vector<std::pair<int, std::string>> buttons;  // id and label, UTF-8
    std::vector<int> offsets;
    int rows_before_separator;
};

void PrintTo(const RowsCase& c, std::ostream* out) { *out << c.name; }

class BoxRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(BoxRows, FollowTheRequest) {
    const RowsCase& c = GetParam();
    // The popup is filled and read without being opened, so this test needs neither a backend nor
    // an owner window.
    controls::CHoldPopup box(0);
    box.clear();
    ui::fill_message_box(box, c.request);
    int first_separator = -1;
    std::vector<std::pair<int, std::string>> buttons;
    std::vector<int> offsets;
    for (int i = 0; i < box.row_count(); ++i) {
        const controls::PopupRow& row = box.row(i);
        // Only the first separator is kept, as it closes the title: "a__b__c" is split into three
        // title rows and gives 3, "t" gives 1.
        if (row.id == controls::kRowSeparator && first_separator < 0) first_separator = i;
        // Button rows are told apart by a positive id; title, text and separator rows are passed
        // over.
        if (row.id > 0) {
            buttons.emplace_back(row.id, platform::text::to_utf8(row.text));
            offsets.push_back(row.x_offset);
        }
    }
    EXPECT_EQ(first_separator, c.rows_before_separator);
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(offsets, c.offsets);
    EXPECT_EQ(box.row(box.row_count() - 1).id, controls::kRowSeparator);
}

// Title and label are converted because requests carry code page 932 text while the literals here
// are UTF-8. An empty first label and -1 for indent or spacing ask for the defaults.
shelf::MessageBoxRequest make_request(const char* title, shelf::BoxType type, int indent, int spacing,
                                      const char* first = "") {
    shelf::MessageBoxRequest r;
    r.title = cp932(title);
    r.text = "a\r\nb";
    r.type = type;
    r.first_indent = indent;
    r.spacing = spacing;
    r.first_label = cp932(first);
    return r;
}

// By default the first button stands at 2 and each further one 20 to the right, giving 2 and 22.
// An indent of 5 moves the whole row: 5, 25, 45. A first label replaces the text of the first
// button only; the others keep theirs.
INSTANTIATE_TEST_SUITE_P(Requests, BoxRows,
                         ::testing::Values(RowsCase{"three_piece_title",
                                                    make_request("a__b__c", shelf::BoxType::one_button, -1, -1),
                                                    {{10130, "ＯＫ"}},
                                                    {2},
                                                    3},
                                           RowsCase{"two_default_labels",
                                                    make_request("t", shelf::BoxType::two_buttons, -1, -1),
                                                    {{10130, "ＯＫ"}, {10132, "ＣＡＮＣＥＬ"}},
                                                    {2, 22},
                                                    1},
                                           RowsCase{"three_negative_spacing",
                                                    make_request("t", shelf::BoxType::three_buttons, 5, -1, "全部"),
                                                    {{10130, "全部"}, {10131, "ＮＯ"}, {10132, "ＣＡＮＣＥＬ"}},
                                                    {5, 25, 45},
                                                    1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The number of pieces is one more than the number of separators. A separator at the end therefore
// leaves an empty last piece, and empty text gives one empty piece, not none.
TEST(SplitText, CutsAtEverySeparator) {
    EXPECT_EQ(ui::split_text("a__b__", "__"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(ui::split_text("", "\r\n"), (std::vector<std::string>{""}));
    EXPECT_EQ(ui::split_text("x\r\ny", "\r\n"), (std::vector<std::string>{"x", "y"}));
}

}  // namespace
