/*
 * Checks how CHoldTana measures a folder item, using real files below a temporary folder. The
 * survey tests fill "box", call survey_surface or survey_deep for item 0 and compare the item's
 * counts with totals worked out by hand. Values start at -1, so a value the survey left alone
 * differs from a measured 0. The progress window takes the reported steps and can end a deep
 * survey early, while stored() reads back from disk what a survey wrote into the state files. The
 * last test covers only the formatting of a size line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "shelf/shelf.h"
#include "store/key_file.h"
#include "tests/shelf/scripted_window.h"
#include "tests/support/deep_tree.h"
#include "tests/support/shelf_access.h"
#include "tests/support/temp_folder.h"

namespace {

using shelf::CHoldBind;
using shelf::CHoldTana;
using shelf_testing::cp932;
using testing_support::TempFolder;

// Records every progress step and asks to stop at the given step (1-based).
struct ProgressWindow : shelf_testing::ScriptedWindow {
    std::vector<std::string> steps;
    // 0 never stops: the list already holds the new step when its size is compared, so the size is
    // at least 1.
    size_t stop_at = 0;
    bool progress_step(const std::string& current) override {
        steps.push_back(current);
        return steps.size() == stop_at;
    }
};

// A shelf on the temporary folder with one folder item "box", not surveyed.
struct SurveyShelf {
    // Members are destroyed in reverse order, so the shelf goes before the window it points to and
    // the folder goes last. Keep this order.
    TempFolder tmp;
    ProgressWindow window;
    CHoldTana shelf{&window};

    SurveyShelf() {
        tmp.mkdir("box");
        writable(shelf).folder() = tmp.path();
        writable(shelf).list_folder() = tmp.path();
        CHoldBind item(&shelf);
        item.set_name("box");
        item.set_surface_paper_count(-1);
        item.set_surface_dir_count(-1);
        item.set_deep_paper_count(-1);
        item.set_deep_dir_count(-1);
        item.set_surface_paper_size(-1);
        item.set_deep_paper_size(-1);
        writable(shelf).items().push_back(std::move(item));
    }
    // Fetches the record anew on each call, because a reference into the vector would dangle once
    // the vector grows.
    CHoldBind& item() { return writable(shelf).items()[0]; }
};

// The brace initializers in the tests rely on this order: files, bytes, folders. Comparing the
// double exactly works because whole byte counts up to 2^53 have exact values.
struct Values {
    long long files;
    double size;
    long long dirs;
    bool operator==(const Values&) const = default;
};

// GoogleTest prints both values through this when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Values& v) {
    return os << "files=" << v.files << " size=" << v.size << " dirs=" << v.dirs;
}

Values surface_of(const CHoldBind& i) {
    return {i.surface_paper_count(), i.surface_paper_size(), i.surface_dir_count()};
}
Values deep_of(const CHoldBind& i) { return {i.deep_paper_count(), i.deep_paper_size(), i.deep_dir_count()}; }

// Opens the state file anew, so it sees what is on disk and not what the item holds. For folder
// "A" and kind "deep" it reads deep_paper_count and its companions in section attribute_A_. The
// default -9 marks a key that is not there, distinct from a measured 0 and from the unsurveyed -1.
Values stored(const std::string& state_file, const std::string& folder, const char* kind) {
    store::CHoldini ini(state_file);
    const std::string section = "attribute_" + folder + "_";
    const std::string k(kind);
    return {static_cast<long long>(ini.read_ini_real(section, k + "_paper_count", -9)),
            ini.read_ini_real(section, k + "_paper_size", -9),
            static_cast<long long>(ini.read_ini_real(section, k + "_dir_count", -9))};
}

TEST(SizeSurvey, SurfaceCountsFilesSizesAndSubfolders) {
    SurveyShelf s;
    s.tmp.write("box/a.txt", std::string(1000, 'a'));
    s.tmp.write("box/b.txt", std::string(2500, 'b'));
    s.tmp.write("box/sub/inner.txt", std::string(400, 'c'));
    long long total = 0;
    EXPECT_EQ(s.shelf.survey_surface(0, &total), CHoldTana::Survey::complete);
    EXPECT_EQ(surface_of(s.item()), (Values{2, 3500, 1}));
    // Two files plus one subfolder; inner.txt lies a level deeper and adds neither to this nor to
    // the 3500 bytes.
    EXPECT_EQ(total, 3);
    EXPECT_EQ(s.item().modified(), 1);
    EXPECT_EQ(deep_of(s.item()), (Values{-1, -1, -1}));
    EXPECT_TRUE(s.window.steps.empty());
    // Units step by 1000, not 1024: 3500 bytes give 3K 500B.
    EXPECT_EQ(s.shelf.size_line(0, shelf::kSelectSurfaceSize),
              "   0G   0M   3K 500B __" + cp932("　　") + "f=    2  d=    1");
    EXPECT_EQ(s.item().size_text(), s.shelf.size_line(0, shelf::kSelectSurfaceSize));

    // Surveying again without a change leaves the item unmodified.
    s.item().set_modified(false);
    ASSERT_EQ(s.shelf.survey_surface(0, nullptr), CHoldTana::Survey::complete);
    EXPECT_EQ(s.item().modified(), 0);
}

TEST(SizeSurvey, OwnFilesAreNotCounted) {
    SurveyShelf s;
    s.tmp.write("box/quirelta4817.txt", "[attribute_x_]\r\n");
    // The upper-case spelling shows that the name is matched without regard to case.
    s.tmp.write("box/QUIRELTA4817_monitor.txt", "x");
    // The folder of this name is left out as well: the expected folder count is 0, and nothing
    // inside it reaches the deep totals.
    s.tmp.write("box/quirelta4817/quirelta4817.txt", "[attribute]\r\n");
    // Temporary files a stopped save left behind.
    s.tmp.write("box/.quirelta-tmp-4242-3", std::string(5000, 'x'));
    s.tmp.write("box/quirelta4817/.quirelta-tmp-1-0", std::string(5000, 'x'));
    ASSERT_EQ(s.shelf.survey_deep(0, false), CHoldTana::Survey::complete);
    EXPECT_EQ(surface_of(s.item()), (Values{0, 0, 0}));
    EXPECT_EQ(deep_of(s.item()), (Values{0, 0, 0}));
}

// The mark follows the file at each survey: present gives 1, and a new survey after its removal
// resets it to 0.
TEST(SizeSurvey, MonitorFileSetsTheMark) {
    SurveyShelf s;
    s.tmp.write("box/quirelta4817_monitor.txt", "/elsewhere/\r\n");
    ASSERT_EQ(s.shelf.survey_surface(0, nullptr), CHoldTana::Survey::complete);
    EXPECT_EQ(s.item().kasou_folder(), 1);
    std::filesystem::remove(s.tmp / "box/quirelta4817_monitor.txt");
    ASSERT_EQ(s.shelf.survey_surface(0, nullptr), CHoldTana::Survey::complete);
    EXPECT_EQ(s.item().kasou_folder(), 0);
}

TEST(SizeSurvey, DeepSurveyStoresEveryLevelInExistingStateFiles) {
    SurveyShelf s;
    s.tmp.write("box/quirelta4817.txt", "[attribute_A_]\r\ntitle=A\r\n");
    s.tmp.write("box/top.txt", std::string(10, 'x'));
    s.tmp.write("box/A/quirelta4817.txt", "[attribute_A1_]\r\ntitle=A1\r\n");
    s.tmp.write("box/A/a.txt", std::string(100, 'x'));
    s.tmp.write("box/A/A1/a1.txt", std::string(1000, 'x'));
    s.tmp.write("box/A/A1/a2.txt", std::string(1000, 'x'));
    s.tmp.write("box/B/b.txt", std::string(5, 'x'));
    s.tmp.mkdir("box/B/B1");

    EXPECT_EQ(s.shelf.survey_deep(0, true), CHoldTana::Survey::complete);
    EXPECT_EQ(surface_of(s.item()), (Values{1, 10, 2}));
    // Files: top.txt, a.txt, a1.txt, a2.txt and b.txt. Bytes: 10 + 100 + 2000 + 5 = 2115. Folders:
    // A, A1, B and B1. The state files add nothing.
    EXPECT_EQ(deep_of(s.item()), (Values{5, 2115, 4}));
    // One step for box itself and one for each of the four folders below it.
    EXPECT_EQ(s.window.steps.size(), 5u);
    EXPECT_EQ(s.window.steps.front(), s.tmp / "box/");

    const std::string box_state = s.tmp / "box/quirelta4817.txt";
    EXPECT_EQ(stored(box_state, "A", "surface"), (Values{1, 100, 1}));
    EXPECT_EQ(stored(box_state, "A", "deep"), (Values{3, 2100, 1}));
    // B had no section in this file before, so the survey adds one; a folder's values are kept in
    // the state file of its parent.
    EXPECT_EQ(stored(box_state, "B", "deep"), (Values{1, 5, 1}));
    EXPECT_EQ(stored(s.tmp / "box/A/quirelta4817.txt", "A1", "deep"), (Values{2, 2000, 0}));
    // A folder without a state file gets none.
    EXPECT_FALSE(std::filesystem::exists(s.tmp / "box/B/quirelta4817.txt"));
    // Keys already there stay.
    store::CHoldini ini(box_state);
    std::string title;
    ini.read_ini_string("attribute_A_", "title", "", title);
    EXPECT_EQ(title, "A");
}

TEST(SizeSurvey, AbortKeepsFinishedSubfoldersAndTheDeepValues) {
    SurveyShelf s;
    s.tmp.write("box/quirelta4817.txt", "[attribute_A_]\r\ntitle=A\r\n");
    s.tmp.write("box/A/a.txt", "xx");
    s.tmp.write("box/B/b.txt", "xxx");
    s.tmp.write("box/C/c.txt", "xxxx");
    // A value other than -1 tells "kept" from "reset to unsurveyed" after the stop.
    s.item().set_deep_paper_count(7);
    s.item().set_modified(false);
    // Steps: box, then its subfolders in listing order; stop at the third.
    s.window.stop_at = 3;
    EXPECT_EQ(s.shelf.survey_deep(0, true), CHoldTana::Survey::stopped);
    EXPECT_EQ(surface_of(s.item()), (Values{0, 0, 3}));
    EXPECT_EQ(s.item().deep_paper_count(), 7);
    EXPECT_EQ(s.item().deep_paper_size(), -1);

    // Listing order is up to the file system, so the names come from the recorded steps: index 0
    // is box, 1 the finished subfolder, 2 the one where the stop came.
    const std::string finished = s.window.steps[1];
    const std::string stopped = s.window.steps[2];
    // Steps end in a slash, and filename() of such a path is empty, so the last character is cut
    // off first.
    const std::string name = std::filesystem::path(finished.substr(0, finished.size() - 1)).filename().string();
    const std::string stopped_name = std::filesystem::path(stopped.substr(0, stopped.size() - 1)).filename().string();
    const std::string box_state = s.tmp / "box/quirelta4817.txt";
    EXPECT_NE(stored(box_state, name.c_str(), "deep").files, -9);
    EXPECT_EQ(stored(box_state, stopped_name.c_str(), "deep").files, -9);
}

// The surface values are set even when the very first step asks to stop, while the deep values
// stay at -1.
TEST(SizeSurvey, StopAtTheFirstStepStillUpdatesTheSurface) {
    SurveyShelf s;
    s.tmp.write("box/a.txt", "xx");
    s.window.stop_at = 1;
    EXPECT_EQ(s.shelf.survey_deep(0, true), CHoldTana::Survey::stopped);
    EXPECT_EQ(surface_of(s.item()), (Values{1, 2, 0}));
    EXPECT_EQ(deep_of(s.item()), (Values{-1, -1, -1}));
}

TEST(SizeSurvey, LinksAreCountedAsThemselvesAndNeverWalked) {
    SurveyShelf s;
    const std::string outside = s.tmp.mkdir("outside");
    s.tmp.write("outside/big.txt", std::string(5000, 'x'));
    s.tmp.write("box/real.txt", std::string(10, 'x'));
    std::filesystem::create_directory_symlink(outside, s.tmp / "box/to_folder");
    std::filesystem::create_symlink(s.tmp / "outside/big.txt", s.tmp / "box/to_file");
    EXPECT_EQ(s.shelf.survey_deep(0, false), CHoldTana::Survey::complete);
    // A symbolic link's own size is the length of its target text. The string from mkdir ends in a
    // slash, and that slash counts because the link was created with the same string.
    const double link_sizes = static_cast<double>(outside.size() + (s.tmp / "outside/big.txt").size());
    // Three files: real.txt and both links. The link to a folder counts as a file, so the folder
    // count is 0 and the 5000 bytes outside do not appear.
    EXPECT_EQ(surface_of(s.item()), (Values{3, 10 + link_sizes, 0}));
    EXPECT_EQ(deep_of(s.item()), (Values{3, 10 + link_sizes, 0}));
}

// The size exceeds 2^32, so a 32-bit count anywhere on the way would wrap and show here.
TEST(SizeSurvey, LargeFilesCountWhole) {
    SurveyShelf s;
    const std::string big = s.tmp.write("box/big.bin", "");
    std::filesystem::resize_file(big, 5'000'000'000ULL);  // sparse
    s.tmp.write("box/small.bin", std::string(1234, 'x'));
    ASSERT_EQ(s.shelf.survey_deep(0, false), CHoldTana::Survey::complete);
    EXPECT_EQ(s.item().surface_paper_size(), 5'000'001'234.0);
    EXPECT_EQ(s.item().deep_paper_size(), 5'000'001'234.0);
    EXPECT_EQ(s.shelf.size_line(0, shelf::kSelectDeepSize),
              "   5G   0M   1K 234B __" + cp932("　　") + "f=    2  d=    0");
}

// The folder is gone before the survey; the result is still complete, with zeros in place of the
// -1 values.
TEST(SizeSurvey, UnreadableFolderCountsAsEmpty) {
    SurveyShelf s;
    std::filesystem::remove(s.tmp / "box");
    EXPECT_EQ(s.shelf.survey_deep(0, false), CHoldTana::Survey::complete);
    EXPECT_EQ(surface_of(s.item()), (Values{0, 0, 0}));
    EXPECT_EQ(deep_of(s.item()), (Values{0, 0, 0}));
}

TEST(SizeSurvey, DeepSurveyCountsPastThePathLengthLimit) {
    // 400 levels of 25 bytes: paths far longer than any the system takes.
    constexpr int kLevels = 400;
    SurveyShelf s;
    testing_support::DeepTree tree(s.tmp / "box", kLevels, "a_folder_with_a_long_name", true);
    // Checked first, so that a tree built too short is not mistaken for a survey that stopped
    // counting.
    ASSERT_EQ(tree.levels(), kLevels);
    EXPECT_EQ(s.shelf.survey_deep(0, false), CHoldTana::Survey::complete);
    // Each level adds one folder and one file of 10 bytes, hence 4000 bytes in all.
    EXPECT_EQ(deep_of(s.item()), (Values{kLevels, 10.0 * kLevels, kLevels}));
}

TEST(SizeLine, Widths) {
    struct Case {
        double size;
        long long files, dirs;
        const char* head;
        const char* tail;
    };
    // Numbers are padded to a minimum width and never cut: 123456 files simply lengthen the line.
    // NaN is shown as 0, and 1e300 is held at 9223372036854775807, the largest signed 64-bit
    // value.
    const Case cases[] = {
        {0, 0, 0, "   0G   0M   0K   0B __", "f=    0  d=    0"},
        {1'234'567'890, 12345, 7, "   1G 234M 567K 890B __", "f=12345  d=    7"},
        {12'345'678'901'234.0, 123456, 1, "12345G 678M 901K 234B __", "f=123456  d=    1"},
        // Sizes as a damaged state file may hold them.
        {NAN, 0, 0, "   0G   0M   0K   0B __", "f=    0  d=    0"},
        {1e300, 0, 0, "9223372036G 854M 775K 807B __", "f=    0  d=    0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHoldTana::format_size_line(c.size, c.files, c.dirs), std::string(c.head) + cp932("　　") + c.tail)
            << c.size;
}

}  // namespace
