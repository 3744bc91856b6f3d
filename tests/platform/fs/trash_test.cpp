// What a failed move to the trash says.
#include "platform/fs/fs.h"
#include "platform/text/codec.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

namespace fs = platform::fs;
using testing_support::TempFolder;

// The reason the desktop gives names the entry in its own (native) text;
// the message is the program's text, shown in its boxes, so the name must
// come out there as the program's text too.
TEST(Trash, AFailureNamesTheEntryInTheProgramsText) {
    TempFolder t;
    const std::string name = "契約書";
    t.mkdir(name);
    // A home that is not there leaves the desktop no trash to move into.
    // The desktop library reads these once per process; this test's
    // process has not asked before (each test runs in one of its own).
    setenv("HOME", (t / "no home").c_str(), 1);
    setenv("XDG_DATA_HOME", (t / "no home/data").c_str(), 1);
    const fs::Status moved = fs::move_to_trash(platform::text::to_cp932(t / name));
    if (moved.ok) GTEST_SKIP() << "the trash was found: this process had looked for it before";
    EXPECT_TRUE(fs::is_folder(platform::text::to_cp932(t / name)));
    EXPECT_EQ(moved.message.find(name), std::string::npos) << "native text in: " << moved.message;
    EXPECT_NE(moved.message.find(platform::text::to_cp932(name)), std::string::npos);
}

}  // namespace
