/*
 * Checks the store that keeps per-user settings in a text file with one section per key and one
 * name=value line per setting. Values written through one object are read back, in part through a
 * second object or by comparing the file's raw text. The remaining tests cover fallbacks, escaped
 * texts, hand-edited files, and refusals that must leave the disk unchanged.
 */
#include "platform/sys/user_value_store.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using platform::sys::UserValueStore;
using testing_support::TempFolder;

// The backslashes do not nest: the whole text is one section name, so its prefix
// "Software\\Tesvano" is a different key without values.
const char key[] = "Software\\Tesvano\\quirelts4817";

std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') names.push_back(entry->d_name);
        closedir(dir);
    }
    return names;
}

class UserValues : public testing::Test {
protected:
    TempFolder temp;
    // The folder does not exist yet: the first write makes it.
    UserValueStore store{temp / "config/quirelta4817/values.txt"};
};

TEST_F(UserValues, MissingValuesGiveTheFallback) {
    EXPECT_EQ(store.read_int(key, "gdiout", 1), 1);
    EXPECT_EQ(store.read_text(key, "home", "none"), "none");
}

TEST_F(UserValues, WrittenValuesReadBackAndKeepEachOther) {
    ASSERT_TRUE(store.write_int(key, "gdiout", 0));
    ASSERT_TRUE(store.write_text(key, "home", "/data/shelf/"));
    ASSERT_TRUE(store.write_int("Software\\Other", "gdiout", 7));
    // Overwrites the first write in place: the file below still lists gdiout before home, and only
    // once.
    ASSERT_TRUE(store.write_int(key, "gdiout", -12));

    // A separate object on the same path shows that the values come from the file, not from the
    // first object's memory.
    UserValueStore again(store.file_path());
    EXPECT_EQ(again.read_int(key, "gdiout", 1), -12);
    EXPECT_EQ(again.read_text(key, "home"), "/data/shelf/");
    EXPECT_EQ(again.read_int("Software\\Other", "gdiout", 1), 7);
    EXPECT_EQ(again.read_int("Software\\Tesvano", "gdiout", 1), 1);
    EXPECT_EQ(temp.read("config/quirelta4817/values.txt"),
              "[Software\\Tesvano\\quirelts4817]\ngdiout=-12\nhome=/data/shelf/\n"
              "[Software\\Other]\ngdiout=7\n");
    // Replaced atomically: nothing but the store is left in its folder.
    EXPECT_EQ(names_in(temp / "config/quirelta4817"), std::vector<std::string>{"values.txt"});
}

TEST_F(UserValues, TextsWithLineBreaksAndBackslashesRoundTrip) {
    // A backslash followed by the letter n must not come back as a line break, and a stored empty
    // text must come back empty instead of giving the fallback.
    const std::string texts[] = {"two\nlines", "cr\r\nlf", "C:\\path\\", "a=b", "[section]", "\\n", ""};
    for (const std::string& text : texts) {
        ASSERT_TRUE(store.write_text(key, "text", text));
        EXPECT_EQ(store.read_text(key, "text", "fallback"), text);
    }
    // Still one key with one value: nothing leaked into new lines.
    EXPECT_EQ(temp.read("config/quirelta4817/values.txt"), "[" + std::string(key) + "]\ntext=\n");
}

TEST_F(UserValues, NumbersThatAreNotWholeGiveTheFallback) {
    // The whole text must be a number: a leading blank or trailing letters are enough for the
    // fallback. The last one does not fit a 32-bit int.
    const char* texts[] = {"", "abc", "12x", "1.5", " 3", "99999999999"};
    for (const char* text : texts) {
        ASSERT_TRUE(store.write_text(key, "gdiout", text));
        EXPECT_EQ(store.read_int(key, "gdiout", 42), 42) << text;
    }
}

TEST_F(UserValues, HandWrittenFilesWithCrLfAreRead) {
    // The stray line precedes any section and so belongs to no key. The line without '=' is
    // skipped, and the carriage returns do not become part of keys or values.
    temp.write("config/quirelta4817/values.txt", "stray=1\r\n[k]\r\nv=5\r\nnot a value\r\n");
    EXPECT_EQ(store.read_int("k", "v", 0), 5);
    EXPECT_EQ(store.read_int("k", "stray", 0), 0);
}

TEST_F(UserValues, KeysAndNamesThatWouldBreakTheFileAreRefused) {
    struct Case {
        std::string key;
        std::string name;
    };
    // Each would be misread later: ']' ends a section header early, '=' moves the split between
    // name and value, a leading '[' looks like a header, and line breaks start a new line.
    const Case cases[] = {
        {"", "v"}, {"a]b", "v"}, {"a\nb", "v"}, {"k", ""}, {"k", "a=b"}, {"k", "a\rb"}, {"k", "[v"},
    };
    for (const Case& c : cases) {
        platform::fs::Status status = store.write_int(c.key, c.name, 1);
        EXPECT_FALSE(status) << c.key << " / " << c.name;
        EXPECT_FALSE(status.message.empty());
    }
    // The refusal comes before anything is written, so not even an empty file appears.
    EXPECT_FALSE(platform::fs::exists(store.file_path()));
}

TEST_F(UserValues, AFolderThatCannotBeMadeIsReported) {
    // A plain file holds the name the folder would need, so the folder cannot be created. It must
    // survive the attempt unchanged.
    temp.write("blocked", "a file where the folder should be");
    UserValueStore blocked(temp / "blocked/quirelta4817/values.txt");
    platform::fs::Status status = blocked.write_int(key, "gdiout", 1);
    EXPECT_FALSE(status);
    EXPECT_FALSE(status.message.empty());
    EXPECT_EQ(temp.read("blocked"), "a file where the folder should be");
}

TEST(UserValueStoreDefault, LivesInTheConfigFolder) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv can invalidate the pointer; afterwards old only tells whether the
    // variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(UserValueStore().file_path(), "/cfg/quirelta4817/values.txt");
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
