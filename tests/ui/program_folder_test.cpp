// Where the program keeps its own files: beside a portable copy, in the
// user's configuration folder for an installed one; and the home position
// of a first start.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "controls/command_ids.h"
#include "platform/fs/fs.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/program_run.h"
#include "ui/program_folder.h"

namespace {

namespace win = platform::win;
using platform::win::headless::Script;

// One row of the choice table. The executable folder is the same in each row, so a result depends
// on the two flags and the configuration folder alone.
struct FolderCase {
    const char* name;
    bool writable;
    bool installed_layout;
    const char* config;
    const char* expected;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// FolderCase; without it a failure would dump the struct's bytes.
void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class ProgramFolderChoice : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ProgramFolderChoice, FollowsWritabilityAndLayout) {
    const FolderCase& c = GetParam();
    ui::ProgramFolderFacts facts;
    // Given without a closing slash while the expected "/opt/q/bin/" has one, so the choice must
    // add it. The configuration folder comes in both spellings, with and without the slash, and
    // must lead to the same result.
    facts.executable_folder = "/opt/q/bin";
    facts.executable_folder_writable = c.writable;
    facts.installed_layout = c.installed_layout;
    facts.config_folder = c.config;
    EXPECT_EQ(ui::choose_program_folder(facts), c.expected);
}

// An unwritable executable folder sends the files to the configuration folder, but with an empty
// configuration folder the choice falls back to the executable folder, writable or not.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramFolderChoice,
                         ::testing::Values(FolderCase{"portable", true, false, "/home/u/.config/", "/opt/q/bin/"},
                                           FolderCase{"unwritable", false, false, "/home/u/.config/",
                                                      "/home/u/.config/quirelta4817/"},
                                           // Root may write /usr/bin: the layout still says installed.
                                           FolderCase{"installed_but_writable", true, true, "/home/u/.config",
                                                      "/home/u/.config/quirelta4817/"},
                                           FolderCase{"no_config_folder", false, false, "", "/opt/q/bin/"}),
                         testing_support::CaseName());

TEST(ProgramFolderFacts, SeeTheInstalledLayoutAndTheWritableFolder) {
    testing_support::TempFolder temp;
    const std::string bin = temp.mkdir("prefix/bin");
    const std::string loose = temp.mkdir("loose");
    // Asked once before the desktop entry exists and again after it is written: nothing else
    // changes in between, so the entry under the sibling share folder is what turns the answer.
    EXPECT_FALSE(ui::program_folder_facts(bin).installed_layout);
    temp.write("prefix/share/applications/quirelta4817.desktop", "[Desktop Entry]\n");
    const ui::ProgramFolderFacts installed = ui::program_folder_facts(bin);
    EXPECT_TRUE(installed.installed_layout);
    EXPECT_TRUE(installed.executable_folder_writable);
    EXPECT_FALSE(ui::program_folder_facts(loose).installed_layout);
    EXPECT_FALSE(ui::program_folder_facts(temp / "missing/").executable_folder_writable);
}

TEST(ProgramFolderPath, IsMadeWithTheFoldersAbove) {
    testing_support::TempFolder temp;
    const std::string deep = temp / "config/nested/quirelta4817/";
    EXPECT_TRUE(ui::make_folder_path(deep));
    EXPECT_TRUE(platform::fs::is_folder(deep));
    // Making a path that already exists counts as success, so callers need not check first.
    EXPECT_TRUE(ui::make_folder_path(deep));
    temp.write("file", "x");
    // A regular file stands where a parent folder is needed, so the path cannot be made and the
    // call must report it.
    EXPECT_FALSE(ui::make_folder_path(temp / "file/below/"));
}

// The settings of a program whose folder in the configuration folder does
// not exist yet: asked about that place, made there on OK.
TEST(ProgramFolderSettings, AreWrittenIntoAFolderMadeByTheFirstSave) {
    ui_testing::ProgramRun run;
    // Replaces the folder that ProgramRun made, without creating the new one. The closing slash
    // matters, because file names are appended to this string directly.
    run.exe_dir = run.root / "config/quirelta4817/";
    const std::string shown = run.root.mkdir("data/shown");
    run.root.write("data/shown/quirelta4817.txt", "[m_world_size]\r\nm_disp_dan=2\r\n");
    run.command_line = shown;
    run.answers = {controls::kCommandBoxOk};
    run.act = [](Script& s, ui::ProgramSession& session) {
        ui::CHoldWind* wind = session.wind;
        // A close after mere looking writes no settings, so the change has to be marked for the
        // question to come up.
        s.call([wind] { wind->mark_setting_changed(); });
        s.close(session.frame);
    };
    run.run();
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].title, "PERMISSION (exe)");
    std::string text;
    // The rows are joined so that the search does not depend on which row names the folder; a path
    // split over two rows would still fail.
    for (const std::string& row : run.boxes[0].rows) text += row + "\n";
    EXPECT_NE(text.find(run.exe_dir), std::string::npos) << text;
    EXPECT_TRUE(platform::fs::is_file(run.exe_dir + "quirelta4817.txt"));
}

// Without a command line and a stored home position the home folder opens.
TEST(FirstHomePosition, IsTheUsersHomeFolder) {
    ui_testing::ProgramRun run;
    run.home_folder = run.root.mkdir("home/user");
    run.root.mkdir("home/user/Documents");
    std::string shown;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        // Read in the start hook, before a script step can open another folder.
        shown = session.wind->tana().folder();
        s.close(session.frame);
    };
    run.run();
    EXPECT_EQ(shown, run.home_folder);
}

}  // namespace
