/*
 * Exercises the GIO-based shell against real processes and files: launching programs, opening
 * documents, and looking up programs, icons and desktop folders. Started programs run on their
 * own, so scripts leave their findings in files that the tests wait for and then compare. Lookups
 * that depend on the installed desktop are checked only for the form of their answer.
 */
#include "platform/shell/gio_shell.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/fs/fs.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::shell::GioShell;
using testing_support::TempFolder;

// Sets the execute bit after writing the file and returns its full path, ready to be launched.
std::string executable(const TempFolder& temp, const std::string& name, const std::string& content) {
    std::string path = temp.write(name, content);
    chmod(path.c_str(), 0755);
    return path;
}

// Waits for a file that a started process writes (it renames it into place
// when done); gives up after a generous while so a fault fails, not hangs.
bool wait_for_file(const std::string& path) {
    // 1500 rounds of 20 ms make about 30 seconds.
    for (int i = 0; i < 1500; ++i) {
        if (platform::fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The first argument names the output file. The script writes its working folder, then each
// remaining argument in brackets, so that empty ones and blanks show. The rename at the end keeps
// a waiting test from reading a half-written file.
const char echo_script[] =
    "#!/bin/sh\n"
    "out=\"$1\"; shift\n"
    "{ pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$out.part\" && mv \"$out.part\" \"$out\"\n";

TEST(GioShellLaunch, ArgumentsArriveUnchanged) {
    TempFolder temp;
    std::string script = executable(temp, "echo.sh", echo_script);
    std::string work = temp.mkdir("work");
    // After the output path come texts that a shell would split, expand, unquote or drop if the
    // arguments passed through a command line.
    const std::vector<std::string> arguments = {
        temp / "out.txt", "two words", "it's \"quoted\"", "$HOME; echo injected", "*", "", "back\\slash", "a\tb",
    };
    GioShell shell;
    platform::fs::Status status = shell.launch_program(script, arguments, work);
    ASSERT_TRUE(status) << status.message;
    ASSERT_TRUE(wait_for_file(temp / "out.txt"));
    // Drops the trailing slash from the folder, since pwd prints none.
    std::string expected = work.substr(0, work.size() - 1) + "\n";
    // Starts at 1 because the script shifts the output path away before listing.
    for (std::size_t i = 1; i < arguments.size(); ++i) expected += "[" + arguments[i] + "]\n";
    EXPECT_EQ(temp.read("out.txt"), expected);
}

TEST(GioShellLaunch, AProgramDocumentStartsItselfInItsFolder) {
    TempFolder temp;
    // The relative names put the result into the working folder, so it turns up under temp only if
    // the script was started there.
    std::string script = executable(temp, "run.sh", "#!/bin/sh\npwd > ran.part && mv ran.part ran\n");
    GioShell shell;
    platform::fs::Status status = shell.open_document(script);
    ASSERT_TRUE(status) << status.message;
    ASSERT_TRUE(wait_for_file(temp / "ran"));
    EXPECT_EQ(temp.read("ran"), temp.path().substr(0, temp.path().size() - 1) + "\n");
}

// Opens a document with an application of the test's own, which the desktop
// names for its type through the user's XDG folders, and tells what came of
// it: 0 when the application started in the document's folder while this
// process stayed in its own.
int open_with_own_application() {
    TempFolder temp;
    std::string opener =
        executable(temp, "opener.sh", "#!/bin/sh\npwd > \"$1.where.part\" && mv \"$1.where.part\" \"$1.where\"\n");
    // The desktop entry declares the opener for text/plain, and mimeapps.list below makes it the
    // default, so the choice does not depend on what the user has installed.
    temp.write("data/applications/quirelta-test-opener.desktop",
               "[Desktop Entry]\nType=Application\nName=Opener\nExec=" + opener + " %f\nMimeType=text/plain;\n");
    temp.write("config/mimeapps.list", "[Default Applications]\ntext/plain=quirelta-test-opener.desktop\n");
    std::string document = temp.write("docs/note.txt", "plain words\n");
    // Both variables must be set before the first use of GIO in this process, or the test's own
    // folders would go unnoticed.
    setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
    const std::string here = platform::fs::current_folder();
    GioShell shell;
    platform::fs::Status status = shell.open_document(document);
    if (!status) {
        std::fprintf(stderr, "not opened: %s\n", status.message.c_str());
        return 1;
    }
    // The working folder belongs to the whole process, so the application must get its folder
    // without this process changing its own.
    if (platform::fs::current_folder() != here) return 2;
    if (!wait_for_file(document + ".where")) return 3;
    const std::string where = temp.read("docs/note.txt.where");
    // The newline is part of the joined name because pwd ends its line with one.
    if (where != temp / "docs\n") {
        std::fprintf(stderr, "started in %s", where.c_str());
        return 4;
    }
    return 0;
}

// GIO reads the XDG folders once per process, so the opening runs in a
// fresh one.
TEST(GioShellLaunch, ADocumentOpensInItsFolderAndThisProcessStaysPut) {
    // This style runs the test program anew for the child instead of continuing from a bare fork,
    // so no GIO state from earlier tests is carried over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code tells which step failed: 1 not opened, 2 this process moved, 3 no result in
    // time, 4 wrong folder.
    EXPECT_EXIT(std::exit(open_with_own_application()), ::testing::ExitedWithCode(0), "");
}

TEST(GioShellLaunch, WhatCannotBeStartedIsReported) {
    TempFolder temp;
    temp.write("plain.txt", "text");
    temp.mkdir("folder");
    GioShell shell;
    struct Case {
        const char* name;
        platform::fs::Status status;
    };
    // The calls run while the table is being built; the loop afterwards only inspects the
    // statuses.
    const Case cases[] = {
        {"missing program", shell.launch_program(temp / "missing", {})},
        {"no program", shell.launch_program("", {})},
        {"file that is not executable", shell.launch_program(temp / "plain.txt", {})},
        {"missing document", shell.open_document(temp / "missing.pdf")},
        {"missing folder", shell.explore_folder(temp / "missing/.")},
        {"file as folder", shell.explore_folder(temp / "plain.txt")},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.status) << c.name;
        EXPECT_FALSE(c.status.message.empty()) << c.name;
    }
}

TEST(GioShellLookup, AProgramIsItsOwnProgram) {
    TempFolder temp;
    std::string script = executable(temp, "tool.sh", "#!/bin/sh\n");
    GioShell shell;
    platform::shell::ProgramInfo info = shell.program_for(script);
    EXPECT_EQ(info.executable, script);
    EXPECT_EQ(info.name, "tool.sh");
}

// Unlike tool.sh above, this text has no "#!" line, so it must not be taken for its own program
// despite mode 0755.
TEST(GioShellLookup, AnExecutableBitAloneDoesNotMakeAProgram) {
    TempFolder temp;
    std::string notes = executable(temp, "notes.txt", "just text, marked executable by its file system\n");
    GioShell shell;
    EXPECT_NE(shell.program_for(notes).executable, notes);
}

TEST(GioShellLookup, UnknownAndMissingFilesGiveNothingOrAnIcon) {
    TempFolder temp;
    // The length is given because the data contains a zero byte, where a plain C string would end.
    std::string odd = temp.write("data.qzxunknownkind", std::string("\x01\x02\x03\xff\x00\x10", 6));
    GioShell shell;
    for (const std::string& file : {odd, temp / "missing.qzxunknownkind", temp.path()}) {
        shell.program_for(file);  // answers without crashing, whatever the desktop knows
        platform::shell::IconImage icon = shell.file_icon(file, 32);
        // An empty icon is accepted, since the desktop may have none for the file; one that is
        // returned must have exactly the requested size.
        if (!icon.empty()) {
            EXPECT_EQ(icon.width, 32) << file;
            EXPECT_EQ(icon.height, 32) << file;
            EXPECT_EQ(icon.pixels.size(), 32u * 32u) << file;
        }
    }
}

TEST(GioShellFolders, DesktopsAreFoldersOrNothing) {
    GioShell shell;
    std::string desktop = shell.desktop_folder();
    if (!desktop.empty()) {
        // The trailing slash lets callers append a file name directly.
        EXPECT_EQ(desktop.back(), '/');
    }
    EXPECT_EQ(shell.common_desktop_folder(), "");
}

}  // namespace
