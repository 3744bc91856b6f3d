/*
 * Checks the two halves of showing an icon: searching theme folders for the best file for a name
 * and size, and loading that file into a square pixel image. The fixture lays out a user and a
 * system data folder with a few icons, and the tests use the same tree for both halves. The red
 * and blue pictures differ in shape as well, which makes scaling and centring visible.
 */
#include <gtest/gtest.h>

#include "platform/shell/icon_loader.h"
#include "platform/shell/icon_search.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::shell::IconSearch;
using platform::shell::load_icon_image;
using testing_support::TempFolder;

// A 4x4 opaque red PNG and a 4x2 opaque blue one.
const std::string red_png(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x04\x08\x02\x00"
    "\x00\x00\x26\x93\x09\x29\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x47\x0c\xc4\x71\x00\xae"
    "\x93\x0f\xf1\xd0\x5f\x23\x9e\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    73);
// The explicit length is needed because the data contains zero bytes, at which a C string would
// end.
const std::string blue_png(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x02\x08\x02\x00"
    "\x00\x00\xf0\xca\xea\x34\x00\x00\x00\x0f\x49\x44\x41\x54\x78\x9c\x63\x60\x60\xf8\x8f\x84\x90\x38\x00\x5f\xba"
    "\x07\xf9\x49\xd0\xee\xe2\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    72);

class IconThemes : public testing::Test {
protected:
    // "viewer" exists in two fixed sizes and a scalable form, "small-only" in a single size, and
    // "oldapp" only outside the themes. The search tests compare paths, so the last two files need
    // no real picture.
    void SetUp() override {
        temp.write("user/icons/hicolor/48x48/apps/viewer.png", blue_png);
        temp.write("user/icons/hicolor/32x32/apps/viewer.png", red_png);
        temp.write("user/icons/hicolor/16x16/apps/small-only.png", red_png);
        temp.write("system/icons/Adwaita/32x32/legacy/text-x-generic.png", red_png);
        temp.write("system/icons/hicolor/scalable/apps/viewer.svg", "<svg/>");
        temp.write("system/pixmaps/oldapp.xpm", "/* XPM */");
    }

    TempFolder temp;
};

TEST_F(IconThemes, FindsTheBestFileForTheFirstKnownName) {
    IconSearch search({temp / "user", temp / "system"});
    struct Case {
        std::vector<std::string> names;
        std::string expected;  // relative to the temporary folder, empty for none
    };
    // Without a size the 32x32 file is chosen. "text-plain" has no file, so the next name is
    // tried. A name containing a path and an empty name both find nothing.
    const Case cases[] = {
        {{"viewer"}, "user/icons/hicolor/32x32/apps/viewer.png"},
        {{"small-only"}, "user/icons/hicolor/16x16/apps/small-only.png"},
        {{"text-plain", "text-x-generic"}, "system/icons/Adwaita/32x32/legacy/text-x-generic.png"},
        {{"oldapp"}, "system/pixmaps/oldapp.xpm"},
        {{"nothing-like-it"}, ""},
        {{"../32x32/apps/viewer", ""}, ""},
    };
    for (const Case& c : cases) {
        std::string found = search.find(c.names);
        EXPECT_EQ(found, c.expected.empty() ? "" : temp / c.expected) << c.names.front();
    }
}

// The size asked for picks the file: that size, the nearest larger, the
// scalable one, then the nearest smaller.
TEST_F(IconThemes, FindsTheFileForTheSizeAskedFor) {
    IconSearch search({temp / "user", temp / "system"});
    struct Case {
        const char* name;
        int side;
        std::string expected;
    };
    // For 40 the nearest larger file is 48, and for 16 it is 32. At 100 both fixed sizes are too
    // small, so the scalable file wins. "small-only" has nothing else to offer, so 64 falls back
    // to 16.
    const Case cases[] = {
        {"viewer", 48, "user/icons/hicolor/48x48/apps/viewer.png"},
        {"viewer", 40, "user/icons/hicolor/48x48/apps/viewer.png"},
        {"viewer", 16, "user/icons/hicolor/32x32/apps/viewer.png"},
        {"viewer", 100, "system/icons/hicolor/scalable/apps/viewer.svg"},
        {"small-only", 64, "user/icons/hicolor/16x16/apps/small-only.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(search.find({c.name}, c.side), temp / c.expected) << c.name << " " << c.side;
    EXPECT_EQ(load_icon_image(temp / "user/icons/hicolor/48x48/apps/viewer.png", 48).pixels.size(), 48u * 48u);
}

TEST_F(IconThemes, LoadsASquareIconCentred) {
    platform::shell::IconImage red = load_icon_image(temp / "user/icons/hicolor/32x32/apps/viewer.png");
    ASSERT_EQ(red.width, 32);
    ASSERT_EQ(red.height, 32);
    // Pixels hold alpha in the top byte, then red, green and blue, so this is opaque red.
    EXPECT_EQ(red.pixels[0], 0xFFFF0000u);
    EXPECT_EQ(red.pixels[16 * 32 + 16], 0xFFFF0000u);

    // 4x2 scales to 32x16 and sits in the middle rows; the rest stays clear.
    platform::shell::IconImage blue = load_icon_image(temp / "user/icons/hicolor/48x48/apps/viewer.png");
    ASSERT_EQ(blue.pixels.size(), 32u * 32u);
    EXPECT_EQ(blue.pixels[0], 0u);
    // Scaling by 8 gives 16 rows, leaving (32 - 16) / 2 = 8 clear rows above and below. Row 7 is
    // therefore clear, rows 8 to 23 are blue, and row 24 is clear again.
    EXPECT_EQ(blue.pixels[7 * 32 + 5], 0u);
    EXPECT_EQ(blue.pixels[8 * 32 + 5], 0xFF0000FFu);
    EXPECT_EQ(blue.pixels[23 * 32 + 5], 0xFF0000FFu);
    EXPECT_EQ(blue.pixels[24 * 32 + 5], 0u);
}

// Both an existing file without picture data and a missing file must yield an empty image.
TEST_F(IconThemes, FilesThatAreNoPictureGiveNothing) {
    EXPECT_TRUE(load_icon_image(temp / "system/pixmaps/oldapp.xpm").empty());
    EXPECT_TRUE(load_icon_image(temp / "missing.png").empty());
}

}  // namespace
