/*
 * Runs the file and folder helpers of store against real entries on disk. Tests that need files
 * build them in their own TempFolder, call a helper, and compare both its return value and what
 * platform::fs or a second helper then finds there. Most of the work is done by tables of cases,
 * each carrying its expected result. Two tests change state of the whole process, the program
 * lookup and the current folder, and set it back at their end so that later tests do not inherit
 * it.
 */
#include "store/file_helpers.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using testing_support::TempFolder;
namespace fs = platform::fs;

// Takes the names by value, so the caller's list stays as it was and a sorted copy comes back.
// Listings go through here where several names are expected, which keeps the tests free of the
// order in which a folder yields its entries.
std::vector<std::string> sorted(std::vector<std::string> names) {
    store::sort_names(names);
    return names;
}

TEST(EnsureFolder, ReportsWhatWasThereAndWhatWasMade) {
    TempFolder t;
    t.mkdir("x");
    t.write("file", "");
    struct Case {
        std::string path;
        store::FolderEnsured result;
        bool folder_after;
    };
    using store::FolderEnsured;
    // The closing slash is optional: new/ and new2 are both created. Just the last level is made,
    // so missing/deep/ fails because its parent is not there. A plain file of that name also fails
    // and stays a file, which is why folder_after is checked apart from the result.
    const Case cases[] = {
        {t / "x/", FolderEnsured::existed, true},
        {t / "new/", FolderEnsured::created, true},
        {t / "new2", FolderEnsured::created, true},
        {t / "file", FolderEnsured::failed, false},
        {t / "missing/deep/", FolderEnsured::failed, false},
        {"", FolderEnsured::no_path, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store::ensure_folder(c.path), c.result) << c.path;
        EXPECT_EQ(fs::is_folder(c.path), c.folder_after) << c.path;
    }
}

TEST(AsFolderPath, MakesAFolderPath) {
    TempFolder t;
    t.write("a/b.txt", "");
    struct Case {
        std::string path;
        std::string expected;
    };
    // An existing file is cut back to its folder, a/b.txt to a/. A path that names nothing, such
    // as a/c, is taken as a folder and gains a slash, as does the existing folder a. A slash
    // already there is not doubled.
    const Case cases[] = {
        {t / "a/b.txt", t / "a/"},
        {t / "a/c", t / "a/c/"},
        {t / "a/d/", t / "a/d/"},
        {t / "a", t / "a/"},
    };
    for (const Case& c : cases) {
        // The helper rewrites its argument in place, so it gets a copy and the case keeps the path
        // for the failure message.
        std::string path = c.path;
        EXPECT_TRUE(store::as_folder_path(path)) << c.path;
        EXPECT_EQ(path, c.expected);
    }
    std::string empty;
    EXPECT_FALSE(store::as_folder_path(empty));
}

TEST(ListFolder, FiltersByKindPatternAndExcludedPrefix) {
    TempFolder t;
    t.write("a.txt", "1");
    t.write("B.TXT", "22");
    t.write("c.dat", "333");
    t.write("quirelta4817.txt", "state");
    t.mkdir("QUIRELTA4817");
    t.mkdir("sub");
    // The link points to a folder, yet the cases below expect it among the files of kind 0 and not
    // among the folders of kind 1.
    ASSERT_EQ(symlink(t.mkdir("sub").c_str(), (t / "link").c_str()), 0);
    using Names = std::vector<std::string>;
    struct Case {
        const char* pattern;
        int kind;
        const char* excluded;
        Names names;
    };
    // The pattern *.* also takes names without a dot, such as sub and link. Patterns and the
    // excluded prefix ignore case: quirelta4817 keeps out the folder QUIRELTA4817, and QUIRELTA
    // keeps out quirelta4817.txt. Expected names stand in byte order, so B.TXT comes before a.txt.
    const Case cases[] = {
        {"*.*", 0, "quirelta4817", {"B.TXT", "a.txt", "c.dat", "link"}},
        {"*.*", 1, "quirelta4817", {"sub"}},
        {"*.*", 1, "", {"QUIRELTA4817", "sub"}},
        {"*.txt", 0, "", {"B.TXT", "a.txt", "quirelta4817.txt"}},
        {"?.TxT", 0, "", {"B.TXT", "a.txt"}},
        {"*", 0, "QUIRELTA", {"B.TXT", "a.txt", "c.dat", "link"}},
        {"*.none", 0, "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sorted(store::list_folder(c.pattern, t.path(), c.kind, nullptr, c.excluded)), c.names) << c.pattern;

    // A folder that does not exist gives an empty list, the same as one without a match.
    EXPECT_TRUE(store::list_folder("*.*", t / "nowhere/", 0).empty());
}

TEST(ListFolder, CaseFoldingLeavesDoubleByteCharactersAlone) {
    TempFolder t;
    t.write("ア.txt", "");  // CP932 83 41: the second byte is 'A'
    t.write("ヂ.txt", "");  // CP932 83 61: the second byte is 'a'
    // Names come back in CP932. Folding byte by byte would turn 83 41 into 83 61, another
    // character, and the list would then hold both files instead of one.
    EXPECT_EQ(store::list_folder("\x83\x41*", t.path(), 0), std::vector<std::string>{"\x83\x41.txt"});
    // The ASCII letters of the extension still fold, even right after a double-byte character.
    EXPECT_TRUE(store::matches_pattern("*.TXT", "\x83\x61.txt"));
}

TEST(ListFolder, TotalsSizesWithAllBits) {
    TempFolder t;
    // This is 5368709120 bytes, more than 32 bits can hold; a total cut to 32 bits would show
    // 1073741824 instead.
    const std::uint64_t big = 5ULL << 30;
    int fd = open((t / "big.bin").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // Growing the file this way stores no data blocks where sparse files are supported. The result
    // is kept until the descriptor is closed, so that a skipped test leaves none open.
    bool sized = ftruncate(fd, static_cast<off_t>(big)) == 0;
    close(fd);
    if (!sized) GTEST_SKIP() << "no room for a large sparse file here";
    t.write("small.txt", "123");
    // Starting at 1 shows that the total is set and not added to: the sum must be big + 3, not big
    // + 4.
    std::uint64_t total = 1;
    EXPECT_EQ(store::list_folder("*.*", t.path(), 0, &total).size(), 2u);
    EXPECT_EQ(total, big + 3);
    EXPECT_EQ(store::file_size(t / "big.bin"), static_cast<std::int64_t>(big));
    EXPECT_EQ(store::file_size(t / "missing"), -1);
}

TEST(SortNames, ComparesUnsignedBytes) {
    std::vector<std::string> names = {"b", "\x83\x41", "a", "B", "_", "ab"};
    store::sort_names(names);
    // By unsigned value the first bytes are 42, 5F, 61, 62 and 83 in hex. Compared as signed
    // chars, 83 would be negative and come first. A name that is the beginning of another goes
    // before it, a before ab.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "_", "a", "ab", "b", "\x83\x41"}));
}

TEST(FileInfo, ReportsAttributesTimeAndFirstMatch) {
    TempFolder t;
    t.write("doc.txt", "x");
    t.mkdir("folder");
    ASSERT_TRUE(fs::set_hidden(t / "doc.txt", true));
    ASSERT_TRUE(fs::set_read_only(t / "doc.txt", true));
    const fs::FileTime when = 1700000000LL * 1000000000;
    ASSERT_TRUE(fs::set_write_time(t / "doc.txt", when));

    unsigned attributes = 0;
    fs::FileTime time = 0;
    EXPECT_EQ(store::file_info(t / "doc.txt", &attributes, &time), 1);
    EXPECT_EQ(attributes, store::attribute_hidden | store::attribute_read_only);
    EXPECT_EQ(time, when);
    // The last part of the path may be a pattern, matched without regard to case, and the time
    // pointer may be left out.
    EXPECT_EQ(store::file_info(t / "*.TXT", &attributes), 1);
    // A folder gives 0 where a file gives 1, but its attributes are still filled in.
    EXPECT_EQ(store::file_info(t / "folder/", &attributes), 0);
    EXPECT_EQ(attributes, store::attribute_folder);
    EXPECT_EQ(store::is_file(t / "missing"), 0);
    EXPECT_EQ(store::folder_exists(t / "folder"), 1);
    EXPECT_EQ(store::folder_exists(t / "doc.txt"), 0);
}

TEST(ReadLine, SplitsAtEveryKindOfLineEnd) {
    struct Step {
        std::string line;
        std::int64_t next;
    };
    struct Case {
        std::string text;
        std::vector<Step> steps;
    };
    // Two line-end bytes in a row count as one line end, whatever their order. In "a\n\nb" the
    // first line ends at 1 and the next starts at 3, so no empty line appears; in "a\n\r\rb" the
    // third byte is left over and gives an empty line from 3 to 4. A next of -1 means the text is
    // used up, also when it ends in a line end or at a zero byte.
    const Case cases[] = {
        {"a\r\n\r\nb", {{"a", 3}, {"", 5}, {"b", -1}}},
        {"a\n\nb", {{"a", 3}, {"b", -1}}},
        {"a\n\r\rb", {{"a", 3}, {"", 4}, {"b", -1}}},
        {"one\r\n", {{"one", -1}}},
        {"", {{"", -1}}},
        {std::string("x\0y", 3), {{"x", -1}}},
    };
    for (const Case& c : cases) {
        std::size_t offset = 0;
        for (const Step& step : c.steps) {
            std::int64_t next = 0;
            EXPECT_EQ(store::read_line(c.text, offset, next), step.line) << testing::PrintToString(c.text);
            // Stops the test on a mismatch, because next becomes the offset of the following step.
            // The -1 of a last step is converted too, but no step reads from it.
            ASSERT_EQ(next, step.next) << testing::PrintToString(c.text);
            offset = static_cast<std::size_t>(next);
        }
    }
}

TEST(DeleteTree, RemovesEverythingButNeverFollowsALink) {
    TempFolder t;
    t.write("outside/keep.txt", "precious");
    t.write("tree/a.txt", "1");
    t.write("tree/quirelta4817.txt", "state");
    t.write("tree/sub/deep/b.txt", "2");
    t.write("tree/sub/locked.txt", "3");
    ASSERT_TRUE(fs::set_hidden(t / "tree/quirelta4817.txt", true));
    ASSERT_TRUE(fs::set_read_only(t / "tree/sub/locked.txt", true));
    // Removing b.txt needs write permission on its folder rather than on the file, so a read-only
    // folder is a different obstacle from locked.txt.
    ASSERT_TRUE(fs::set_read_only(t / "tree/sub/deep", true));
    // One link leads to a folder and one to a file outside the tree. Following either could
    // destroy keep.txt, so its text is read again afterwards.
    ASSERT_EQ(symlink((t / "outside").c_str(), (t / "tree/sub/to_outside").c_str()), 0);
    ASSERT_EQ(symlink((t / "outside/keep.txt").c_str(), (t / "tree/file_link").c_str()), 0);

    store::delete_tree(t / "tree");
    EXPECT_FALSE(fs::exists(t / "tree"));
    EXPECT_EQ(t.read("outside/keep.txt"), "precious");
    EXPECT_TRUE(fs::is_folder(t / "outside"));
}

TEST(DeleteTree, GivenALinkRemovesOnlyTheLink) {
    TempFolder t;
    t.write("outside/keep.txt", "precious");
    ASSERT_EQ(symlink((t / "outside").c_str(), (t / "link").c_str()), 0);
    // With a closing slash the system resolves the path to the folder behind the link, so the
    // helper has to recognise the link in spite of the slash.
    store::delete_tree(t / "link/");
    EXPECT_FALSE(fs::exists(t / "link"));
    EXPECT_EQ(t.read("outside/keep.txt"), "precious");
}

TEST(DeleteFiles, LeavesSubfoldersAndCountsFiles) {
    TempFolder t;
    t.write("f/a", "");
    t.write("f/b", "");
    t.write("f/sub/c", "");
    ASSERT_TRUE(fs::set_read_only(t / "f/a", true));
    // The count covers a, although it is read-only, and b. Neither sub nor the file inside it is
    // counted or removed.
    EXPECT_EQ(store::delete_files_in(t / "f/"), 2);
    EXPECT_EQ(sorted(store::list_folder("*.*", t / "f/", 2)), std::vector<std::string>{"sub"});
    EXPECT_TRUE(fs::exists(t / "f/sub/c"));

    // The return value does not tell whether the folder is gone: it is false for a file, but true
    // both for a folder kept because of its content and for one that never existed.
    EXPECT_FALSE(store::remove_folder(t / "f/sub/c"));
    EXPECT_TRUE(store::remove_folder(t / "f/sub"));
    EXPECT_TRUE(fs::exists(t / "f/sub")) << "a folder with content stays";
    EXPECT_TRUE(store::remove_folder(t / "f/missing"));
}

TEST(HiddenHelpers, ActOnlyOnTheNamedFile) {
    TempFolder t;
    std::string state = t.write("QUIRELTA4817.TXT", "");
    std::string other = t.write("other.txt", "");
    // True means that this call hid the file: another name gives false, and so does the right name
    // once the file is already hidden. Case is ignored when names are compared.
    EXPECT_FALSE(store::hide_if_named("quirelta4817.txt", other));
    EXPECT_FALSE(fs::is_hidden(other));
    EXPECT_TRUE(store::hide_if_named("quirelta4817.txt", state));
    EXPECT_TRUE(fs::is_hidden(state));
    EXPECT_FALSE(store::hide_if_named("quirelta4817.txt", state));

    EXPECT_FALSE(store::unhide_if_named("quirelta4817.txt", other));
    EXPECT_TRUE(store::unhide_if_named("", state));
    EXPECT_FALSE(fs::is_hidden(state));
    EXPECT_FALSE(store::unhide_if_named("", state));

    // Here the result has the opposite sense from hide_if_named: false on the first call, true
    // once the file was hidden before.
    EXPECT_FALSE(store::hide_file(other));
    EXPECT_TRUE(store::hide_file(other));
}

TEST(ReadOnlyHelper, ReportsOnlyARealChange) {
    TempFolder t;
    std::string f = t.write("f", "");
    EXPECT_TRUE(store::set_read_only(f, true));
    EXPECT_FALSE(store::set_read_only(f, true));
    EXPECT_TRUE(store::set_read_only(f, false));
    EXPECT_FALSE(store::set_read_only(t / "missing", true));
}

TEST(FileKind, ByExtensionOrExecutableBit) {
    TempFolder t;
    std::string run = t.write("run", "#!/bin/sh\n");
    std::string picture = t.write("pic.png", "");
    ASSERT_EQ(chmod(run.c_str(), 0755), 0);
    ASSERT_EQ(chmod(picture.c_str(), 0755), 0);  // as on FAT media
    struct Case {
        std::string path;
        store::FileKind kind;
    };
    // The extension decides before the executable bit, so pic.png stays an image although it is
    // executable, while run has no extension and counts as a program. Paths under /x need not
    // exist. A dot in a folder name, as in /x.png/f, is not an extension.
    const Case cases[] = {
        {"/x/a.EXE", store::FileKind::program},  {"/x/b.JPEG", store::FileKind::image},
        {"/x/c.tif", store::FileKind::image},    {"/x/d.txt", store::FileKind::document},
        {"/x/e.lnk", store::FileKind::document}, {"/x.png/f", store::FileKind::document},
        {run, store::FileKind::program},         {picture, store::FileKind::image},
    };
    for (const Case& c : cases) EXPECT_EQ(store::file_kind(c.path), c.kind) << c.path;
}

// Builds shortcut data with the target at a known place: 128 filler bytes, four marker bytes at
// 128, VOLUME with its zero at 132 to 138, then the target from 139, closed by a zero.
std::string shortcut_bytes(std::string_view target) {
    std::string data(128, 'L');
    data += std::string("\x10\0\0\0", 4);  // before 128: ignored
    // The same four bytes also stand at offset 20, inside the filler. A search starting too early
    // would stop there and miss the target.
    data.replace(20, 4, std::string("\x10\0\0\0", 4));
    data += "VOLUME";
    data += '\0';
    data += target;
    data += '\0';
    data += std::string(40, '\0');
    return data;
}

TEST(ReadLinkTarget, ReadsShortcutFilesAndSymbolicLinks) {
    TempFolder t;
    std::string program = t.write("tool", "");
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    t.write("notes.txt", "");
    // Link texts are relative and come back as stored, yet the kind is found from the file beside
    // the link, as the executable bit of tool shows.
    ASSERT_EQ(symlink("tool", (t / "tool_link").c_str()), 0);
    ASSERT_EQ(symlink("notes.txt", (t / "notes_link").c_str()), 0);
    struct Case {
        std::string path;
        store::FileKind kind;
        std::string target;
    };
    const Case cases[] = {
        {t.write("app.lnk", shortcut_bytes("C:\\Tools\\App.EXE")), store::FileKind::program, "C:\\Tools\\App.EXE"},
        {t.write("doc.lnk", shortcut_bytes("C:\\Docs\\\x93\xFA\x96\x7B.txt")), store::FileKind::document,
         "C:\\Docs\\\x93\xFA\x96\x7B.txt"},
        {t.write("empty.lnk", ""), store::FileKind::none, ""},
        {t.write("noise.lnk", std::string(600, 'x')), store::FileKind::none, ""},
        {t.write("blank_target.lnk", shortcut_bytes("")), store::FileKind::none, ""},
        {t / "missing.lnk", store::FileKind::none, ""},
        {t / "tool_link", store::FileKind::program, "tool"},
        {t / "notes_link", store::FileKind::document, "notes.txt"},
    };
    for (const Case& c : cases) {
        // Cases that yield no target must clear this text, not leave it.
        std::string out = "stale";
        EXPECT_EQ(store::read_link_target(c.path, out), c.kind) << c.path;
        EXPECT_EQ(out, c.target) << c.path;
    }
}

TEST(FindProgramFor, UsesTheInstalledLookup) {
    TempFolder t;
    std::string broken = t.write("broken.lnk", "nothing to see");
    std::string out = "stale";
    EXPECT_EQ(store::find_program_for(out, broken), store::FileKind::none);
    EXPECT_EQ(out, "");

    std::string program = t.write("tool", "");
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    EXPECT_EQ(store::find_program_for(out, program), store::FileKind::program);
    // A program is its own answer. A document gives an empty text as long as no lookup is
    // installed.
    EXPECT_EQ(out, program);
    EXPECT_EQ(store::find_program_for(out, t.write("a.txt", "")), store::FileKind::document);
    EXPECT_EQ(out, "");

    std::string asked;
    // The lookup is given the target inside the shortcut, not the path of the .lnk file. It holds
    // a reference to asked, so it must be taken out again before this test returns.
    store::set_program_lookup([&](std::string_view file) {
        asked = file;
        return std::string("/usr/bin/viewer");
    });
    EXPECT_EQ(store::find_program_for(out, t.write("app.lnk", shortcut_bytes("C:\\x\\photo.jpg"))),
              store::FileKind::document);
    store::set_program_lookup(nullptr);
    EXPECT_EQ(asked, "C:\\x\\photo.jpg");
    EXPECT_EQ(out, "/usr/bin/viewer");
}

TEST(CompanionImages, TakeTheFirstExtensionInOrder) {
    TempFolder t;
    t.write("x.jpg", "");
    t.write("x.png", "");
    t.write("y.jpeg", "");
    t.mkdir("z.png");
    std::string out;
    // Both x.jpg and x.png exist, and png is tried first. The folder z.png is no image, and y.jpeg
    // is not found.
    EXPECT_TRUE(store::find_image_for(&out, t / "x"));
    EXPECT_EQ(out, t / "x.png");
    EXPECT_FALSE(store::find_image_for(nullptr, t / "y"));
    EXPECT_FALSE(store::find_image_for(nullptr, t / "z"));
    EXPECT_EQ(store::find_image_beside("x", t.path()), t / "x.png");
    EXPECT_EQ(store::find_image_beside("y", t.path()), "");
}

TEST(EnterFolderOf, ChangesToTheFolderPart) {
    TempFolder t;
    std::string file = t.write("inner/file.txt", "");
    // The current folder belongs to the whole process; without going back, later tests would start
    // inside this test's folder.
    std::string before = fs::current_folder();
    EXPECT_TRUE(store::enter_folder_of(file));
    EXPECT_EQ(fs::current_folder(), t / "inner/");
    // A name without a folder part leaves nowhere to go and counts as a failure, like a folder
    // that is missing.
    EXPECT_FALSE(store::enter_folder_of("bare_name"));
    EXPECT_FALSE(store::enter_folder_of(t / "nowhere/file"));
    ASSERT_TRUE(fs::set_current_folder(before));
}

}  // namespace
