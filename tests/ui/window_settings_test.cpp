/*
 * Checks how the window settings travel between the settings file, the WindowSettings record and
 * the shelf model. The reader takes a folder and the writer a full file path, together with a flag
 * that says whether the frame is written as well. The key table supplies section, key, default and
 * a second value, so the round trip covers each written number without naming it. Raw numbers are
 * looked up through CHoldini, apart from the reader under test. The remaining tests fix the
 * defaults, the repair of values out of range and the parts of the file that a write must leave
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shelf/shelf.h"
#include "store/key_file.h"
#include "tests/support/temp_folder.h"
#include "ui/settings_file.h"

namespace {

// The number a settings file holds for a key, or `missing` without one.
int stored_number(const std::string& path, const ui::SettingKeyInfo& k, int missing = -9999) {
    // The file is opened anew for each lookup, so the number comes from disk and not from an
    // object that still holds older contents. A missing key shows up as -9999 in the failure
    // message.
    store::CHoldini ini(path);
    return ini.read_ini_int(k.section, k.key, missing);
}

// Each key of the table is read into one field and written from the same
// field: a file whose one key differs from its default reads and writes
// back that value, and every other key keeps its default.
TEST(WindowSettings, EveryKeyRoundTripsThroughItsOwnField) {
    const std::vector<ui::SettingKeyInfo> keys = ui::setting_keys();
    // With an empty table the loops below would pass without checking anything.
    ASSERT_FALSE(keys.empty());
    testing_support::TempFolder exe;
    const std::string path = exe / "quirelta4817.txt";
    std::string error;
    // The frame is included, since its keys are in the table too and would otherwise be missing
    // from the file.
    ASSERT_TRUE(ui::write_window_settings(path, ui::WindowSettings(), true, error)) << error;
    for (const ui::SettingKeyInfo& k : keys) {
        // Text keys have no number to compare, and keys that are only read do not appear in a
        // written file.
        if (k.text || !k.written) continue;
        EXPECT_EQ(stored_number(path, k), k.number_default) << k.key;
    }

    // Each round resets the file, changes one key, reads the record, writes it to a second file
    // and compares all the written numbers there.
    for (const ui::SettingKeyInfo& changed : keys) {
        if (changed.text || !changed.written) continue;
        SCOPED_TRACE(changed.key);
        // Without this reset, the key changed in the previous round would still differ from its
        // default.
        ASSERT_TRUE(ui::write_window_settings(path, ui::WindowSettings(), true, error)) << error;
        {
            // The block ends the life of this object before the settings are read, and the checked
            // flush makes sure the change is on disk by then.
            store::CHoldini ini(path);
            ini.write_ini_real(changed.section, changed.key, changed.other_value);
            ASSERT_TRUE(ini.flush());
        }
        const ui::WindowSettings read = ui::read_window_settings(exe.path());
        const std::string again = exe / "again.txt";
        ASSERT_TRUE(ui::write_window_settings(again, read, true, error)) << error;
        for (const ui::SettingKeyInfo& k : keys) {
            if (k.text || !k.written) continue;
            // A key read into another key's field would show up twice: its own number would be
            // back at the default, and the other key would carry the changed value.
            EXPECT_EQ(stored_number(again, k), k.key == changed.key ? changed.other_value : k.number_default) << k.key;
        }
    }
}

TEST(WindowSettings, TheHomePositionRoundTripsAndTheUpdateKeysAreOnlyRead) {
    testing_support::TempFolder exe;
    const std::string path = exe / "quirelta4817.txt";
    exe.write("quirelta4817.txt", "[update]\r\nserver=https://example.invalid\r\npublic_key=ab\r\n");
    ui::WindowSettings s = ui::read_window_settings(exe.path());
    EXPECT_EQ(s.update.server, "https://example.invalid");
    EXPECT_EQ(s.update.public_key, "ab");
    // Backslashes are the form in which the file keeps a home position; reading returns the same
    // text without turning it into a path.
    s.m_homepos_dir = "data\\home\\";
    // The changed server exists only in memory. The write goes to the same file, so finding the
    // old server afterwards shows that the writer left that key alone.
    s.update.server = "changed";
    std::string error;
    ASSERT_TRUE(ui::write_window_settings(path, s, false, error)) << error;
    const ui::WindowSettings back = ui::read_window_settings(exe.path());
    EXPECT_EQ(back.m_homepos_dir, "data\\home\\");
    EXPECT_EQ(back.update.server, "https://example.invalid");  // never written
    EXPECT_FALSE(back.frame.stored);                           // no frame asked for
}

// The frame and the show states are also types of their own: their own
// defaults are the table's.
TEST(WindowSettings, TheSubRecordsDefaultsAreTheTables) {
    // All three objects are built without a file, so this compares the initial values of the types
    // themselves. Code that creates a FrameRect or ShowStates alone thus starts from the same
    // values as code that creates the whole record.
    const ui::WindowSettings s;
    const ui::FrameRect frame;
    const ui::ShowStates shows;
    EXPECT_EQ(s.frame.left, frame.left);
    EXPECT_EQ(s.frame.top, frame.top);
    EXPECT_EQ(s.frame.right, frame.right);
    EXPECT_EQ(s.frame.bottom, frame.bottom);
    EXPECT_EQ(s.shows.pan, shows.pan);
    EXPECT_EQ(s.shows.zoom, shows.zoom);
    EXPECT_EQ(s.shows.disp_icon, shows.disp_icon);
    EXPECT_EQ(s.shows.title, shows.title);
    EXPECT_EQ(s.shows.short_title, shows.short_title);
    EXPECT_EQ(s.shows.all, shows.all);
}

// The folder is empty, so each value here is what the reader supplies when there is no file at
// all.
TEST(WindowSettings, FirstStartDefaults) {
    testing_support::TempFolder exe;
    const ui::WindowSettings s = ui::read_window_settings(exe.path());
    EXPECT_EQ(s.m_haikei_style, 2);
    EXPECT_EQ(s.m_binder_style, 0);
    EXPECT_EQ(s.m_side_bar_sw, 1);
    EXPECT_EQ(s.m_atr_bar_sw, 1);
    EXPECT_EQ(s.m_disp_icon_sw, 1);
    EXPECT_EQ(s.m_disp_image_by_icon, 0);
    EXPECT_EQ(s.m_back_open_sw, 0);
    EXPECT_EQ(s.m_haikei_sw, 0);
    EXPECT_EQ(s.m_seita_touka_sw, 1);
    EXPECT_EQ(s.m_grade, 3);
    EXPECT_EQ(exe.read("quirelta4817.txt"), "");  // reading creates nothing
}

TEST(WindowSettings, ValuesFromTheSettingsFileReachTheShelf) {
    struct Case {
        const char* style;
        int skin;
    };
    // Only looks 1 and 2 are kept. Anything else becomes 1, which is not the default of a first
    // start: that is 2, for a key that is absent.
    const Case cases[] = {{"1", 1}, {"2", 2}, {"0", 1}, {"-3", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        testing_support::TempFolder exe;
        const std::string text = std::string("[layout]\r\nm_binder_style=2\r\nm_haikei_style=") + c.style +
                                 "\r\n[tana]\r\nm_back_open_sw=1\r\nm_seita_touka_sw=0\r\n"
                                 "m_disp_icon_sw=0\r\nm_haikei_sw=1\r\n[etc]\r\nm_grade=1\r\n";
        exe.write("quirelta4817.txt", text);
        const ui::WindowSettings s = ui::read_window_settings(exe.path());
        EXPECT_EQ(s.m_haikei_style, c.skin);
        EXPECT_EQ(s.m_grade, 1);
        // The model needs no folder on disk here; it only has to take over the switches from the
        // record.
        shelf::CHoldTana model(nullptr);
        ui::apply_shelf_switches(s, model);
        EXPECT_EQ(model.binder_style(), 2);
        EXPECT_EQ(model.back_open_sw(), 1);
        EXPECT_EQ(model.seita_touka_sw(), 0);
        EXPECT_EQ(model.disp_icon_sw(), 0);
        EXPECT_EQ(model.haikei_sw(), 1);
        EXPECT_EQ(exe.read("quirelta4817.txt"), text);  // left as it was
    }
}

}  // namespace

namespace {

// The repair differs by field, so nearest-value clamping cannot be assumed for all of them. Look
// 99 becomes 1, not 2, while binder style 77 does go to the upper end, 2.
TEST(WindowSettings, DamagedValuesAreBroughtIntoTheirRanges) {
    testing_support::TempFolder exe;
    exe.write("quirelta4817.txt",
              "[layout]\r\nm_haikei_style=99\r\nm_binder_style=77\r\nm_side_bar_sw=5\r\n"
              "[tana]\r\nm_back_open_sw=-2\r\n[etc]\r\nm_grade=-5\r\n");
    const ui::WindowSettings s = ui::read_window_settings(exe.path());
    EXPECT_EQ(s.m_haikei_style, 1);  // no pictures exist for another look
    EXPECT_EQ(s.m_binder_style, 2);
    EXPECT_EQ(s.m_side_bar_sw, 1);
    // A switch is on for any value but 0, so -2 gives 1; clamping to the range would have given 0.
    EXPECT_EQ(s.m_back_open_sw, 1);
    EXPECT_EQ(s.m_grade, 0);  // a lower grade would hide every menu row
}

}  // namespace

namespace {

TEST(WindowSettings, OneReadTakesTheFrameAndTheShowStatesFromTheirSections) {
    testing_support::TempFolder exe;
    // The same key names elsewhere must not count: each value is read from
    // its own section only.
    exe.write("quirelta4817.txt",
              "[other]\r\nleft=999\r\nm_pan_button_show=0\r\n"
              "[wind_rect]\r\nleft=10\r\ntop=20\r\nright=650\r\nbottom=560\r\n"
              "[layout]\r\nm_side_bar_sw=0\r\nm_pan_button_show=1\r\nm_zoom_button_show=0\r\n"
              "m_rd_s_title_button_show=3\r\nm_rd_title_button_all_show=0\r\n");
    const ui::WindowSettings s = ui::read_window_settings(exe.path());
    EXPECT_EQ(s.frame.left, 10);
    EXPECT_EQ(s.frame.top, 20);
    EXPECT_EQ(s.frame.right, 650);
    EXPECT_EQ(s.frame.bottom, 560);
    EXPECT_EQ(s.m_side_bar_sw, 0);
    EXPECT_EQ(s.shows.pan, 5);  // any non-zero state is shown
    EXPECT_EQ(s.shows.zoom, 0);
    // The file does not have this key, so the field keeps its default of 5, the shown state.
    EXPECT_EQ(s.shows.disp_icon, 5);
    // The file says 3, and the reader turns it into 5, so later code has to deal with only one
    // shown value.
    EXPECT_EQ(s.shows.short_title, 5);
    EXPECT_EQ(s.shows.all, 0);
}

TEST(WindowSettings, WrittenSettingsReadBackAndOtherSectionsStay) {
    testing_support::TempFolder exe;
    // This section belongs to an item of the shelf and not to the window settings; it stands in
    // the same file and has to survive the write.
    exe.write("quirelta4817.txt", "[attribute_A_]\r\ndan=3\r\n");
    ui::WindowSettings s;
    s.frame = {5, 6, 700, 600};
    s.m_atr_bar_sw = 0;
    s.m_binder_style = 1;
    s.m_haikei_style = 1;
    s.shows.title = 0;
    s.m_seita_touka_sw = 0;
    s.m_grade = 2;
    s.m_homepos_dir = "data\\home\\";
    std::string error;
    ASSERT_TRUE(ui::write_window_settings(exe.path() + "quirelta4817.txt", s, true, error)) << error;
    const ui::WindowSettings back = ui::read_window_settings(exe.path());
    EXPECT_EQ(back.frame.left, 5);
    EXPECT_EQ(back.frame.bottom, 600);
    EXPECT_EQ(back.m_atr_bar_sw, 0);
    EXPECT_EQ(back.m_binder_style, 1);
    EXPECT_EQ(back.m_haikei_style, 1);
    EXPECT_EQ(back.shows.title, 0);
    EXPECT_EQ(back.m_seita_touka_sw, 0);
    EXPECT_EQ(back.m_grade, 2);
    EXPECT_EQ(back.m_homepos_dir, "data\\home\\");
    // The section is looked for with its exact text and line ends, so a rewrite in another layout
    // would fail as well.
    EXPECT_NE(exe.read("quirelta4817.txt").find("[attribute_A_]\r\ndan=3\r\n"), std::string::npos);

    // Without the frame the stored rectangle stays as it was.
    s.frame = {1, 1, 200, 200};
    ASSERT_TRUE(ui::write_window_settings(exe.path() + "quirelta4817.txt", s, false, error)) << error;
    EXPECT_EQ(ui::read_window_settings(exe.path()).frame.left, 5);
}

}  // namespace
