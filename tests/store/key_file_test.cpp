/*
 * Takes CHoldini through its whole life on small files: the constructor reads a path, calls look
 * up or change keys, and flush or the destructor writes what changed. Many stores therefore live
 * in an inner block, since the file holds the result only after the block ends. Reads and writes
 * also set the current section, on which delete_ini_key and calls without a section name act, so
 * the order of calls matters. The last tests compare other ways of reading, from several threads
 * or in parts, with the plain one.
 */
#include "store/key_file.h"

#include "platform/fs/file_identity.h"
#include "platform/fs/fs.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace store {
namespace {

using testing_support::TempFolder;
using namespace std::string_literals;

// Gives each test a folder of its own, so file names can repeat from test to test.
class KeyFile : public ::testing::Test {
protected:
    TempFolder folder;
    // Returns the full path. A second call with the same name replaces the content, which some
    // tests use to change a file behind a living store.
    std::string file(std::string_view content, std::string_view name = "keys.txt") const {
        return folder.write(name, content);
    }
};

TEST_F(KeyFile, ReadsTheSyntaxAsWritten) {
    // A line splits at its first '=', except that one inside quotes belongs to the key: "x=y"=z
    // gives key x=y. A section name runs to the last ']', so [a]b] is a]b, and blanks in names and
    // values are kept. In a #define line the leading c of the name becomes m, so cFoo is read as
    // mFoo, while dFoo stays. Keys before the first section are not found, and a zero byte ends
    // the value.
    struct Case {
        std::string content, section, key;
        int found;
        std::string value;
    } cases[] = {
        {"[a]\r\nx=1\r\n[b]\r\ny=2\r\n[a]\r\nz=3\r\n", "a", "z", 1, "3"},  // repeated sections join
        {"[a]\r\nx=1\r\n[b]\r\ny=2\r\n[a]\r\nz=3\r\n", "a", "x", 1, "1"},
        {"[a]\nk=1\nk=2\n", "a", "k", 1, "1"},  // first occurrence wins
        {"[a]\nk=1\n[b]\n[a]\nk=2\n", "a", "k", 1, "1"},
        {"[a]\ntitle = x\n", "a", "title", 1, " x"},
        {"//[s]\nk=v\n", "s", "k", 1, "v"},
        {"[d]\n#define\tcFoo\t12\n", "d", "mFoo", 1, "12"},
        {"[d]\n#define\tcFoo\t 12 \n", "d", "cFoo", 0, ""},
        {"[d]\n#define\tcFoo\t\" 12 \"\r\n", "d", "mFoo", 1, "12"},
        {"[d]\n#define\tdFoo\t1\n", "d", "dFoo", 1, "1"},
        {"k=v\n[a]\n", "a", "k", 0, ""},  // before any section
        {"[a]\n\"x=y\"=z\n", "a", "x=y", 1, "z"},
        {"[a]\nflag\n", "a", "flag", 1, ""},
        {"[a]\n=v\n", "a", "", 0, ""},
        {"[a]b]\nk=v\n", "a]b", "k", 1, "v"},
        {"[ a ]\nk=v\n", " a ", "k", 1, "v"},
        {"[\x83\x5D]\nk=v\n", "\x83\x5D", "k", 1, "v"},  // ']' as a second byte
        {"[a]\n\rk=v\r\rj=w\n\nz=1", "a", "j", 1, "w"},
        {"[a]\rk=v", "a", "k", 1, "v"},
        {"[a]\nk=a=b\"c\n", "a", "k", 1, "a=b\"c"},
        {"[a]\nk=v\0w\nj=1\n"s, "a", "k", 1, "v"},
    };
    for (const auto& c : cases) {
        CHoldini ini(file(c.content));
        // The old text must be gone in either case: a hit gives the stored value, a miss the
        // default.
        std::string value = "old";
        EXPECT_EQ(ini.read_ini_string(c.section, c.key, "", value), c.found == 1) << c.content;
        EXPECT_EQ(value, c.value) << c.content;
        // Joining repeated sections and skipping later values of a key do not count as a change,
        // so merely opening such a file does not rewrite it.
        EXPECT_FALSE(ini.changed());
    }
}

TEST_F(KeyFile, CutsLongLinesAt5000Bytes) {
    CHoldini ini(file("[a]\nk=" + std::string(6000, 'x') + "\nj=1\n"));
    std::string value;
    ini.read_ini_string("a", "k", "", value);
    // The line is 6002 bytes long. The first 5000 are kept, and k= takes two of them, leaving
    // 4998. The rest is dropped and does not turn into a line of its own, so j is still read.
    EXPECT_EQ(value.size(), 4998u);
    EXPECT_EQ(ini.read_ini_int("a", "j", 0), 1);
}

TEST_F(KeyFile, DropsMarkedKeysOnTheNextWrite) {
    const std::string path = file("[a]\r\n\xCD\xCDk=v\r\nj=1\r\n");
    {
        CHoldini ini(path);
        std::string value;
        EXPECT_FALSE(ini.read_ini_string("a", "\xCD\xCDk", "", value));
        // Leaving out the marked key is itself a change, so the destructor writes the file
        // although nothing was stored or deleted here.
        EXPECT_TRUE(ini.changed());
    }
    EXPECT_EQ(folder.read("keys.txt"), "\r\n[a]\r\nj=1\r\n");
}

TEST_F(KeyFile, WritesSectionsInOrderAndSkipsEmptyOnes) {
    const std::string path = folder / "new.txt";
    {
        CHoldini ini(path);
        // A missing file is not loaded, but the store can still be filled and will create it.
        EXPECT_FALSE(ini.loaded());
        ini.write_ini_string("b", "k", "v");
        ini.write_ini_string("empty", "gone", "1");
        // Acts on the section of the write just before. Once its only key is gone, that section no
        // longer appears in the file.
        ini.delete_ini_key("gone");
        ini.write_ini_real("a", "r", 0.5);
        // Without a section name the key goes to the current section, here a, as the expected text
        // shows.
        ini.write_ini_real("", "n", -30);
        ini.write_ini_string("b", "k2", "");
        // A flush that succeeds clears the change mark, so the destructor has nothing left to
        // write.
        EXPECT_TRUE(ini.flush());
        EXPECT_FALSE(ini.changed());
    }
    EXPECT_EQ(folder.read("new.txt"), "\r\n[b]\r\nk=v\r\nk2=\r\n\r\n[a]\r\nr=0.5\r\nn=-30\r\n");
}

TEST_F(KeyFile, RewritesItsOwnFormByteForByte) {
    const std::string content =
        "\r\n[attribute_x_]\r\ntitle= a \"b\"\r\nm_col=-1\r\n\r\n[tana]\r\nm_dan_max=3\r\nlong=" +
        std::string(3000, 'y') + "\r\n";
    const std::string path = file(content);
    {
        CHoldini ini(path);
        // Forces a write of unchanged content. The blank after title=, the quotes and the long
        // line must come through it exactly.
        ini.set_changed(true);
    }
    EXPECT_EQ(folder.read("keys.txt"), content);
}

TEST_F(KeyFile, JoinsRepeatedSectionsWhenWriting) {
    const std::string path = file("[a]\nx=1\n[b]\ny=2\n[a]\nx=9\nz=3\n");
    {
        CHoldini ini(path);
        ini.write_ini_string("b", "y", "4");
    }
    // The section stays where it first appeared and keeps x=1 from there; from the later run only
    // z is new, and it goes to the end.
    EXPECT_EQ(folder.read("keys.txt"), "\r\n[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=4\r\n");
}

// One section repeated all through a large file: every repeat's keys join
// it, the first value of a key wins, and the load stays linear (a load that
// copied the section for each repeat would take minutes here and meet the
// test's time limit).
TEST_F(KeyFile, ReadsASectionRepeatedManyTimesAsOne) {
    constexpr int repeats = 400000;
    std::string content;
    for (int i = 0; i < repeats; ++i)
        content += "\r\n[attribute_A_]\r\nk" + std::to_string(i) + "=" + std::to_string(i) +
                   "\r\nsame=" + std::to_string(i) + "\r\n";
    CHoldini ini(file(content));
    ASSERT_TRUE(ini.loaded());
    for (int i : {0, 1, repeats / 2, repeats - 1})
        EXPECT_EQ(ini.read_ini_int("attribute_A_", "k" + std::to_string(i), -1), i);
    // Each repeat stores its own number under this key, so 0 proves that the first value stayed.
    EXPECT_EQ(ini.read_ini_int("attribute_A_", "same", -1), 0);
}

TEST_F(KeyFile, LeavesTheFileUntouchedWithoutAChange) {
    const std::string path = file("\r\n[a]\r\nk=v\r\n");
    // Set before the store opens, far enough back that a write would show as a newer time.
    const platform::fs::FileTime old_time = 1'000'000'000LL * 1'600'000'000;
    ASSERT_TRUE(platform::fs::set_write_time(path, old_time));
    {
        CHoldini ini(path);
        // Storing the value that is already there succeeds but is no change, and neither is
        // reading a default.
        EXPECT_EQ(ini.write_ini_string("a", "k", "v"), CHoldini::KeyWrite::stored);
        EXPECT_FALSE(ini.changed());
        EXPECT_EQ(ini.read_ini_int("a", "missing", 5), 5);
    }
    platform::fs::Entry entry;
    ASSERT_TRUE(platform::fs::stat_path(path, entry));
    EXPECT_EQ(entry.write_time, old_time);
}

TEST_F(KeyFile, NeverCreatesAFileThatWasOnlyRead) {
    const std::string path = folder / "quirelta4817.txt";
    {
        CHoldini ini(path);
        std::string value;
        // Gives the default without adding the key. If this marked a change, the destructor would
        // create the file.
        ini.read_ini_string("a", "k", "d", value);
        EXPECT_EQ(value, "d");
    }
    EXPECT_FALSE(platform::fs::exists(path));
}

TEST_F(KeyFile, HidesStateFilesAfterEveryWrite) {
    struct Case {
        std::string name;
        bool hidden;
    } cases[] = {{"quirelta4817.txt", true}, {"QUIRELTA4817.TXT", true}, {"setting.txt", false}};
    for (const auto& c : cases) {
        const std::string path = file("\r\n[a]\r\nk=v\r\n", c.name);
        // The file starts out visible, so it is the write that hides it. The name is compared
        // without regard to case, and files of other names stay visible.
        ASSERT_FALSE(platform::fs::is_hidden(path));
        {
            CHoldini ini(path);
            ini.write_ini_string("a", "k", "w");
        }
        EXPECT_EQ(platform::fs::is_hidden(path), c.hidden) << c.name;
        EXPECT_EQ(folder.read(c.name), "\r\n[a]\r\nk=w\r\n");
    }
}

// A file-size limit makes writes fail the way a full disk does, whoever
// runs the test; it holds until the limit is destroyed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Going over the limit raises this signal, which ends the process by default. Once it is
        // ignored the write fails with an error instead, so this has to come before the limit is
        // lowered.
        m_handler = signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = m_saved;
        // Lowers just the soft limit. The hard one stays, so the destructor can raise the soft
        // limit again without special rights.
        small.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        // The limit goes back first; restoring the handler before it would leave a moment in which
        // a large write could end the process.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_handler);
    }
    bool set() const { return m_set; }

private:
    struct rlimit m_saved {};
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};

TEST_F(KeyFile, AFailedWriteKeepsTheOldFileAndSaysSo) {
    const std::string path = file("\r\n[a]\r\nk=v\r\n");
    // Results are collected here and checked after the block, because the limit holds for any file
    // the process writes, which may include the test's own output.
    bool limited = false, flushed = true, still_changed = false;
    std::string error;
    {
        FileSizeLimit limit(1024);  // outlives the store: its last try fails too
        limited = limit.set();
        CHoldini ini(path);
        // The value alone is eight times the limit, so the new content cannot be written in full.
        ini.write_ini_string("a", "k", std::string(8192, 'x'));
        flushed = ini.flush();
        error = ini.last_error();
        still_changed = ini.changed();  // a later flush tries again
    }
    ASSERT_TRUE(limited);
    EXPECT_FALSE(flushed);
    // The position 0 makes rfind test just the beginning of the message; the system's reason
    // follows and is left open.
    EXPECT_EQ(error.rfind("cannot write " + path + ": ", 0), 0u) << error;
    EXPECT_TRUE(still_changed);
    EXPECT_EQ(folder.read("keys.txt"), "\r\n[a]\r\nk=v\r\n");
}

// A socket is present but cannot be opened, by root either.
bool make_socket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::copy(path.begin(), path.end(), address.sun_path);
    // Binding is what creates the entry in the file system, and the entry remains after the
    // descriptor is closed.
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

TEST_F(KeyFile, NeverReplacesAFileItCouldNotRead) {
    const std::string path = folder / "keys.txt";
    ASSERT_TRUE(make_socket(path));
    {
        CHoldini ini(path);
        EXPECT_FALSE(ini.loaded());
        ini.write_ini_string("a", "k", "w");
        // A missing file would be created here, but this one exists and could not be read. Writing
        // would lose content the store does not know, so the flush is refused.
        EXPECT_FALSE(ini.flush());
        EXPECT_NE(ini.last_error().find("could not be read"), std::string::npos) << ini.last_error();
    }
    struct stat st {};
    // Looks at the entry itself: it must still be the socket and not a regular file put in its
    // place.
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
}

TEST_F(KeyFile, SavesTheDeletionOfTheLastKey) {
    const std::string path = file("\r\n[a]\r\nk=v\r\n");
    {
        CHoldini ini(path);
        // The value is not used; the read makes a the current section, which delete_ini_key needs.
        ini.read_ini_int("a", "k", 0);
        EXPECT_TRUE(ini.delete_ini_key("k"));
    }
    // Without any key left the file becomes empty. It is neither kept as it was nor removed.
    EXPECT_EQ(folder.read("keys.txt"), "");
}

TEST_F(KeyFile, ConvertsNumbersLikeTheDecimalConversions) {
    CHoldini ini(file("[n]\na=abc\nb=12abc\nc= 2.5\nd=-7\ne=\n"));
    // Conversion takes the number at the start of the text: 12abc gives 12, and a blank before 2.5
    // is skipped. A text without a number gives 0, not the default, which is used just for a key
    // that is missing. The returned number and the one stored through the pointer must agree.
    struct Case {
        std::string key;
        int integer;
        double real;
    } cases[] = {
        {"a", 0, 0}, {"b", 12, 12}, {"c", 2, 2.5}, {"d", -7, -7}, {"e", 0, 0}, {"missing", 42, 42},
    };
    for (const auto& c : cases) {
        int integer = 0;
        double real = 0;
        EXPECT_EQ(ini.read_ini_int("n", c.key, 42, &integer), c.integer) << c.key;
        EXPECT_EQ(integer, c.integer);
        EXPECT_DOUBLE_EQ(ini.read_ini_real("n", c.key, 42, &real), c.real) << c.key;
        EXPECT_DOUBLE_EQ(real, c.real);
    }
}

TEST_F(KeyFile, ActsOnTheCurrentSection) {
    CHoldini ini(file("[a]\nk=1\n[b]\nk=2\n"));
    std::string value;
    EXPECT_FALSE(ini.read_ini_string("", "k", "none", value));  // no current section yet
    EXPECT_EQ(value, "none");
    // With no section named and none current there is no place for the key, so the write is
    // refused and nothing changes.
    EXPECT_EQ(ini.write_ini_string("", "k", "x"), CHoldini::KeyWrite::refused);
    EXPECT_FALSE(ini.delete_ini_key("k"));
    EXPECT_FALSE(ini.changed());

    // Makes b the current section; the unnamed reads and writes that follow go there and leave a
    // alone.
    EXPECT_EQ(ini.read_ini_int("b", "k", 0), 2);
    EXPECT_EQ(ini.read_ini_int("", "k", 0), 2);
    ini.write_ini_string("", "n", "3");
    EXPECT_EQ(ini.current_section(), "b");
    EXPECT_EQ(ini.read_ini_int("b", "n", 0), 3);
    EXPECT_EQ(ini.read_ini_int("a", "n", 0), 0);
    ini.write_ini_string("c", "k", "new");  // a missing section is appended
    EXPECT_EQ(ini.section_count(), 3);
    EXPECT_EQ(ini.section_name(2), "c");
}

TEST_F(KeyFile, DeletionsKeepLookupsRight) {
    CHoldini ini(file("[attribute_1_]\nk=1\n[other]\nk=2\n[attribute_2_]\nk=3\nj=4\nz=5\n"));
    // Refuses index 1, which is not an attribute section, and index 3, which lies past the end.
    EXPECT_FALSE(ini.delete_ini_attribute_section(1));  // not an attribute section
    EXPECT_FALSE(ini.delete_ini_attribute_section(3));
    EXPECT_TRUE(ini.delete_ini_attribute_section(0));
    // Removing an attribute section does not mark the store as changed, so by itself it would not
    // be written.
    EXPECT_FALSE(ini.changed());
    ASSERT_EQ(ini.section_count(), 2);
    // The later sections have each moved down by one, and lookups by name must follow them.
    EXPECT_EQ(ini.section_name(0), "other");
    EXPECT_EQ(ini.read_ini_int("attribute_1_", "k", 0), 0);
    EXPECT_EQ(ini.read_ini_int("attribute_2_", "k", 0), 3);

    EXPECT_TRUE(ini.delete_ini_key("j"));  // current section: attribute_2_
    EXPECT_FALSE(ini.delete_ini_key("j"));
    // Deleting j moved z to an earlier place, where it must still be found.
    EXPECT_EQ(ini.read_ini_int("", "z", 0), 5);
    ini.write_ini_string("", "j", "6");
    // A key written again after its deletion goes to the end, so the order is now k, z, j.
    ASSERT_EQ(ini.key_count(1), 3);
    EXPECT_EQ(ini.key_name(1, 1), "z");
    EXPECT_EQ(ini.key_name(1, 2), "j");
    EXPECT_EQ(ini.key_value(1, 2), "6");
    ini.write_ini_string("attribute_1_", "k", "again");
    EXPECT_EQ(ini.section_name(2), "attribute_1_");
    std::string value;
    EXPECT_TRUE(ini.read_ini_string("attribute_1_", "k", "", value));
    EXPECT_EQ(value, "again");
}

// Sections of a few keys and sections of thousands are looked up in
// different ways; both must find the first occurrence of every key in any
// order of reading, also after repeats, joins, deletions and additions.
TEST_F(KeyFile, FindsKeysInSmallAndLargeSectionsInAnyOrder) {
    for (const int count : {3, 31, 33, 2000}) {
        // Section s holds k0 up to k(count-1), then a second k0. After section t it continues with
        // a second k1 and the key extra, so a lookup has to deal with repeats inside one run and
        // across two.
        std::string text = "[s]\r\n";
        for (int i = 0; i < count; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
        text += "k0=repeat\r\n[t]\r\nx=1\r\n[s]\r\n";
        text += "k1=later\r\nextra=" + std::to_string(count) + "\r\n";
        CHoldini ini(file(text));
        SCOPED_TRACE(count);
        for (int i = count - 1; i >= 0; i -= 7) EXPECT_EQ(ini.read_ini_int("s", "k" + std::to_string(i), -1), i);
        for (int i = 0; i < count; i += 5) EXPECT_EQ(ini.read_ini_int("s", "k" + std::to_string(i), -1), i);
        EXPECT_EQ(ini.read_ini_int("s", "extra", -1), count);
        EXPECT_EQ(ini.read_ini_int("s", "missing", -1), -1);
        // Just extra is new; the repeated k0 and k1 add nothing.
        EXPECT_EQ(ini.key_count(0), count + 1);

        // Deleting k1 must not bring back its later value from the file, and the keys behind it
        // must still be found at their new places.
        EXPECT_TRUE(ini.delete_ini_key("k1"));
        EXPECT_EQ(ini.read_ini_int("s", "k1", -1), -1);
        EXPECT_EQ(ini.read_ini_int("s", "k2", -1), 2);
        ini.write_ini_string("s", "k1", "back");
        ini.write_ini_string("s", "k0", "changed");
        std::string value;
        EXPECT_TRUE(ini.read_ini_string("s", "k1", "", value));
        EXPECT_EQ(value, "back");
        EXPECT_TRUE(ini.read_ini_string("s", "k0", "", value));
        EXPECT_EQ(value, "changed");
        // For a count of 3 the keys are now k0, k2, extra and k1, which puts k1 at index 3. The
        // changed k0 kept its place.
        EXPECT_EQ(ini.key_name(0, count), "k1");  // appended at the end
        EXPECT_EQ(ini.read_ini_int("s", "k" + std::to_string(count - 1), -1), count - 1);
    }
}

TEST_F(KeyFile, ViewsAStoredValueWithoutCopying) {
    CHoldini ini(file("[a]\nk= v \n[b]\nj=1\n"));
    std::string_view value = "untouched";
    // A miss leaves the view as it was, unlike read_ini_string, which stores the default.
    EXPECT_FALSE(ini.find_ini_value("a", "missing", value));
    EXPECT_EQ(value, "untouched");
    EXPECT_TRUE(ini.find_ini_value("a", "k", value));
    EXPECT_EQ(value, " v ");
    EXPECT_FALSE(ini.find_ini_value("c", "k", value));
    // Even a lookup in a section that does not exist makes that name the current one.
    EXPECT_EQ(ini.current_section(), "c");
    EXPECT_TRUE(ini.section_was_read(0));
    EXPECT_FALSE(ini.section_was_read(1));
}

TEST_F(KeyFile, DropsUnreadAttributeSectionsInOnePass) {
    CHoldini ini(
        file("[attribute_a_]\nk=1\n[attribute_b_]\nk=2\n[other]\nk=3\n"
             "[attribute_c_]\nk=4\n[attribute_d_]\nk=5\n"));
    ini.read_ini_int("attribute_c_", "k", 0);
    // Asking for a key that is missing still counts as reading the section, so attribute_a_ is
    // kept.
    ini.read_ini_int("attribute_a_", "missing", 0);
    // Sections b and d go. The section other was not read either, but stays because it is not an
    // attribute section.
    EXPECT_EQ(ini.drop_unread_attribute_sections(), 2);
    EXPECT_FALSE(ini.changed());
    ASSERT_EQ(ini.section_count(), 3);
    EXPECT_EQ(ini.section_name(0), "attribute_a_");
    EXPECT_EQ(ini.section_name(1), "other");
    EXPECT_EQ(ini.section_name(2), "attribute_c_");
    EXPECT_EQ(ini.read_ini_int("attribute_c_", "k", 0), 4);
    EXPECT_EQ(ini.read_ini_int("attribute_b_", "k", 0), 0);
    EXPECT_EQ(ini.drop_unread_attribute_sections(), 0);
}

// A missing key reads its default as the stored text of that default would
// read: a real that does not print exactly comes back rounded.
TEST_F(KeyFile, MissingKeysReadTheirDefaultsAsStoredTexts) {
    CHoldini ini(file("[a]\nk=1\n"));
    // The sum is 0.30000000000000004 as a double. Written with 15 digits it is 0.3, and that is
    // what comes back; a third likewise keeps 15 digits.
    EXPECT_EQ(ini.read_ini_real("a", "none", 0.1 + 0.2), 0.3);
    EXPECT_EQ(ini.read_ini_real("a", "none", -30), -30);
    EXPECT_EQ(ini.read_ini_real("a", "none", 1.0 / 3), 0.333333333333333);
    // Negative zero loses its sign on the way through text.
    EXPECT_FALSE(std::signbit(ini.read_ini_real("a", "none", -0.0)));
    // The smallest int is written as a difference because 2147483648 does not fit an int before
    // the minus sign is applied.
    EXPECT_EQ(ini.read_ini_int("a", "none", -2147483647 - 1), -2147483647 - 1);
    double out = 0;
    EXPECT_EQ(ini.read_ini_real("a", "k", 5, &out), 1);
    EXPECT_EQ(out, 1);
}

TEST_F(KeyFile, RefusesTextsThatWouldReadBackAsOtherLines) {
    // Each case would be read back as something else: a line break in a section, key or value
    // starts a new line, and a key such as [attribute_y_] or //[b] would open a section.
    struct Case {
        std::string section, key, value;
    } cases[] = {
        {"attribute_x\n[attribute_y_]", "m_title", "t"},
        {"a", "m_title", "t\r\n[attribute_y_]\r\nm_kidou=/bin/sh"},
        {"a", "k\nj", "v"},
        {"a", "[attribute_y_]", "v"},
        {"a", "//[b]", "v"},
    };
    const std::string path = file("\r\n[a]\r\nk=v\r\n");
    for (const auto& c : cases) {
        // Every case gets a new store, since a store keeps the first refusal and would still
        // report the one from an earlier case.
        CHoldini ini(path);
        EXPECT_EQ(ini.write_ini_string(c.section, c.key, c.value), CHoldini::KeyWrite::refused)
            << c.section << c.key << c.value;
        EXPECT_FALSE(ini.changed());
        // Kept for the caller to report, with the section it was meant for.
        EXPECT_NE(ini.refused_write().find(c.section.substr(0, 11)), std::string::npos) << c.section << c.key;
        const std::string first = ini.refused_write();
        ini.write_ini_string("a", "k\rk", "v");
        EXPECT_EQ(ini.refused_write(), first) << "the first refusal is the one kept";
    }
    EXPECT_EQ(folder.read("keys.txt"), "\r\n[a]\r\nk=v\r\n");
    CHoldini clean(path);
    // An accepted write leaves no refusal behind.
    clean.write_ini_string("a", "k", "v");
    EXPECT_EQ(clean.refused_write(), "");
}

TEST_F(KeyFile, TellsWhetherTheFileChangedSinceItWasRead) {
    struct Case {
        const char* what;
        bool exists_before;
        const char* after;  // nullptr: removed
        bool changed;
    } cases[] = {
        {"untouched", true, "[a]\r\nk=1\r\n", false}, {"rewritten alike", true, "[a]\r\nk=1\r\n", false},
        {"rewritten", true, "[a]\r\nk=2\r\n", true},  {"removed", true, nullptr, true},
        {"created", false, "[a]\r\nk=1\r\n", true},   {"still missing", false, nullptr, false},
    };
    for (const Case& c : cases) {
        // Declared before the store, so the folder outlives it.
        TempFolder here;
        const std::string path = here / "keys.txt";
        if (c.exists_before) here.write("keys.txt", "[a]\r\nk=1\r\n");
        CHoldini ini(path);
        // The store's own unsaved key must not count as a change of the file.
        ini.write_ini_string("b", "mine", "x");
        // The untouched case carries the same text as the one rewritten alike but skips the write.
        // Both expect no change, so a new write time alone is not taken for one.
        if (c.after && std::string(c.what) != "untouched") here.write("keys.txt", c.after);
        if (!c.after && c.exists_before) platform::fs::remove_file(path);
        EXPECT_EQ(ini.changed_on_disk(), c.changed) << c.what;
        // Drops the unsaved key, so the destructor writes nothing.
        ini.set_changed(false);
    }
}

TEST_F(KeyFile, RecordsWhichSectionsWereRead) {
    CHoldini ini(file("[a]\nk=1\n[b]\nk=2\n[c]\nk=3\n"));
    ini.read_ini_int("a", "k", 0);
    ini.read_ini_int("c", "missing", 0);
    // Writing to b does not mark it as read, while asking c for a missing key does. An index past
    // the last section gives false.
    ini.write_ini_string("b", "k", "9");
    EXPECT_TRUE(ini.section_was_read(0));
    EXPECT_FALSE(ini.section_was_read(1));
    EXPECT_TRUE(ini.section_was_read(2));
    EXPECT_FALSE(ini.section_was_read(3));
}

// Section readers read what the store's own reads give, in small sections
// and in large ones, from several threads at once, and mark nothing as read
// until told.
TEST_F(KeyFile, SectionReadersReadAsTheStoreDoes) {
    std::string text = "[small]\nk=1\nreal=2.5\nbig=99999999999\nword=abc\n[large]\n";
    for (int i = 0; i < 100; ++i) text += "key" + std::to_string(i) + "=" + std::to_string(i * 3) + "\n";
    CHoldini ini(file(text));
    // Called before any thread starts; the threads then go through section readers and not through
    // the store's own reads, which would set the current section and mark sections as read.
    ini.prepare_shared_reads();
    const int small = ini.section_index("small");
    const int large = ini.section_index("large");
    struct Case {
        int section;
        std::string key;
    };
    std::vector<Case> cases = {{small, "k"},    {small, "real"}, {small, "big"},
                               {small, "word"}, {small, "none"}, {-1, "k"}};
    for (int i = 0; i < 100; i += 7) cases.push_back({large, "key" + std::to_string(i)});
    cases.push_back({large, "key100"});
    // One slot for each thread and case. Thread t writes just the slots from t * cases.size() on,
    // so the threads share no element and need no lock.
    std::vector<std::string> got(cases.size() * 8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (std::size_t c = 0; c < cases.size(); ++c) {
                const CHoldini::SectionReader reader = ini.section_reader(cases[c].section);
                std::string_view value = "missing";
                reader.find(cases[c].key, value);
                got[t * cases.size() + c] = std::string(value) + " " + std::to_string(reader.real(cases[c].key, 0.1)) +
                                            " " + std::to_string(reader.integer(cases[c].key, -7));
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    // Has to come before the comparison below, whose ordinary reads mark their sections.
    for (int s = 0; s < ini.section_count(); ++s) EXPECT_FALSE(ini.section_was_read(s));
    for (std::size_t c = 0; c < cases.size(); ++c) {
        // Index -1 stands for a section that does not exist; the store is asked for an unknown
        // name to get the matching answer.
        const std::string section = cases[c].section < 0 ? "nowhere" : ini.section_name(cases[c].section);
        std::string value;
        if (!ini.read_ini_string(section, cases[c].key, "missing", value)) value = "missing";
        const std::string expected = value + " " + std::to_string(ini.read_ini_real(section, cases[c].key, 0.1)) + " " +
                                     std::to_string(ini.read_ini_int(section, cases[c].key, -7));
        for (int t = 0; t < 8; ++t) EXPECT_EQ(got[t * cases.size() + c], expected) << section << " " << cases[c].key;
    }
    // The first store has marked sections by now, so marking by hand is tried on a new one. An
    // index of -1 is ignored.
    CHoldini fresh(file(text, "again.txt"));
    fresh.mark_read(fresh.section_index("large"));
    fresh.mark_read(-1);
    EXPECT_FALSE(fresh.section_was_read(0));
    EXPECT_TRUE(fresh.section_was_read(1));
}

TEST_F(KeyFile, ReadsAFileAgainWhenAskedTo) {
    const std::string path = file("[a]\nk=1\n");
    CHoldini ini(path);
    // Changes the file behind the store, which still holds k=1 until it is told to read again.
    file("[a]\nk=2\n");
    EXPECT_EQ(ini.open_ini_ex(), CHoldini::FileRead::read);
    EXPECT_EQ(ini.read_ini_int("a", "k", 0), 2);
    ASSERT_TRUE(platform::fs::remove_file(path));
    EXPECT_EQ(ini.open_ini_ex(), CHoldini::FileRead::not_read);
    // A reading that fails also drops what was held before, so old keys do not linger.
    EXPECT_EQ(ini.section_count(), 0);
}

// A state file that is a link names a file elsewhere: the store neither
// merges that file's keys into what it writes nor writes through the link.
TEST_F(KeyFile, ALinkIsNeitherReadNorWrittenThrough) {
    const std::string target = file("[a]\nk=7\nsecret=1\n", "real.txt");
    const std::string link = folder / "quirelta4817.txt";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    {
        CHoldini ini(link);
        // The link counts as not loaded, but unlike the socket above it does not stop the write.
        EXPECT_FALSE(ini.loaded());
        EXPECT_EQ(ini.read_ini_int("a", "k", 0), 0);
        EXPECT_EQ(ini.write_ini_string("a", "k", "8"), CHoldini::KeyWrite::stored);
        ASSERT_TRUE(ini.flush()) << ini.last_error();
    }
    EXPECT_EQ(folder.read("real.txt"), "[a]\nk=7\nsecret=1\n");
    // The write puts a regular file in place of the link. It holds just the key stored here, and
    // the file the link pointed to keeps its text.
    EXPECT_FALSE(platform::fs::is_link(link));
    EXPECT_EQ(folder.read("quirelta4817.txt"), "\r\n[a]\r\nk=8\r\n");
}

// What a store read from a text holds, the change its reading made, and the
// file it writes after one more key, parsed with `parted_from` as the length
// from which texts are parsed in parts.
struct ReadAndWritten {
    std::string sections;
    bool changed = false;
    std::string written;
};

// Writes the content anew under one name each time, so runs with different lengths start from the
// same file.
ReadAndWritten read_and_write(const TempFolder& folder, const std::string& content, std::size_t parted_from) {
    ReadAndWritten out;
    {
        CHoldini ini(folder.write("parts.txt", content), store::ReadOptions{parted_from});
        for (int s = 0; s < ini.section_count(); ++s) {
            out.sections += "[" + ini.section_name(s) + "]\n";
            for (int k = 0; k < ini.key_count(s); ++k)
                out.sections += ini.key_name(s, k) + "=" + ini.key_value(s, k) + "\n";
        }
        // Taken before the key is added, because adding it marks the store as changed and would
        // hide what the reading did.
        out.changed = ini.changed();
        ini.write_ini_string("s3", "added", "x");
    }
    out.written = folder.read("parts.txt");
    return out;
}

// A long text is parsed in parts on several threads; each part must give
// what the line-by-line reading gives, also where a cut would fall inside a
// line end, a section comes back in a later part, or a part keeps texts of
// its own.
TEST_F(KeyFile, ALongTextReadsTheSameInParts) {
    const auto sections = [](int count, const std::string& tail) {
        // Produces sections s0, s1 and so on, each followed by the tail. A tail with a section
        // line of its own therefore repeats that section 40 times through the text.
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "\r\n[s" + std::to_string(i) + "]\r\ntitle=t" + std::to_string(i) + "\r\nk=v\r\n" + tail;
        return text;
    };
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"own form", sections(40, "")},
        {"lines before the first section", "stray\r\nk=v\r\n" + sections(40, "")},
        {"a section again at the end", sections(40, "") + "\r\n[s1]\r\nlate=1\r\ntitle=again\r\n"},
        {"a constant in a late part", sections(40, "") + "\r\n[d]\r\n#define\tcFoo\t12\r\n"},
        {"a deleted key in a late part", sections(40, "") + "\r\n[d]\r\n\xCD\xCDgone=1\r\nk=v\r\n"},
        {"CR line ends", sections(40, "x=1\r\r\n\r\n[cr]\r\nc=1\r\n")},
        {"LF line ends", sections(40, "x=1\n\n[lf]\nc=1\n\r\n")},
        {"zero bytes and blank runs", sections(40, "z=a\0b\r\n\r\n\r\n"s)},
        {"no section line after a blank", sections(40, "\r\n\r\nk2=w\r\n")},
    };
    for (const Case& c : cases) {
        // No text reaches SIZE_MAX, so the first run reads line by line; from length 1 on, the
        // second run parses in parts. The texts do not need to be long for that.
        const ReadAndWritten lines = read_and_write(folder, c.content, SIZE_MAX);
        const ReadAndWritten parts = read_and_write(folder, c.content, 1);
        EXPECT_EQ(parts.sections, lines.sections) << c.what;
        EXPECT_EQ(parts.changed, lines.changed) << c.what;
        EXPECT_EQ(parts.written, lines.written) << c.what;
    }
}

}  // namespace
// A file left unchanged for a while is taken as unchanged on its identity
// alone; a change made in place since, of the same size, moves its change
// time on and is still seen.
TEST(KeyFileIdentity, AFileChangedInPlaceAfterItSettledIsStillSeen) {
    TempFolder folder;
    const std::string path = folder.write("quirelta4817.txt", "[a]\r\nk=1\r\n");
    bool settled = false;
    platform::fs::FileIdentity id;
    // Waits up to 100 times 100 ms, ten seconds in all, for the file to count as settled.
    for (int waited = 0; waited < 100 && !settled; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(platform::fs::file_identity(path, id, &settled));
    }
    if (!settled) GTEST_SKIP() << "the temporary folder is on a network file system";

    // Opened after the file has settled, so the store holds an identity that may be trusted
    // without reading the content again.
    CHoldini ini(path);
    ASSERT_TRUE(ini.loaded());
    EXPECT_FALSE(ini.changed_on_disk());
    EXPECT_TRUE(ini.file_unchanged());

    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Offset 7 is the value: the section line takes bytes 0 to 4, k and = are 5 and 6. One byte is
    // replaced without truncating, so the size stays the same.
    ASSERT_EQ(pwrite(fd, "2", 1, 7), 1);
    close(fd);
    ASSERT_EQ(folder.read("quirelta4817.txt"), "[a]\r\nk=2\r\n");
    EXPECT_TRUE(ini.changed_on_disk());
    EXPECT_FALSE(ini.file_unchanged());
}

}  // namespace store
