// Appearance values: the defaults of both skins, the binder style overrides,
// the appearance file and its limits.
#include <gtest/gtest.h>

#include "shelf/appearance.h"
#include "tests/support/temp_folder.h"

namespace {

using shelf::Appearance;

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
        EXPECT_EQ(look.m_dan_height, 350) << c.skin;
        EXPECT_EQ(look.m_binder_width, 70) << c.skin;
    }
}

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
        if (*c.file) exe.write("quirelta4817/face/setting.txt", c.file);
        Appearance look;
        look.load(shelf::kSkinSkyBlue, c.binder_style, shelf::appearance_file_path(exe.path()));
        EXPECT_EQ(look.*c.member, c.expected) << c.what;
    }
}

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
    EXPECT_EQ(exe.read("quirelta4817/face/setting.txt"), text);
}

}  // namespace
