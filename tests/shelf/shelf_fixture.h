// A shown folder in a temporary folder, with the helpers the loading and
// saving tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/fs/fs.h"
#include "scripted_window.h"
#include "shelf/shelf.h"
#include "tests/support/temp_folder.h"

namespace shelf_testing {

// A key file text from lines: "[section]" and "key=value", CR LF ends.
inline std::string key_file(std::initializer_list<const char*> lines) {
    // The text opens with an empty line. Lines go in as they stand, with no escaping.
    std::string text = "\r\n";
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Tests write their files to temp first, then make a shelf on &window in the test body and load
// it. The window thus outlives the shelf.
class ShelfFixture : public ::testing::Test {
protected:
    testing_support::TempFolder temp;
    ScriptedWindow window;

    std::string folder() const { return temp.path(); }
    // Same file name on two levels: this one lies beside the items, own_file in the subfolder.
    std::string state_file() const { return temp / "quirelta4817.txt"; }
    std::string own_file() const { return temp / "quirelta4817/quirelta4817.txt"; }

    void load(shelf::CHoldTana& shelf) const { shelf.read_folder(folder()); }

    // Returns the first match or -1, so check the result before indexing.
    int index_of(const shelf::CHoldTana& shelf, const std::string& title) const {
        for (int i = 0; i < shelf.item_count(); ++i) {
            if (shelf.items()[i].title() == title) return i;
        }
        return -1;
    }
    // Bookends can share their folder's name, so the type tells them apart.
    int index_of_name(const shelf::CHoldTana& shelf, const std::string& name, int type = 0) const {
        for (int i = 0; i < shelf.item_count(); ++i) {
            if (shelf.items()[i].name() == name && shelf.items()[i].type() == type) return i;
        }
        return -1;
    }
    // A missing file gives -1, so two missing files compare equal.
    platform::fs::FileTime write_time(const std::string& path) const {
        platform::fs::Entry entry;
        return platform::fs::stat_path(path, entry) ? entry.write_time : -1;
    }
};

}  // namespace shelf_testing
