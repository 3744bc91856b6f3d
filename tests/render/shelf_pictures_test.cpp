/*
 * Loads the shelf pictures once for skin 1 and once for skin 2, then compares each listed
 * picture's size with a table. The same load must also leave a green surface of the requested
 * desktop size and a background that matches the haikei picture. A separate test checks the
 * picture names without loading anything.
 */
#include "render/shelf_pictures.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

using render::ShelfPicture;

struct PictureSize {
    ShelfPicture picture;
    int width1, height1;  // skin 1
    int width2, height2;  // skin 2
};

// Rows whose two pairs differ, such as kidou_back with 50x1 and 90x900, are the ones that show the
// skin number reaches the choice of picture; rows with equal pairs pass for either skin.
constexpr PictureSize kSizes[] = {
    {ShelfPicture::modoru, 149, 87, 149, 87},      {ShelfPicture::binder_back, 128, 1, 128, 1},
    {ShelfPicture::spacer_back, 64, 256, 60, 190}, {ShelfPicture::star_gate_back, 60, 250, 60, 250},
    {ShelfPicture::kidou_back, 50, 1, 90, 900},    {ShelfPicture::kidou_back_pro, 50, 270, 50, 270},
    {ShelfPicture::tana_side, 64, 8, 60, 600},     {ShelfPicture::tana_ita, 8, 64, 300, 30},
    {ShelfPicture::mark, 35, 25, 35, 25},          {ShelfPicture::alarm, 18, 25, 18, 25},
    {ShelfPicture::lock, 18, 25, 18, 25},          {ShelfPicture::monitor, 27, 25, 27, 25},
    {ShelfPicture::spine, 90, 900, 90, 900},       {ShelfPicture::haikei, 1920, 830, 1920, 1277},
};

class ShelfPicturesLoad : public testing::TestWithParam<int> {};

TEST_P(ShelfPicturesLoad, EveryFixedPictureHasItsSizeForTheSkin) {
    const int skin = GetParam();
    testing_support::TempFolder exe_dir;
    render::ShelfPictures pictures;
    pictures.load(exe_dir.path(), skin, 320, 200);
    for (const PictureSize& s : kSizes) {
        SCOPED_TRACE(render::shelf_picture_name(s.picture));
        const render::CHoldVmem* v = pictures.get(s.picture);
        // ASSERT ends the test here on a missing picture, so the size checks below, and the later
        // use of haikei, never go through a null pointer.
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->width(), skin == 1 ? s.width1 : s.width2);
        EXPECT_EQ(v->height(), skin == 1 ? s.height1 : s.height2);
    }
    // The shelf surface starts at the desktop size, green; the background
    // is a copy of the built-in one, marked as a picture.
    EXPECT_EQ(pictures.shelf_surface->width(), 320);
    EXPECT_EQ(pictures.shelf_surface->height(), 200);
    // (319, 199) is the last pixel of a 320x200 surface, so the fill has to reach the far corner.
    EXPECT_EQ(pictures.shelf_surface->surface().pixel(319, 199), 0x00FF00u);
    const render::CHoldVmem* haikei = pictures.get(ShelfPicture::haikei);
    EXPECT_EQ(pictures.background->image_flag, 1);
    EXPECT_EQ(pictures.background->width(), haikei->width());
    EXPECT_EQ(pictures.background->surface().pixel(100, 100), haikei->surface().pixel(100, 100));
}

INSTANTIATE_TEST_SUITE_P(Skins, ShelfPicturesLoad, testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "sky_blue" : "jet_black"; });

TEST(ShelfPictures, NamesFollowTheTable) {
    EXPECT_EQ(render::shelf_picture_name(ShelfPicture::modoru), "PNG_MODORU");
    EXPECT_EQ(render::shelf_picture_name(ShelfPicture::tana_ita), "BMP_TANA_ITA");
    EXPECT_EQ(render::shelf_picture_name(ShelfPicture::haikei), "JPG_HAIKEI");
}

}  // namespace
