#include "store/merged_write.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace store {
namespace {

using testing_support::TempFolder;

// Another program saves the file between this program's read and its
// write: the changes are merged again into the file as it is now.
TEST(MergedWrite, MergesAgainWhenTheFileChangedMeanwhile) {
    TempFolder folder;
    const std::string path = folder.write("quirelta4817.txt", "\r\n[a]\r\nk=1\r\n");
    int rounds = 0;
    std::string error;
    const bool written = write_merged(
        path,
        [&](CHoldini& ini) {
            if (++rounds == 1) folder.write("quirelta4817.txt", "\r\n[a]\r\nk=1\r\n[other]\r\nsaved=meanwhile\r\n");
            ini.write_ini_string("mine", "key", "value");
        },
        &error);
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(rounds, 2);
    CHoldini after(path);
    std::string value;
    after.read_ini_string("other", "saved", "", value);
    EXPECT_EQ(value, "meanwhile");
    after.read_ini_string("mine", "key", "", value);
    EXPECT_EQ(value, "value");
}

// A file that another program rewrites all the time is still written after a
// few rounds, as it would be without merging again.
TEST(MergedWrite, GivesUpMergingAfterAFewRounds) {
    TempFolder folder;
    const std::string path = folder.write("keys.txt", "[a]\r\nk=0\r\n");
    int rounds = 0;
    EXPECT_TRUE(write_merged(path, [&](CHoldini& ini) {
        folder.write("keys.txt", "[a]\r\nk=" + std::to_string(++rounds) + "\r\n");
        ini.write_ini_string("mine", "key", "value");
    }));
    EXPECT_GT(rounds, 1);
    EXPECT_LT(rounds, 10);
    // The last round wrote what it had read, with its own key.
    CHoldini after(path);
    EXPECT_EQ(after.read_ini_int("a", "k", -1), rounds - 1);
    std::string value;
    after.read_ini_string("mine", "key", "", value);
    EXPECT_EQ(value, "value");
}

// Nothing to write leaves the file alone; a text the file cannot hold fails
// the write with the reason, while everything else is written.
TEST(MergedWrite, RefusedTextsFailTheWriteButKeepTheRest) {
    TempFolder folder;
    const std::string path = folder.write("keys.txt", "\r\n[a]\r\nk=1\r\n");
    EXPECT_TRUE(write_merged(path, [](CHoldini& ini) { ini.write_ini_string("a", "k", "1"); }));
    EXPECT_EQ(folder.read("keys.txt"), "\r\n[a]\r\nk=1\r\n");

    std::string error;
    EXPECT_FALSE(write_merged(
        path,
        [](CHoldini& ini) {
            ini.write_ini_string("attribute_x\ny_", "title", "t");
            ini.write_ini_string("a", "k", "2");
        },
        &error));
    EXPECT_NE(error.find("attribute_x"), std::string::npos) << error;
    EXPECT_EQ(folder.read("keys.txt"), "\r\n[a]\r\nk=2\r\n");
}

}  // namespace
}  // namespace store
