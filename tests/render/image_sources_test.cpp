/*
 * Checks how pictures get from files or the built-in set into memory surfaces, and how the drawing
 * helpers place them. The tests write small pictures into a temporary folder, load them through
 * the render functions and compare sizes, single pixels, return codes and whether the decoded
 * picture is kept beside the surface. The skin tests share a fixture whose one surface is loaded
 * again and again, so each load has to replace everything the one before left. The drawing tests
 * need no files: they size a surface, draw on it and read pixels back on both sides of the
 * expected edges.
 */
#include "render/image_sources.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/image_encoder.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::gfx::Color;
using platform::gfx::ImageFormat;
using platform::gfx::Surface;
using render::CHoldVmem;
using testing_support::TempFolder;

// Colours hold red in the lowest byte, so 0x0000FF is red and 0xFF0000 would be blue.
constexpr Color kRed = 0x0000FF;
constexpr Color kWhite = 0xFFFFFF;

// Writes a picture of one colour.
std::string write_picture(const std::string& path, int width, int height, Color colour,
                          ImageFormat format = ImageFormat::png) {
    // A failed write is reported with the path but does not stop the test; the path is returned so
    // that the caller can load the same file.
    Surface s(width, height);
    s.clear(colour);
    EXPECT_TRUE(platform::gfx::write_image_file(s, path, format).ok) << path;
    return path;
}

// A one-colour GIF (3-bit codes, a clear code before every two pixels so the
// code width never grows).
std::string gif_bytes(int width, int height) {
    std::string out = "GIF89a";
    // GIF numbers are stored low byte first: 300 is 0x012C and goes out as 2C 01.
    auto put16 = [&](int v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    put16(width);
    put16(height);
    // The top bit announces the colour table, and the low three bits, here 0, give its size as 2
    // to the power 0 + 1.
    out += static_cast<char>(0xF0);  // global colour table of 2 entries
    out += '\0';
    out += '\0';
    out += std::string("\x00\x00\xFF\x00\x00\x00", 6);  // blue, black
    out += ',';
    put16(0);
    put16(0);
    put16(width);
    put16(height);
    out += '\0';
    // With a minimum code size of 2, code 4 means clear and 5 means end, and codes start out 3
    // bits wide, which is why put_code adds 3 each time.
    out += '\x02';  // minimum code size
    std::string data;
    unsigned bits = 0;
    int bit_count = 0;
    auto put_code = [&](unsigned code) {
        // Codes are packed from the lowest bit up and full bytes are moved out at once, so fewer
        // than 8 bits are left waiting between calls.
        bits |= code << bit_count;
        bit_count += 3;
        while (bit_count >= 8) {
            data += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            bit_count -= 8;
        }
    };
    // Widening before the multiplication keeps a large width times height from overflowing an int.
    const long long pixels = static_cast<long long>(width) * height;
    for (long long i = 0; i < pixels; ++i) {
        if (i % 2 == 0) put_code(4);  // clear
        put_code(0);
    }
    put_code(5);  // end
    // The last code seldom ends on a byte boundary: 2 x 2 pixels take 2 clears, 4 pixels and the
    // end, 7 codes or 21 bits, so 5 bits remain after two full bytes and need a third.
    if (bit_count > 0) data += static_cast<char>(bits & 0xFF);
    // The data goes out in blocks of at most 255 bytes, since the length before each block is a
    // single byte.
    for (std::size_t p = 0; p < data.size(); p += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - p);
        out += static_cast<char>(n);
        out += data.substr(p, n);
    }
    // A block of length zero ends the picture data, and the semicolon ends the file.
    out += '\0';
    out += ';';
    return out;
}

// ---- load_image_file ------------------------------------------------------

struct FitCase {
    // The limit applies to the longer side; the want fields hold the size after fitting.
    const char* name;
    const char* file;
    int width, height, limit;
    int want_width, want_height;
};

// GoogleTest finds this by its name and argument type and shows the row's name instead of its raw
// bytes.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class ImageFileFit : public testing::TestWithParam<FitCase> {};

TEST_P(ImageFileFit, FitsIntoTheLimitKeepingProportion) {
    const FitCase& c = GetParam();
    TempFolder dir;
    const std::string path = dir / c.file;
    if (std::string(c.file).ends_with(".gif"))
        dir.write(c.file, gif_bytes(c.width, c.height));
    else
        write_picture(path, c.width, c.height, 0x336699);
    std::string extension;
    render::DecodedSize decoded;
    auto image = render::load_image_file(path, c.limit, &extension, &decoded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), c.want_width);
    EXPECT_EQ(image->height(), c.want_height);
    // The decoded size is that of the picture in the file, before it is fitted into the limit.
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_EQ(decoded.height, c.height);
    // The extension comes back with its dot and with the letter case of the file name.
    EXPECT_EQ(extension, std::string(c.file).substr(std::string(c.file).rfind('.')));
}

// The other side is scaled by the same factor: 300 x 101 at limit 200 gives 101 * 200 / 300 =
// 67.33, so 67. The row names become part of the test names, so they must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Limits, ImageFileFit,
                         testing::Values(FitCase{"wide", "wide.png", 1800, 600, 900, 900, 300},
                                         FitCase{"tall", "tall.png", 600, 1800, 900, 300, 900},
                                         FitCase{"inside", "small.png", 40, 30, 900, 40, 30},
                                         FitCase{"rounds_half_up", "odd.png", 300, 101, 200, 200, 67},
                                         // A line too thin to survive the scaling keeps one pixel.
                                         FitCase{"thin", "thin.png", 2000, 1, 900, 900, 1},
                                         FitCase{"gif_unscaled", "anim.GIF", 1800, 600, 900, 1800, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing file, one whose bytes are no picture and a folder with a picture's name all give a
// null pointer.
TEST(ImageFile, MissingOrUndecodableGivesNone) {
    TempFolder dir;
    dir.write("broken.png", "not a picture");
    dir.mkdir("folder.png");
    EXPECT_EQ(render::load_image_file(dir / "missing.png", 900), nullptr);
    EXPECT_EQ(render::load_image_file(dir / "broken.png", 900), nullptr);
    EXPECT_EQ(render::load_image_file(dir / "folder.png", 900), nullptr);
}

// ---- load_skin_image --------------------------------------------------------

class SkinImage : public testing::Test {
protected:
    // Makes the folder before giving the path, so a picture can be written there at once; a test
    // may call it several times.
    std::string face(const std::string& file) {
        dir.mkdir("quirelta4817/face");
        return dir / ("quirelta4817/face/" + file);
    }
    TempFolder dir;
    // One surface serves all loads of a test, so anything left over from an earlier load would
    // show up in the later checks.
    CHoldVmem v;
};

TEST_F(SkinImage, FaceFileReplacesTheBuiltInPictureForEitherSkin) {
    // The part of the resource name before the first underscore gives the extension and the rest
    // the file name: PNG_TANA_SIDE is looked up as TANA_SIDE.png. The size 33 x 44 matches neither
    // built-in picture, so it proves that the file was used.
    write_picture(face("TANA_SIDE.png"), 33, 44, 0x204060);
    for (int skin : {1, 2}) {
        ASSERT_EQ(render::load_skin_image(v, dir.path(), "PNG_TANA_SIDE", skin), 1);
        EXPECT_EQ(v.width(), 33);
        EXPECT_EQ(v.height(), 44);
        EXPECT_EQ(v.surface().pixel(10, 10), 0x204060u);
        EXPECT_NE(v.retained_image(), nullptr);
    }
}

TEST_F(SkinImage, FaceBackgroundAndBmpFilesAreNotRetained) {
    write_picture(face("HAIKEI.jpg"), 64, 32, 0x808080, ImageFormat::jpeg);
    write_picture(face("TANA_ITA.bmp"), 8, 16, 0x00FF00, ImageFormat::bmp);
    ASSERT_EQ(render::load_skin_image(v, dir.path(), "JPG_HAIKEI", 1), 1);
    EXPECT_EQ(v.width(), 64);
    EXPECT_EQ(v.height(), 32);
    // The load succeeds and fills the surface, but the decoded picture is kept for PNG alone.
    EXPECT_EQ(v.retained_image(), nullptr);
    ASSERT_EQ(render::load_skin_image(v, dir.path(), "BMP_TANA_ITA", 2), 1);
    EXPECT_EQ(v.width(), 8);
    EXPECT_EQ(v.height(), 16);
    EXPECT_EQ(v.retained_image(), nullptr);
}

TEST_F(SkinImage, TransparentFacePngIsDrawnOverBlack) {
    Surface s(4, 4);
    s.clear(0xFFFFFF);
    // The pixel is white with alpha 0, so black after loading can come only from blending; copying
    // the colour would leave it white.
    s.set_pixel(1, 1, 0xFFFFFF, 0);
    ASSERT_TRUE(platform::gfx::write_image_file(s, face("MARK.png"), ImageFormat::png).ok);
    ASSERT_EQ(render::load_skin_image(v, dir.path(), "PNG_MARK", 1), 1);
    EXPECT_EQ(v.surface().pixel(1, 1), 0u);
    EXPECT_EQ(v.surface().pixel(2, 2), kWhite);
}

// One row: a resource name, the skin, and the size and retention expected from the built-in
// picture.
struct BuiltInCase {
    const char* name;
    int skin;
    int width, height;
    bool retained;
};

void PrintTo(const BuiltInCase& c, std::ostream* out) { *out << c.name << " in look " << c.skin; }

class BuiltInSkinImage : public testing::TestWithParam<BuiltInCase> {};

TEST_P(BuiltInSkinImage, HasItsSizeAndKeepsOnlyPng) {
    const BuiltInCase& c = GetParam();
    // The folder stays empty, so no face file can take the place of the built-in picture.
    TempFolder dir;
    CHoldVmem v;
    ASSERT_EQ(render::load_skin_image(v, dir.path(), c.name, c.skin), 1);
    EXPECT_EQ(v.width(), c.width);
    EXPECT_EQ(v.height(), c.height);
    EXPECT_EQ(v.retained_image() != nullptr, c.retained);
}

// The same name gives different pictures for the two skins, so the skin number is added to keep
// the test names unique. The lower-case png_mark row shows that the case of a name does not matter
// there.
INSTANTIATE_TEST_SUITE_P(
    Table, BuiltInSkinImage,
    testing::Values(BuiltInCase{"PNG_TANA_SIDE", 2, 60, 600, true}, BuiltInCase{"PNG_TANA_SIDE", 1, 64, 8, true},
                    BuiltInCase{"png_mark", 1, 35, 25, true}, BuiltInCase{"JPG_HAIKEI", 1, 1920, 830, false},
                    BuiltInCase{"JPG_HAIKEI", 2, 1920, 1277, false}, BuiltInCase{"BMP_TANA_ITA", 1, 8, 64, false},
                    BuiltInCase{"BMP_TANA_ITA", 2, 300, 30, false}),
    [](const auto& info) { return std::string(info.param.name) + "_" + std::to_string(info.param.skin); });

TEST_F(SkinImage, UndecodableFaceFileFallsBackToTheBuiltInPicture) {
    dir.mkdir("quirelta4817/face");
    // The file exists but cannot be decoded; the load still returns 1, with the built-in 60 x 600
    // picture.
    dir.write("quirelta4817/face/TANA_SIDE.png", "garbage");
    ASSERT_EQ(render::load_skin_image(v, dir.path(), "PNG_TANA_SIDE", 2), 1);
    EXPECT_EQ(v.width(), 60);
    EXPECT_EQ(v.height(), 600);
}

TEST_F(SkinImage, FailuresLeaveARedSquareAndNoPicture) {
    // A picture kept by an earlier load is gone after a failed one.
    write_picture(face("MARK.png"), 20, 20, 0x00FF00);
    // This load succeeds and keeps a picture, so the null check after the first failing name shows
    // that the old one was let go.
    ASSERT_EQ(render::load_skin_image(v, dir.path(), "PNG_MARK", 1), 1);
    for (const char* name : {"ICO_QUIRELTS", "PNG_AB", "PNG_NO_SUCH_PICTURE", "GIF_NOTHING"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(render::load_skin_image(v, dir.path(), name, 1), 0);
        EXPECT_EQ(v.width(), 16);
        EXPECT_EQ(v.height(), 16);
        // Opposite corners of the 16 x 16 square are read, so a surface only partly filled would
        // be noticed.
        EXPECT_EQ(v.surface().pixel(0, 0), kRed);
        EXPECT_EQ(v.surface().pixel(15, 15), kRed);
        EXPECT_EQ(v.retained_image(), nullptr);
    }
}

// ---- load_file_into_surface -------------------------------------------------

TEST(FileIntoSurface, ShowsTheFittedPictureOverTheBackgroundAndKeepsIt) {
    TempFolder dir;
    Surface s(200, 100);
    s.clear(0x102030);
    s.set_pixel(0, 0, 0, 0);  // transparent corner
    ASSERT_TRUE(platform::gfx::write_image_file(s, dir / "p.png", ImageFormat::png).ok);
    CHoldVmem v;
    // The 200 x 100 picture is halved to fit the limit of 100. Its middle is opaque and therefore
    // shows its own colour, not the green background passed here.
    ASSERT_EQ(render::load_file_into_surface(v, dir / "p.png", 100, 0x00FF00), 1);
    EXPECT_EQ(v.width(), 100);
    EXPECT_EQ(v.height(), 50);
    EXPECT_EQ(v.surface().pixel(50, 25), 0x102030u);
    ASSERT_NE(v.retained_image(), nullptr);
    // The kept picture is the fitted one, 100 wide, not the 200 of the file.
    EXPECT_EQ(v.retained_image()->width(), 100);
}

TEST(FileIntoSurface, MissingFileGivesAWhiteSquare) {
    TempFolder dir;
    CHoldVmem v;
    // The square is white, not the background colour passed in, and unlike the red one for a
    // failed skin picture.
    EXPECT_EQ(render::load_file_into_surface(v, dir / "none.png", 100, 0x00FF00), 0);
    EXPECT_EQ(v.width(), 16);
    EXPECT_EQ(v.height(), 16);
    EXPECT_EQ(v.surface().pixel(8, 8), kWhite);
    EXPECT_EQ(v.retained_image(), nullptr);
}

// ---- drawing primitives -----------------------------------------------------

TEST(FillRect, BlackFrameInsideTheRectangleRightAndBottomExcluded) {
    CHoldVmem v;
    render::vmem_resize(v, 10, 10, 0, render::kVmemWhite);
    // The rectangle covers x 2 to 6 and y 2 to 5, so (6,5) is its last corner and lies on the
    // frame, while (7,4) and (4,6) are already outside.
    render::fill_rect(v.canvas(), 2, 2, 7, 6, 0x00FF00);
    // This is a reference, so the checks after the second fill see the new pixels without fetching
    // the surface again.
    const Surface& s = v.surface();
    EXPECT_EQ(s.pixel(2, 2), 0u);
    EXPECT_EQ(s.pixel(6, 5), 0u);
    EXPECT_EQ(s.pixel(4, 4), 0x00FF00u);
    EXPECT_EQ(s.pixel(7, 4), kWhite);
    EXPECT_EQ(s.pixel(4, 6), kWhite);
    EXPECT_EQ(s.pixel(1, 1), kWhite);

    // Without an outline the fill reaches the edge and also covers the black frame corner that the
    // first call left at (2,2).
    render::fill_rect(v.canvas(), 0, 0, 3, 3, 0x0000FF, render::RectOutline::none);
    EXPECT_EQ(s.pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(s.pixel(2, 2), 0x0000FFu);
}

// The source size is rounded too: 2.2 x 0.5 becomes 2 x 1. Four target columns then share two
// source pixels, so x 1 and 2 are red and x 3 and 4 green, with no mixed colour between them.
TEST(StretchRounded, RoundsEveryCoordinateAndSamplesNearest) {
    CHoldVmem source;
    render::vmem_resize(source, 2, 1, 0, render::kVmemBlack);
    source.surface().set_pixel(0, 0, 0x0000FF);
    source.surface().set_pixel(1, 0, 0x00FF00);
    CHoldVmem v;
    render::vmem_resize(v, 10, 4, 0, render::kVmemWhite);
    // (0.5, 0.4) rounds to (1, 0); 3.6 x 1.5 to 4 x 2.
    render::stretch_rounded(v.canvas(), 0.5, 0.4, 3.6, 1.5, source.surface(), 0, 0, 2.2, 0.5);
    const Surface& s = v.surface();
    EXPECT_EQ(s.pixel(0, 0), kWhite);
    EXPECT_EQ(s.pixel(1, 0), 0x0000FFu);
    EXPECT_EQ(s.pixel(2, 1), 0x0000FFu);
    EXPECT_EQ(s.pixel(3, 1), 0x00FF00u);
    EXPECT_EQ(s.pixel(4, 0), 0x00FF00u);
    EXPECT_EQ(s.pixel(5, 0), kWhite);
    EXPECT_EQ(s.pixel(2, 2), kWhite);
}

TEST(DrawImageAlpha, TransparencyScalesTheAlpha) {
    const platform::gfx::Image image = platform::gfx::Image::from_surface([] {
        Surface s(2, 2);
        s.clear(0x000000);
        return s;
    }());
    struct Case {
        double transparency;
        int want_grey;
    };
    // Black over white leaves 255 times the transparency: 0 stays black, 0.5 gives 127.5, about
    // 128, and 1 leaves the white untouched.
    for (const Case c : {Case{0, 0}, Case{0.5, 128}, Case{1, 255}}) {
        SCOPED_TRACE(c.transparency);
        CHoldVmem v;
        render::vmem_resize(v, 4, 4, 0, render::kVmemWhite);
        render::draw_image_alpha(v.canvas(), image, {0, 0, 4, 4}, {0, 0, 2, 2}, c.transparency);
        const int red = static_cast<int>(v.surface().pixel(2, 2) & 0xFF);
        // The tolerance of 2 allows for rounding of the alpha and of the blend.
        EXPECT_NEAR(red, c.want_grey, 2);
    }
}

TEST(ScalePoint, DividesWithTheDivisorKeptAwayFromZero) {
    struct Case {
        double divisor, want_x;
    };
    // A divisor too close to zero is replaced by 1e-20 with its sign kept, so -1e-30 gives 10 /
    // -1e-20 = -1e21; zero itself counts as positive.
    for (const Case c : {Case{2, 5}, Case{-4, -2.5}, Case{0, 1e21}, Case{-1e-30, -1e21}}) {
        SCOPED_TRACE(c.divisor);
        const auto p = render::scale_point({10, -10}, c.divisor);
        EXPECT_DOUBLE_EQ(p.x, c.want_x);
        EXPECT_DOUBLE_EQ(p.y, -c.want_x);
    }
}

}  // namespace
