// The search of the input row: narrowing and adding searches over one
// attribute, and the count the program leaves on the shelf.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "controls/command_ids.h"
#include "controls/hold_edit_box.h"
#include "controls/r_button.h"
#include "platform/fs/fs.h"
#include "platform/gfx/color.h"
#include "platform/gfx/surface.h"
#include "shelf/shelf.h"
#include "tests/support/shelf_access.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/program_run.h"
#include "ui/input_row.h"
#include "ui/search.h"

namespace {

namespace win = platform::win;
using platform::win::headless::Script;
using ui_testing::ProgramRun;

// Four folders; the memo (attribute 2) is empty on "Plain".
void make_folders(const testing_support::TempFolder& root, const std::string& under) {
    // The prefix is joined to each name as it stands, so it has to end with a slash: "shown/"
    // gives "shown/abc one".
    for (const char* name : {"abc one", "ABC two", "xyz", "Plain"}) root.mkdir(under + name);
    // Each section name is the folder's name between "attribute_" and a closing underscore.
    // "Plain" gets a section without a comment key, which is what makes its attribute 2 empty for
    // the empty-text cases.
    root.write(under + "quirelta4817.txt",
               "[attribute_abc one_]\r\ncomment=has def\r\npos_x=0\r\n"
               "[attribute_ABC two_]\r\ncomment=no\r\npos_x=100\r\n"
               "[attribute_xyz_]\r\ncomment=def too\r\npos_x=200\r\n"
               "[attribute_Plain_]\r\npos_x=300\r\n");
}

// Returns a set, so comparisons don't depend on the order of the items. Equal names would collapse
// into one, so comparing a count with the set's size needs distinct folder names.
std::set<std::string> selected_names(const shelf::CHoldTana& tana) {
    std::set<std::string> names;
    for (const shelf::CHoldBind& item : tana.items())
        if (item.selected()) names.insert(item.name());
    return names;
}

// One search over the folders of make_folders. Text with a leading "|" adds matches to the
// selection. Without it the search narrows the selection, or starts from all items when nothing is
// selected.
struct SearchCase {
    const char* name;
    std::vector<std::string> selected_before;
    const char* text;
    int attribute;
    // Its size is also the expected count, so the count covers the whole selection and not just
    // the new matches: "|def" with "ABC two" selected finds two items but has to return 3.
    std::set<std::string> selected_after;
};

// Test names carry the case's name instead of its bytes.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class SearchItems : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchItems, SelectsAndCounts) {
    const SearchCase& c = GetParam();
    testing_support::TempFolder root;
    make_folders(root, "shown/");
    shelf::CHoldTana tana;
    tana.read_folder(root / "shown/");
    // The selection can only be set once read_folder has made the items. Names are compared
    // exactly, letter case included, unlike the search itself.
    for (shelf::CHoldBind& item : writable(tana).items())
        for (const std::string& name : c.selected_before)
            if (item.name() == name) item.set_selected(1);

    const int count = ui::search_items(tana, c.text, c.attribute);
    EXPECT_EQ(selected_names(tana), c.selected_after);
    EXPECT_EQ(count, static_cast<int>(c.selected_after.size()));
}

// In the second case "ABC two" matches the text too, but it was not selected before, so narrowing
// leaves only "abc one". The last case passes the attribute negated and expects what the positive
// value would find.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchItems,
    ::testing::Values(
        SearchCase{"NarrowingFromNothingIgnoresLetterCase", {}, "abc", shelf::kSelectTitle, {"abc one", "ABC two"}},
        SearchCase{"NarrowingKeepsOnlyMatchingSelected", {"abc one", "xyz"}, "ABC", shelf::kSelectTitle, {"abc one"}},
        SearchCase{"AddingKeepsTheSelectionAndAddsMatches",
                   {"ABC two"},
                   "|def",
                   shelf::kSelectComment,
                   {"ABC two", "abc one", "xyz"}},
        SearchCase{"EmptyTextKeepsTheEmptyAttributes", {}, "", shelf::kSelectComment, {"Plain"}},
        SearchCase{"AddingEmptyTextAddsTheEmptyAttributes", {"xyz"}, "|", shelf::kSelectComment, {"xyz", "Plain"}},
        SearchCase{"NoMatchDeselectsEverything", {"xyz"}, "nowhere", shelf::kSelectTitle, {}},
        SearchCase{"NegativeAttributeCountsByItsValue", {}, "def", -shelf::kSelectComment, {"abc one", "xyz"}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// White pixels where the count is drawn, the top left of the shelf.
int white_pixels_at_count(win::Window frame) {
    // The image is fetched anew on every call, so each count reflects the window at that moment.
    const platform::gfx::Surface image = win::window_image(frame);
    int white = 0;
    for (int y = 34; y < 74; ++y)
        for (int x = 0; x < 60; ++x) {
            // Only exact white counts; a digit's blended edge pixels would not.
            if (image.pixel(x, y) == platform::gfx::white) ++white;
        }
    return white;
}

TEST(SearchRow, OkSelectsKeepsTheTextAndShowsTheCountUntilTheNextDrawing) {
    ProgramRun run;
    make_folders(run.root, "shown/");
    run.command_line = run.root / "shown/";
    std::set<std::string> selected;
    std::string kept_text, reopened_text;
    // A pixel count can't be negative, so -1 marks a value the script never set, and the checks on
    // row_after and white_with_count then fail.
    int white_before = -1, white_with_count = -1, white_after_drawing = -1, row_after = -1;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        ui::CHoldWind* w = session.wind;
        const win::Window frame = session.frame;
        // The step is queued and runs later, so w and frame, locals of the enclosing lambda, are
        // captured by value. The results belong to the test body and outlive the run.
        s.call([&, w, frame] {
            white_before = white_pixels_at_count(frame);
            w->open_input_row("abc", ui::kPurposeSearch);
            // The row's OK button.
            win::send(w->window(), controls::kMsgInputRowOk, controls::kCommandInputOk, 0);
            selected = selected_names(w->tana());
            kept_text = w->text_choices().search_text();
            row_after = w->input_row().sw();
            // Has to be measured before draw_shelf, which takes the count off the shelf again.
            white_with_count = white_pixels_at_count(frame);
            w->draw_shelf();
            white_after_drawing = white_pixels_at_count(frame);
            // The next search (the text kind group's "検　索") starts from
            // the last text.
            w->choose_text_kind(2);
            reopened_text = platform::text::to_utf8(win::edit_text(w->input_row().edit_box().edit_window()));
        });
        s.close(frame);
    };
    run.run();
    EXPECT_EQ(selected, (std::set<std::string>{"abc one", "ABC two"}));
    EXPECT_EQ(kept_text, "abc");
    EXPECT_EQ(reopened_text, "abc");
    EXPECT_EQ(row_after, 0);
    // "2" in 42-pixel digits covers far more than a few stray pixels.
    EXPECT_GT(white_with_count, white_before + 50);
    EXPECT_EQ(white_after_drawing, white_before);
}

// A right click on an entry of the attribute group searches in that
// attribute but leaves the entry shown chosen as it was.
TEST(SearchRow, ARightClickOnAnEntrySearchesWithoutChoosingIt) {
    ProgramRun run;
    make_folders(run.root, "shown/");
    run.command_line = run.root / "shown/";
    int shown_before = -1, shown_after = -1, search_attribute = -1, row_open = -1;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        ui::CHoldWind* w = session.wind;
        s.call([&, w] {
            shown_before = w->side_bar().title_radio().selected();
            // Subtracting the offset turns entry 2 into the value that stands for a right click on
            // it.
            w->choose_attribute(2 - controls::kRightClickOffset);
            shown_after = w->side_bar().title_radio().selected();
            search_attribute = w->text_choices().search_attribute();
            row_open = w->input_row().sw();
        });
        s.close(session.frame);
    };
    run.run();
    // If entry 2 were already the chosen one, the next check could not tell a right click from a
    // choice.
    EXPECT_NE(shown_before, 2);
    EXPECT_EQ(shown_after, shown_before);
    EXPECT_EQ(search_attribute, 2);
    EXPECT_EQ(row_open, 1);
}

}  // namespace
