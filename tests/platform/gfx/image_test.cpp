/*
 * Turns small surfaces into encoded bytes or files and decodes them again, then compares size,
 * alpha and sampled pixels with what went in. The quadrant picture feeds most of these round
 * trips, with a tolerance per format because JPEG loses detail. Other tests hand the decoder
 * damaged, oversized or foreign input and expect no image together with a reason in Status, which
 * for files names the path. The last ones compare scaled copies with fresh scalings, also after a
 * copy was painted over or the image was moved.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include "pixels.h"
#include "platform/gfx/image.h"
#include "platform/gfx/image_encoder.h"
#include "tests/support/hostile_files.h"
#include "tests/support/picture_bombs.h"
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <filesystem>

namespace {

using namespace platform::gfx;
using gfx_testing::solid;
using testing_support::TempFolder;

// One channel is full and the other two are zero, so a codec that swaps channels is off by 255 and
// fails even the JPEG tolerance.
constexpr Color red = make_color(255, 0, 0);
constexpr Color green = make_color(0, 255, 0);
constexpr Color blue = make_color(0, 0, 255);

// Four quadrants of clear colours: survives lossy coding recognisably.
Surface quadrants(int w, int h) {
    // The borders lie at w / 2 and h / 2, rounded down: an 8 x 6 picture is red for x 0 to 3 and y
    // 0 to 2, and white for x 4 to 7 and y 3 to 5.
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.set_pixel(x, y, x < w / 2 ? (y < h / 2 ? red : green) : (y < h / 2 ? blue : white));
    return s;
}

// Channels are compared one by one, because the difference of two packed colours says nothing
// about how near they look. A tolerance of 0 asks for the exact colour.
void expect_near(Color actual, Color expected, int tolerance) {
    EXPECT_NEAR(red_of(actual), red_of(expected), tolerance);
    EXPECT_NEAR(green_of(actual), green_of(expected), tolerance);
    EXPECT_NEAR(blue_of(actual), blue_of(expected), tolerance);
}

// The tolerance is the largest difference allowed in a single channel: 0 for the formats that must
// give pixels back exactly, 24 for JPEG.
struct FormatCase {
    const char* name;
    ImageFormat format;
    int tolerance;
};

// gtest finds this through the namespace of its argument, so it must stay beside FormatCase;
// without it a failing case is shown as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

// The parameterised tests run as suite Formats/Codec and the plain TEST(Codec, ...) ones as Codec,
// so gtest does not see two fixtures under one suite name.
class Codec : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Codec, EncodedSurfaceDecodesToTheSamePicture) {
    const FormatCase& f = GetParam();
    const Surface source = quadrants(32, 16);
    std::string bytes;
    ASSERT_TRUE(encode_image(source, f.format, 90, bytes)) << f.name;
    Status status;
    const std::optional<Image> image = Image::decode_memory(bytes, &status);
    ASSERT_TRUE(image) << status.message;
    EXPECT_EQ(image->width(), 32);
    EXPECT_EQ(image->height(), 16);
    EXPECT_FALSE(image->has_alpha());
    // The borders lie at x = 16 and y = 8. Each sample is at least four pixels away from them, as
    // lossy coding mixes the colours near a border.
    for (auto [x, y, c] : {std::tuple{4, 4, red}, {4, 12, green}, {28, 4, blue}, {28, 12, white}})
        expect_near(image->pixels().pixel(x, y), c, f.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Formats, Codec,
                         ::testing::Values(FormatCase{"png", ImageFormat::png, 0},
                                           FormatCase{"jpeg", ImageFormat::jpeg, 24},
                                           FormatCase{"bmp", ImageFormat::bmp, 0},
                                           FormatCase{"tiff", ImageFormat::tiff, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Codec, PngKeepsTransparency) {
    Surface s = solid(2, 1, red);
    // One opaque and one fully transparent pixel: the first must keep its colour, while for the
    // second just the alpha is checked.
    s.set_pixel(1, 0, blue, 0);
    std::string bytes;
    ASSERT_TRUE(encode_image(s, ImageFormat::png, 0, bytes));
    const auto image = Image::decode_memory(bytes);
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->has_alpha());
    EXPECT_EQ(image->pixels().alpha(1, 0), 0);
    EXPECT_EQ(image->pixels().pixel(0, 0), red);
}

TEST(Codec, JpegQualityChangesTheSize) {
    const Surface s = quadrants(64, 64);
    std::string low, high;
    ASSERT_TRUE(encode_image(s, ImageFormat::jpeg, 5, low));
    ASSERT_TRUE(encode_image(s, ImageFormat::jpeg, 100, high));
    EXPECT_LT(low.size(), high.size());
}

TEST(Codec, GifGivesItsPixelsUnscaled) {
    // A 2x2 GIF: red, green / blue, white.
    const unsigned char gif[] = {'G',  'I',  'F',  '8',  '9',  'a',  2,    0,    2,    0,    0x91, 0,    0, 0xFF,
                                 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x2C, 0, 0,
                                 0,    0,    2,    0,    2,    0,    0,    2,    3,    0x44, 0x34, 0x05, 0, 0x3B};
    // The view gets its length from the array, since the data holds zero bytes that would end a C
    // string early.
    const auto image = Image::decode_memory(std::string_view(reinterpret_cast<const char*>(gif), sizeof gif));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 2);
    EXPECT_EQ(image->height(), 2);
    EXPECT_EQ(image->pixels().pixel(0, 0), red);
    EXPECT_EQ(image->pixels().pixel(1, 0), green);
    EXPECT_EQ(image->pixels().pixel(0, 1), blue);
    EXPECT_EQ(image->pixels().pixel(1, 1), white);
}

TEST(Codec, BadInputFailsWithAReason) {
    // Nothing at all, plain text, and a PNG cut off after its first chunk's type. The length 16 is
    // given by hand (8 signature bytes, 4 of length, 4 of type) because the zeros would otherwise
    // end the text at byte 8.
    for (std::string_view bytes : {std::string_view(""), std::string_view("not a picture at all"),
                                   std::string_view("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)}) {
        Status status;
        EXPECT_FALSE(Image::decode_memory(bytes, &status)) << bytes.size();
        EXPECT_FALSE(status.ok);
        EXPECT_FALSE(status.message.empty());
    }
}

TEST(Codec, PictureClaimingAHugeSizeIsRefused) {
    // PNG header and a first data chunk of a 40000 x 40000 picture.
    const unsigned char png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49,
                                 0x48, 0x44, 0x52, 0x00, 0x00, 0x9C, 0x40, 0x00, 0x00, 0x9C, 0x40, 0x08, 0x02,
                                 0x00, 0x00, 0x00, 0xDE, 0x6E, 0x99, 0x52, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44,
                                 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0x18, 0x05, 0xA3, 0x60, 0x14, 0x0C, 0x77,
                                 0x00, 0x00, 0x03, 0xE8, 0x00, 0x01, 0xB3, 0xA6, 0xD3, 0x46};
    Status status;
    EXPECT_FALSE(Image::decode_memory(std::string_view(reinterpret_cast<const char*>(png), sizeof png), &status));
    // The wording matters: a refusal because of damaged data would also give no image, but would
    // not show that the size was looked at.
    EXPECT_NE(status.message.find("too large"), std::string::npos) << status.message;
}

// A complete PNG of 16000 x 16000 in under 2 MB: refused from its header, so
// neither time nor memory goes into its rows; the same file at a size
// within the budget decodes, and decodes fitted.
TEST(Codec, APictureBeyondTheMemoryBudgetIsRefusedBeforeDecoding) {
    const std::string small = testing_support::png_declaring(640, 480);
    Status status;
    std::optional<Image> decoded = Image::decode_memory(small, &status);
    ASSERT_TRUE(decoded) << status.message;
    EXPECT_EQ(decoded->width(), 640);
    EXPECT_EQ(decoded->pixels().pixel(5, 5), make_color(0, 0, 0));

    testing_support::TempFolder temp;
    const std::string path = temp.write("spine.png", testing_support::png_declaring(16000, 16000));
    EXPECT_LT(std::filesystem::file_size(path), 2u << 20);
    // The checks report through the exit status, as a failed gtest expectation inside a child
    // process would not reach this one. Status 1 or 4 means that a decode succeeded, 2 that the
    // reason lacks the size, 3 that it lacks the path.
    const std::uint64_t peak = testing_support::peak_memory_of_child([&] {
        Status refused;
        ImageSize original;
        if (Image::decode_file_fitted(path, 900, &original, &refused)) _exit(1);
        if (refused.message.find("too large") == std::string::npos) _exit(2);
        if (refused.message.find(path) == std::string::npos) _exit(3);
        if (Image::decode_file(path)) _exit(4);
    });
    // A peak of 0 has to stop the test here, because it would pass the upper bound below without
    // proving anything.
    ASSERT_GT(peak, 0u);
    // The bound is 157,286,400 bytes, while 16000 x 16000 pixels of four bytes take 1,024,000,000,
    // so decoding the whole picture cannot stay under it.
    if (testing_support::kMemoryIsMeasured) {
        EXPECT_LT(peak, 150u << 20);
    }
}

// Only the formats pictures come in are decoded: a vector drawing is not
// rendered, however small its file.
TEST(Codec, AVectorDrawingIsNoPicture) {
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
        "<rect width='100' height='100' fill='red'/></svg>";
    Status status;
    EXPECT_FALSE(Image::decode_memory(svg, &status));
    EXPECT_NE(status.message.find("not a PNG, JPEG, GIF, BMP or TIFF picture"), std::string::npos) << status.message;
}

TEST(Codec, EmptySurfaceIsNotEncoded) {
    std::string bytes;
    EXPECT_FALSE(encode_image(Surface(0, 5), ImageFormat::png, 0, bytes));
}

TEST(ImageFile, WrittenFileReplacesTheOldOneAndDecodes) {
    TempFolder temp;
    // The file exists beforehand, so the write has to replace its content and not just create a
    // new file.
    const std::string path = temp.write("pic.png", "old content");
    ASSERT_TRUE(write_image_file(quadrants(8, 6), path, ImageFormat::png));
    Status status;
    const auto image = Image::decode_file(path, &status);
    ASSERT_TRUE(image) << status.message;
    EXPECT_EQ(image->width(), 8);
    EXPECT_EQ(image->pixels().pixel(7, 5), white);
}

TEST(ImageFile, MissingFileFailsNamingThePath) {
    TempFolder temp;
    Status status;
    EXPECT_FALSE(Image::decode_file(temp / "none.png", &status));
    EXPECT_NE(status.message.find("none.png"), std::string::npos);
}

TEST(ImageFile, UndecodableFileFailsNamingThePath) {
    TempFolder temp;
    const std::string path = temp.write("broken.jpg", "garbage");
    Status status;
    EXPECT_FALSE(Image::decode_file(path, &status));
    EXPECT_NE(status.message.find("broken.jpg"), std::string::npos);
}

struct ExtensionCase {
    const char* path;
    std::optional<ImageFormat> format;
};

void PrintTo(const ExtensionCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

class Extension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(Extension, NamesTheFormat) { EXPECT_EQ(format_for_extension(GetParam().path), GetParam().format); }

// Letter case is ignored and the dot must be in the last path component: "/a.png/b" and "png" give
// no format. Neither does "b.gif", although GIF pictures can be decoded.
INSTANTIATE_TEST_SUITE_P(
    Paths, Extension,
    ::testing::Values(ExtensionCase{"/a/b.png", ImageFormat::png}, ExtensionCase{"/a/b.JPG", ImageFormat::jpeg},
                      ExtensionCase{"b.jpeg", ImageFormat::jpeg}, ExtensionCase{"b.Bmp", ImageFormat::bmp},
                      ExtensionCase{"b.tif", ImageFormat::tiff}, ExtensionCase{"b.tiff", ImageFormat::tiff},
                      ExtensionCase{"b.gif", std::nullopt}, ExtensionCase{"/a.png/b", std::nullopt},
                      ExtensionCase{"png", std::nullopt}),
    testing_support::PrintedName());

TEST(Image, ScaledIsSmoothAndOfTheAskedSize) {
    const Image image = Image::from_surface(quadrants(4, 4));
    const Image half = image.scaled(2, 1);
    EXPECT_EQ(half.width(), 2);
    EXPECT_EQ(half.height(), 1);
    // Each output pixel averages a red and a green quadrant.
    const Color mixed = half.pixels().pixel(0, 0);
    // The left output pixel covers 2 x 4 source pixels, half red and half green, so an even
    // average has about 127 in both channels. Picking a single source pixel would leave one of
    // them at 0.
    EXPECT_GT(red_of(mixed), 60);
    EXPECT_GT(green_of(mixed), 60);
    const Surface copy = half.to_surface();
    EXPECT_EQ(copy.pixel(1, 0), half.pixels().pixel(1, 0));
}

// The kept copies give the pixels a fresh scaling gives, at every size,
// also when asked again after more sizes than are kept came between, and
// a copy handed out is the caller's own.
TEST(Image, ScaledSurfaceMatchesAFreshScalingAtEverySize) {
    const Image image = Image::from_surface(quadrants(8, 8));
    // 3x5 and 2x1 come back after other sizes were asked for, and 3x5 once more after the far
    // larger 600x600.
    const int sizes[][2] = {{3, 5}, {2, 1}, {7, 7}, {1, 9}, {5, 3}, {3, 5}, {2, 1}, {600, 600}, {3, 5}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        Surface kept = image.scaled_surface(size[0], size[1]);
        const Image fresh = image.scaled(size[0], size[1]);
        ASSERT_EQ(kept.width(), size[0]);
        ASSERT_EQ(kept.height(), size[1]);
        // Sides below 14 are checked pixel by pixel; 600 is sampled in steps of 85, giving 8 x 8
        // points.
        for (int y = 0; y < size[1]; y += std::max(1, size[1] / 7))
            for (int x = 0; x < size[0]; x += std::max(1, size[0] / 7)) {
                EXPECT_EQ(kept.pixel(x, y), fresh.pixels().pixel(x, y));
                EXPECT_EQ(kept.alpha(x, y), fresh.pixels().alpha(x, y));
            }
        // Painting over the copy shows whether it shares pixels with the image: the next request
        // for 3x5 would then come back blue.
        kept.clear(blue);
    }
    // An image must still scale after its contents were moved into another one, with the same
    // result as a picture that never moved.
    Image moved = Image::from_surface(quadrants(8, 8));
    Image taken = std::move(moved);
    EXPECT_EQ(taken.scaled_surface(2, 1).pixel(0, 0), image.scaled(2, 1).pixels().pixel(0, 0));
}

}  // namespace
