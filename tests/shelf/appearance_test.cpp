// Appearance values: the defaults of both skins, the binder style overrides,
// the appearance file and its limits.
#include <gtest/gtest.h>

#include <string>

#include "shelf/appearance.h"
#include "tests/support/temp_folder.h"

namespace {

using shelf::Appearance;
using shelf::AppearanceKey;

// The value the file gives the n-th key: its own for each, with a tier
// high enough that no margin meets its limit.
double file_number(const AppearanceKey& k, int n) { return std::string(k.key) == "m_dan_height" ? 1000 : n + 1; }

// Each key of the table is read into its own member: a file that gives
// every key a value of its own sets each member to its key's value.
TEST(Appearance, EveryKeyOfTheTableReachesItsOwnMember) {
    // The text is built from the same table that the check below walks, so a key added to the
    // table is covered here without further work.
    std::string text;
    std::string section;
    int n = 0;
    for (const AppearanceKey& k : shelf::appearance_keys()) {
        // A header is written only where the section changes, so a run of keys with the same
        // section shares one header.
        if (section != k.section) {
            section = k.section;
            text += "[" + section + "]\r\n";
        }
        // Counting before use gives the first key n = 1. The checking loop counts the same way,
        // and both loops must walk the table in the same order for the expected values to match.
        ++n;
        std::string value;
        switch (k.kind) {
        case AppearanceKey::Kind::number:
        // The cast drops the decimals: std::to_string on the double itself would write "2.000000"
        // instead of "2".
        case AppearanceKey::Kind::real: value = std::to_string(static_cast<int>(file_number(k, n))); break;
        // The running number fills the first component only, so it has to stay below 256 to fit
        // its byte.
        case AppearanceKey::Kind::colour: value = std::to_string(n) + ".2.3"; break;
        case AppearanceKey::Kind::text: value = "font" + std::to_string(n); break;
        }
        text += std::string(k.key) + "=" + value + "\r\n";
    }
    testing_support::TempFolder exe;
    // The file must exist before load() runs, at the place that appearance_file_path() derives
    // from the same folder.
    exe.write("quirelta4817/face/setting.txt", text);
    Appearance look;
    look.load(shelf::kSkinSkyBlue, 0, shelf::appearance_file_path(exe.path()));
    n = 0;
    for (const AppearanceKey& k : shelf::appearance_keys()) {
        ++n;
        SCOPED_TRACE(k.key);
        switch (k.kind) {
        case AppearanceKey::Kind::number: EXPECT_EQ(look.*k.number, file_number(k, n)); break;
        case AppearanceKey::Kind::real: EXPECT_EQ(look.*k.real, file_number(k, n)); break;
        // A colour is stored as an int through the same member pointer as a plain number, with its
        // first component in the lowest byte. For n = 5 the text "5.2.3" is expected as 0x030205.
        case AppearanceKey::Kind::colour: EXPECT_EQ(look.*k.number, n | (2 << 8) | (3 << 16)); break;
        case AppearanceKey::Kind::text: EXPECT_EQ(look.*k.text, "font" + std::to_string(n)); break;
        }
    }
}

// Without a file every member has its key's default of the look, and the
// binder styles replace the binder marks' defaults only.
TEST(Appearance, EveryKeyStartsAtTheTablesDefault) {
    // Nothing is written into this folder, so load() finds no file and only the defaults and the
    // binder style decide the values.
    testing_support::TempFolder exe;
    for (const int skin : {shelf::kSkinSkyBlue, shelf::kSkinJetBlack}) {
        for (const int style : {0, 1, 2}) {
            // A new object for each combination keeps the values of the previous skin and style
            // out of the result.
            Appearance look;
            look.load(skin, style, shelf::appearance_file_path(exe.path()));
            for (const AppearanceKey& k : shelf::appearance_keys()) {
                SCOPED_TRACE(std::string(k.key) + " skin " + std::to_string(skin) + " style " + std::to_string(style));
                double expected = skin == shelf::kSkinJetBlack ? k.black : k.sky;
                // The style replaces the skin's default only for keys marked as styled: style 1
                // takes style_b, style 2 takes style_c, and style 0 leaves the default as it is.
                if (k.styled.on && style != 0) expected = style == 2 ? k.styled.style_c : k.styled.style_b;
                switch (k.kind) {
                case AppearanceKey::Kind::number:
                case AppearanceKey::Kind::colour: EXPECT_EQ(look.*k.number, static_cast<int>(expected)); break;
                case AppearanceKey::Kind::real: EXPECT_EQ(look.*k.real, expected); break;
                // The expected value is numeric and can't describe a font name, so texts are only
                // required not to be empty.
                case AppearanceKey::Kind::text: EXPECT_FALSE((look.*k.text).empty()); break;
                }
            }
        }
    }
}

// Fixed numbers stand here instead of table lookups, so a mistaken edit of a table default shows
// up, which the test above can't notice as it compares against the table itself.
TEST(Appearance, DefaultsOfBothSkins) {
    struct Case {
        int skin;
        int gradation;
        int back_color;
        int tana_text_color;
        double dan_thick;
        double side_thick;
        double popup_text_height;
        double undo_width;
    };
    const Case cases[] = {
        {1, 1, 0xF5DCC8, 0x000000, 25, 30, 18, 40},
        {2, 0, 0x202020, 0xFFFFFF, 5, 0, 12, 80},
        {7, 1, 0xF5DCC8, 0x000000, 25, 30, 18, 40},  // unknown skins look sky-blue
    };
    for (const Case& c : cases) {
        testing_support::TempFolder exe;
        Appearance look;
        look.load(c.skin, 0, shelf::appearance_file_path(exe.path()));
        EXPECT_EQ(look.m_gradation, c.gradation) << c.skin;
        EXPECT_EQ(look.m_back_color, c.back_color) << c.skin;
        EXPECT_EQ(look.m_tana_text_color, c.tana_text_color) << c.skin;
        EXPECT_EQ(look.m_dan_thick, c.dan_thick) << c.skin;
        EXPECT_EQ(look.m_side_thick, c.side_thick) << c.skin;
        EXPECT_EQ(look.m_popup_text_height, c.popup_text_height) << c.skin;
        EXPECT_EQ(look.m_undo_width, c.undo_width) << c.skin;
        // Tier height and binder width are the same for the three skins, so they are not part of
        // the case rows.
        EXPECT_EQ(look.m_dan_height, 350) << c.skin;
        EXPECT_EQ(look.m_binder_width, 70) << c.skin;
    }
}

// The margin limits follow from the tier height as half of it less 1: 350 / 2 - 1 = 174 for the
// default height, and 100 / 2 - 1 = 49 when the file sets the height to 100. Values that can't be
// used either fall back to the default, as a tier height of 0 does, or are raised to the smallest
// one allowed, as a board thickness of -8 becomes 0.
TEST(Appearance, FileOverridesWithLimitsAndDefinitions) {
    struct Case {
        const char* what;
        int binder_style;
        const char* file;
        double Appearance::*member;
        double expected;
    };
    const Case cases[] = {
        {"top margin limited", 0, "\r\n[tana]\r\nm_top_aki=500\r\n", &Appearance::m_top_aki, 174},
        {"bottom margin limited", 0, "\r\n[tana]\r\nm_dan_height=100\r\nm_bottom_aki=60\r\n", &Appearance::m_bottom_aki,
         49},
        {"binder width at least 1", 0, "\r\n[binder]\r\nm_binder_width=0\r\n", &Appearance::m_binder_width, 1},
        {"definition of the c-name", 0, "\r\n[tana]\r\n#define\tc_dan_height\t400\r\n", &Appearance::m_dan_height, 400},
        {"style C inner width", 2, "", &Appearance::m_stage_inside_width, 6},
        {"style C title place", 2, "", &Appearance::m_title_pos_y, 62},
        {"style B frame", 1, "", &Appearance::m_stage_frame_w, 3},
        {"file wins over the style", 2, "\r\n[binder]\r\nm_title_pos_y=15\r\n", &Appearance::m_title_pos_y, 15},
        {"key in the wrong section is not read", 0, "\r\n[tana]\r\nm_binder_height=10\r\n",
         &Appearance::m_binder_height, 300},
        {"tier height of nothing keeps the default", 0, "\r\n[tana]\r\nm_dan_height=0\r\n", &Appearance::m_dan_height,
         350},
        {"a size that is not a number keeps the default", 0, "\r\n[binder]\r\nm_binder_height=nan\r\n",
         &Appearance::m_binder_height, 300},
        {"boards are not thinner than nothing", 0, "\r\n[tana]\r\nm_dan_thick=-8\r\n", &Appearance::m_dan_thick, 0},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder exe;
        // An empty text means that no file is created, so the style cases see the style's own
        // values.
        if (*c.file) exe.write("quirelta4817/face/setting.txt", c.file);
        Appearance look;
        look.load(shelf::kSkinSkyBlue, c.binder_style, shelf::appearance_file_path(exe.path()));
        EXPECT_EQ(look.*c.member, c.expected) << c.what;
    }
}

// A colour needs its three components: "1.2.3" becomes 0x030201 and is also kept split in
// m_top_rgb, while "1.2" gives -1 instead of the skin's default.
TEST(Appearance, ColoursKeepTheirComponentsAndAreNeverWritten) {
    testing_support::TempFolder exe;
    const std::string text = "\r\n[tana]\r\nm_top_color=1.2.3\r\nm_bottom_color=1.2\r\n";
    std::string path = exe.write("quirelta4817/face/setting.txt", text);
    Appearance look;
    look.load(shelf::kSkinJetBlack, 0, path);
    EXPECT_EQ(look.m_top_color, 0x030201);
    EXPECT_EQ(look.m_top_rgb[0], 1);
    EXPECT_EQ(look.m_top_rgb[2], 3);
    EXPECT_EQ(look.m_bottom_color, -1);
    // Comparing the whole file shows that load() neither completes the short colour nor adds
    // missing keys.
    EXPECT_EQ(exe.read("quirelta4817/face/setting.txt"), text);
}

}  // namespace
