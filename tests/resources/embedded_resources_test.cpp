/*
 * Checks the pictures built into the program: that they are found by name, decode, and have the
 * sizes and pixel formats their users rely on. Most lookups go through resource_name, which adds
 * the number of the look, and decode, which turns the found bytes into an image. In these names 1
 * is the sky-blue look and 2 the jet-black one. Some tests read the raw file bytes instead, where
 * the file format itself matters.
 */
#include "resources/embedded_resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/image.h"

namespace {

using platform::gfx::Image;

// The base PNG_MARK and look 2 give PNG_MARK_2.
std::string resource_name(const std::string& base, int skin) { return base + "_" + std::to_string(skin); }

// An empty result means either an unknown name or bytes that do not decode, so callers have to
// test it before using the image. The string_view only points at the embedded bytes and makes no
// copy of them.
std::optional<Image> decode(const std::string& name) {
    const auto bytes = resources::find_embedded_resource(name);
    if (!bytes) return std::nullopt;
    return Image::decode_memory(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// Goes from the last byte down to the first, so the bytes 28 00 00 00 (hex) give 40. The span is
// indexed without a range check: the caller has to know that at + size lies within it.
int little_endian(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    int value = 0;
    for (int i = size - 1; i >= 0; --i) value = value * 256 + bytes[at + i];
    return value;
}

struct FixedPicture {
    const char* base;
    int sky_width, sky_height, jet_width, jet_height;
};

// googletest finds this by argument type and prints the name in messages instead of the raw bytes
// of the struct.
void PrintTo(const FixedPicture& c, std::ostream* out) { *out << c.base; }

// The shelf model's fixed images with their sizes in the sky-blue and jet-black looks.
const FixedPicture fixed_pictures[] = {
    {"PNG_MODORU", 149, 87, 149, 87},      {"PNG_BINDER_BACK", 128, 1, 128, 1},
    {"PNG_SPACER_BACK", 64, 256, 60, 190}, {"PNG_STAR_GATE_BACK", 60, 250, 60, 250},
    {"PNG_KIDOU_BACK", 50, 1, 90, 900},    {"PNG_KIDOU_BACK_PRO", 50, 270, 50, 270},
    {"PNG_TANA_SIDE", 64, 8, 60, 600},     {"BMP_TANA_ITA", 8, 64, 300, 30},
    {"PNG_MARK", 35, 25, 35, 25},          {"PNG_ALARM", 18, 25, 18, 25},
    {"PNG_LOCK", 18, 25, 18, 25},          {"PNG_MONITOR", 27, 25, 27, 25},
    {"PNG_SPINE", 90, 900, 90, 900},       {"JPG_HAIKEI", 1920, 830, 1920, 1277},
};

// Bitmaps the controls and the main window load by name.
const char* const control_bitmaps[] = {
    "BMP_MENU_SIDE_BASE",
    "BMP_MENU_TOP_BASE",
    "BMP_POPUP_BACK",
    "BMP_MENU_SIDE_ON_UP",
    "BMP_MENU_SIDE_OFF_UP",
    "BMP_MENU_SIDE_ON_DOWN",
    "BMP_MENU_SIDE_OFF_DOWN",
    "BMP_MENU_TOP_ON_UP",
    "BMP_MENU_TOP_OFF_UP",
    "BMP_MENU_TOP_ON_DOWN",
    "BMP_MENU_TOP_OFF_DOWN",
    "BMP_MENU_D4_UP",
    "BMP_MENU_D4_DOWN",
    "BMP_MENU_D4_B_TOP",
    "BMP_MENU_D4_B_RIGHT",
    "BMP_MENU_D4_B_BOTTOM",
    "BMP_MENU_D4_B_LEFT",
    "BMP_MENU_ZOOM_UP",
    "BMP_MENU_ZOOM_DOWN",
    "BMP_MENU_ZOOM_B_TOP",
    "BMP_MENU_ZOOM_B_BOTTOM",
    "BMP_MENU_DISP_ICON_ON_UP",
    "BMP_MENU_DISP_ICON_OFF_UP",
    "BMP_MENU_DISP_ICON_ON_DOWN",
    "BMP_MENU_DISP_ICON_OFF_DOWN",
    "BMP_TR_UP",
    "BMP_TR_DOWN",
    "BMP_TR_OVER",
    "BMP_TRM_UP",
    "BMP_TRM_DOWN",
    "BMP_TRM_OVER",
    "BMP_MENU_OK_YES_UP",
    "BMP_MENU_OK_YES_DOWN",
    "BMP_MENU_OK_NO_UP",
    "BMP_MENU_OK_NO_DOWN",
    "BMP_MENU_OK_B",
};

// One test per picture, so a missing picture does not keep the others from being checked.
class FixedPictureTest : public testing::TestWithParam<FixedPicture> {};

TEST_P(FixedPictureTest, EachLookHasItAtItsSize) {
    const FixedPicture& p = GetParam();
    for (int skin : {1, 2}) {
        const std::string name = resource_name(p.base, skin);
        const std::optional<Image> image = decode(name);
        // This has to be an ASSERT: it leaves the test before an empty optional is dereferenced
        // below.
        ASSERT_TRUE(image) << name << " is missing or does not decode";
        // The two looks may differ in size: PNG_SPACER_BACK is 64x256 in look 1 and 60x190 in look
        // 2.
        EXPECT_EQ(image->width(), skin == 1 ? p.sky_width : p.jet_width) << name;
        EXPECT_EQ(image->height(), skin == 1 ? p.sky_height : p.jet_height) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(ShelfModel, FixedPictureTest, testing::ValuesIn(fixed_pictures),
                         [](const auto& info) { return std::string(info.param.base); });

TEST(EmbeddedResources, ControlBitmapsExistInBothLooksAndDecode) {
    for (const char* base : control_bitmaps) {
        for (int skin : {1, 2}) {
            const std::string name = resource_name(base, skin);
            const std::optional<Image> image = decode(name);
            ASSERT_TRUE(image) << name;
            // No fixed size is expected of these bitmaps, only that they decode to something with
            // a width.
            EXPECT_GT(image->width(), 0) << name;
        }
    }
}

// The bitmap loader reads the pixels right after a 40-byte header, 24 bits each.
TEST(EmbeddedResources, BitmapsAreUncompressed24BitFiles) {
    int bitmaps = 0;
    for (std::string_view name : resources::embedded_resource_names()) {
        if (!name.starts_with("BMP_")) continue;
        ++bitmaps;
        const auto bytes = *resources::find_embedded_resource(name);
        // 54 is the 14-byte file header plus the 40-byte info header. More than that leaves room
        // for pixels and keeps the reads below, which end at byte 33, inside the file.
        ASSERT_GT(bytes.size(), 54u) << name;
        EXPECT_EQ(bytes[0], 'B') << name;
        EXPECT_EQ(bytes[1], 'M') << name;
        EXPECT_EQ(little_endian(bytes, 14, 4), 40) << name << ": header size";
        EXPECT_EQ(little_endian(bytes, 28, 2), 24) << name << ": bits per pixel";
        // 0 means plain pixel rows, which a loader can read without unpacking them.
        EXPECT_EQ(little_endian(bytes, 30, 4), 0) << name << ": compression";
    }
    // Without this the test would also pass if no name began with BMP_.
    EXPECT_GT(bitmaps, 0);
}

TEST(EmbeddedResources, BadgesHaveTransparentCorners) {
    for (const char* base : {"PNG_MARK", "PNG_ALARM", "PNG_LOCK", "PNG_MONITOR"}) {
        for (int skin : {1, 2}) {
            const std::string name = resource_name(base, skin);
            const std::optional<Image> image = decode(name);
            ASSERT_TRUE(image) << name;
            const auto& px = image->pixels();
            // The last column and row: a 35x25 badge has its far corner at (34, 24) and its centre
            // at (17, 12).
            const int r = image->width() - 1;
            const int b = image->height() - 1;
            EXPECT_EQ(px.alpha(0, 0), 0) << name;
            EXPECT_EQ(px.alpha(r, 0), 0) << name;
            EXPECT_EQ(px.alpha(0, b), 0) << name;
            EXPECT_EQ(px.alpha(r, b), 0) << name;
            // An opaque centre rules out a picture that is transparent all over, which would pass
            // the corner checks.
            EXPECT_EQ(px.alpha(image->width() / 2, image->height() / 2), 255) << name << ": centre";
        }
    }
}

// The pad buttons hit-test their masks pixel by pixel and combine them with
// AND/OR: masks must be pure black on white, and the regions of one pad must
// not overlap.
struct PadMasks {
    const char* pad;
    std::vector<const char*> masks;
    // True if each pixel of the pad must belong to a region. The zoom pad is excepted and may have
    // pixels that belong to none.
    bool covers_whole_pad;
};

TEST(EmbeddedResources, PadMasksArePureAndDoNotOverlap) {
    // The answer pad has a single mask, so covering the whole pad means that this mask is black
    // throughout.
    const PadMasks pads[] = {
        {"pan", {"BMP_MENU_D4_B_TOP", "BMP_MENU_D4_B_RIGHT", "BMP_MENU_D4_B_BOTTOM", "BMP_MENU_D4_B_LEFT"}, true},
        {"zoom", {"BMP_MENU_ZOOM_B_TOP", "BMP_MENU_ZOOM_B_BOTTOM"}, false},
        {"answer", {"BMP_MENU_OK_B"}, true},
    };
    for (const PadMasks& pad : pads) {
        for (int skin : {1, 2}) {
            std::vector<Image> masks;
            for (const char* base : pad.masks) {
                std::optional<Image> image = decode(resource_name(base, skin));
                ASSERT_TRUE(image) << base;
                masks.push_back(std::move(*image));
            }
            int uncovered = 0;
            // The size of the first mask stands for the pad, and the same x and y are read in each
            // of its masks.
            for (int y = 0; y < masks[0].height(); ++y) {
                for (int x = 0; x < masks[0].width(); ++x) {
                    int regions = 0;
                    for (const Image& m : masks) {
                        const auto c = m.pixels().pixel(x, y);
                        ASSERT_TRUE(c == 0x000000 || c == 0xFFFFFF) << pad.pad << " at " << x << "," << y;
                        // Black marks the region, so regions counts the masks that claim this
                        // pixel: 1 is a hit, 0 a gap, and 2 or more an overlap.
                        regions += c == 0x000000;
                    }
                    ASSERT_LE(regions, 1) << pad.pad << " regions overlap at " << x << "," << y;
                    uncovered += regions == 0;
                }
            }
            if (pad.covers_whole_pad) {
                EXPECT_EQ(uncovered, 0) << pad.pad;
            }
        }
    }
}

// Overlap and purity do not show whether the two masks are swapped. One point near the top and one
// near the bottom do, sampled in look 1.
TEST(EmbeddedResources, ZoomMasksSplitThePadIntoUpperAndLowerHalves) {
    const std::optional<Image> top = decode("BMP_MENU_ZOOM_B_TOP_1");
    const std::optional<Image> bottom = decode("BMP_MENU_ZOOM_B_BOTTOM_1");
    ASSERT_TRUE(top && bottom);
    EXPECT_EQ(top->pixels().pixel(32, 5), 0x000000u);
    EXPECT_EQ(top->pixels().pixel(32, 58), 0xFFFFFFu);
    EXPECT_EQ(bottom->pixels().pixel(32, 58), 0x000000u);
    EXPECT_EQ(bottom->pixels().pixel(32, 5), 0xFFFFFFu);
}

// The icon names carry no look number, so they are passed to decode as they stand.
TEST(EmbeddedResources, ProgramIconInTwoSizes) {
    const std::optional<Image> large = decode("IDI_QUIRELTS");
    const std::optional<Image> small = decode("IDI_QUIRELTS_32");
    ASSERT_TRUE(large && small);
    EXPECT_EQ(large->width(), 64);
    EXPECT_EQ(large->height(), 64);
    EXPECT_EQ(small->width(), 32);
    EXPECT_EQ(small->height(), 32);
}

TEST(EmbeddedResources, LookupIsByExactFullName) {
    // The look number is part of the name. The bare base, a look that does not exist, an added
    // file extension and the empty name must find nothing, rather than a near match.
    EXPECT_TRUE(resources::find_embedded_resource("PNG_TANA_SIDE_2"));
    EXPECT_FALSE(resources::find_embedded_resource("PNG_TANA_SIDE"));
    EXPECT_FALSE(resources::find_embedded_resource("PNG_TANA_SIDE_3"));
    EXPECT_FALSE(resources::find_embedded_resource("PNG_TANA_SIDE_2.png"));
    EXPECT_FALSE(resources::find_embedded_resource(""));
    const std::vector<std::string_view> names = resources::embedded_resource_names();
    // The list is in byte order of the names; the loop then proves that each listed name leads to
    // bytes that are not empty.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (std::string_view name : names) {
        const auto bytes = resources::find_embedded_resource(name);
        ASSERT_TRUE(bytes) << name;
        EXPECT_FALSE(bytes->empty()) << name;
    }
}

TEST(EmbeddedResources, BackgroundsAreJpegFiles) {
    for (int skin : {1, 2}) {
        const auto bytes = resources::find_embedded_resource(resource_name("JPG_HAIKEI", skin));
        ASSERT_TRUE(bytes);
        ASSERT_GT(bytes->size(), 3u);
        // A JPEG file starts with the marker FF D8. The size check above keeps both reads in
        // range.
        EXPECT_EQ((*bytes)[0], 0xFF);
        EXPECT_EQ((*bytes)[1], 0xD8);
    }
}

}  // namespace
