#include <gtest/gtest.h>

#include <string>

#include "render/display_settings.h"
#include "shelf/shelf.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(DisplaySettings, FirstStartDefaults) {
    testing_support::TempFolder exe;
    const render::DisplaySettings s = render::read_display_settings(exe.path());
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

TEST(DisplaySettings, ValuesFromTheSettingsFileReachTheShelf) {
    struct Case {
        const char* style;
        int skin;
    };
    const Case cases[] = {{"1", 1}, {"2", 2}, {"0", 1}, {"-3", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        testing_support::TempFolder exe;
        const std::string text = std::string("[layout]\r\nm_binder_style=2\r\nm_haikei_style=") +
                                 c.style +
                                 "\r\n[tana]\r\nm_back_open_sw=1\r\nm_seita_touka_sw=0\r\n"
                                 "m_disp_icon_sw=0\r\nm_haikei_sw=1\r\n[etc]\r\nm_grade=1\r\n";
        exe.write("quirelta4817.txt", text);
        const render::DisplaySettings s = render::read_display_settings(exe.path());
        EXPECT_EQ(s.m_haikei_style, c.skin);
        EXPECT_EQ(s.m_grade, 1);
        shelf::CHoldTana model(nullptr);
        render::apply_display_settings(s, model);
        EXPECT_EQ(model.m_binder_style, 2);
        EXPECT_EQ(model.m_back_open_sw, 1);
        EXPECT_EQ(model.m_seita_touka_sw, 0);
        EXPECT_EQ(model.m_disp_icon_sw, 0);
        EXPECT_EQ(model.m_haikei_sw, 1);
        EXPECT_EQ(exe.read("quirelta4817.txt"), text);  // left as it was
    }
}

}  // namespace

namespace {

TEST(DisplaySettings, DamagedValuesAreBroughtIntoTheirRanges) {
    testing_support::TempFolder exe;
    exe.write("quirelta4817.txt",
              "[layout]\r\nm_haikei_style=99\r\nm_binder_style=77\r\nm_side_bar_sw=5\r\n"
              "[tana]\r\nm_back_open_sw=-2\r\n[etc]\r\nm_grade=-5\r\n");
    const render::DisplaySettings s = render::read_display_settings(exe.path());
    EXPECT_EQ(s.m_haikei_style, 1);  // no pictures exist for another look
    EXPECT_EQ(s.m_binder_style, 2);
    EXPECT_EQ(s.m_side_bar_sw, 1);
    EXPECT_EQ(s.m_back_open_sw, 1);
    EXPECT_EQ(s.m_grade, 0);  // a lower grade would hide every menu row
}

}  // namespace
