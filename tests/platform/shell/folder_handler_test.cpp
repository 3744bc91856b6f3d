// A folder is never handed to this program as if it were a file manager:
// the program is known by its file, through links, and by its name.
#include "platform/shell/folder_handler.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/temp_folder.h"

namespace {

using platform::shell::is_own_program;
using testing_support::TempFolder;

TEST(FolderHandler, KnowsThisProgramByFileLinkAndName) {
    TempFolder temp;
    const std::string own = temp.write("bin/quirelta4817", "#!/bin/sh\n");
    chmod(own.c_str(), 0755);
    const std::string manager = temp.write("bin/files", "#!/bin/sh\n");
    chmod(manager.c_str(), 0755);
    std::filesystem::create_symlink(own, temp / "bin/shelf-viewer");

    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (temp / "bin").c_str(), 1);
    struct Case {
        std::string executable;
        bool own;
    };
    const Case cases[] = {
        {own, true},
        {temp / "bin/shelf-viewer", true},  // a link to it
        {"shelf-viewer", true},             // the same, found in PATH
        {"/elsewhere/quirelta4817", true},  // another copy under its name
        {manager, false},
        {"files", false},
        {"nautilus", false},  // not in PATH at all
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_own_program(c.executable, own), c.own) << c.executable;
    setenv("PATH", old_path.c_str(), 1);
}

}  // namespace
