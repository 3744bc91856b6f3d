/*
 * Checks where a file chooser starts for a proposed path, against a small folder tree made on disk
 * afresh for each case. SetUp builds the tree, under() turns the table's relative names into full
 * paths, and the result is either a folder to open, an existing file to select, or neither.
 */
#include "platform/win/gtk/chooser_start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/case_names.h"

namespace {

using platform::win::gtk::chooser_start;

struct StartCase {
    const char* name;
    const char* initial;  // below the fixture folder; "" for none
    const char* folder;   // expected, below the fixture folder; nullptr: empty
    const char* file;
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class ChooserStartTest : public testing::TestWithParam<StartCase> {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "chooser-start-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable buffer, and pattern holds
        // the real name only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        std::filesystem::create_directories(root + "/shown/quirelta4817");
        std::ofstream(root + "/shown/picture.jpg") << "x";
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // A null name gives an empty path, which is how the table says that no folder or no file is
    // expected.
    std::string under(const char* rel) const { return rel ? root + "/" + rel : std::string(); }
    std::string root;
};

TEST_P(ChooserStartTest, OpensTheNearestExistingPlace) {
    const StartCase& c = GetParam();
    // under("") would give the fixture folder itself, which exists, so an empty proposal bypasses
    // it.
    const std::string initial = *c.initial ? under(c.initial) : std::string();
    const auto start = chooser_start(initial);
    EXPECT_EQ(start.folder, under(c.folder));
    EXPECT_EQ(start.file, under(c.file));
}

// The background chooser proposes quirelta4817/face/haikei.jpg, whose
// folder "face" does not exist before the first background is set.
INSTANTIATE_TEST_SUITE_P(Cases, ChooserStartTest,
                         testing::Values(StartCase{"existing_folder", "shown", "shown", nullptr},
                                         StartCase{"existing_file", "shown/picture.jpg", nullptr, "shown/picture.jpg"},
                                         StartCase{"new_file_in_existing_folder", "shown/xxx.png", "shown", nullptr},
                                         StartCase{"new_file_in_missing_folder", "shown/quirelta4817/face/haikei.jpg",
                                                   "shown/quirelta4817", nullptr},
                                         StartCase{"nothing_proposed", "", nullptr, nullptr}),
                         testing_support::PrintedName());

}  // namespace
