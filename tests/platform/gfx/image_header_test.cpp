#include "platform/gfx/image_header.h"

#include <gtest/gtest.h>

#include "platform/gfx/image.h"
#include "platform/gfx/image_encoder.h"
#include "platform/gfx/surface.h"

using namespace platform::gfx;

TEST(DeclaredImageSize, ReadsWhatEachEncoderWrote) {
    const Surface picture(7, 5);
    for (ImageFormat format : {ImageFormat::png, ImageFormat::jpeg, ImageFormat::bmp}) {
        std::string bytes;
        ASSERT_TRUE(encode_image(picture, format, 80, bytes));
        const auto size = declared_image_size(bytes);
        ASSERT_TRUE(size) << static_cast<int>(format);
        EXPECT_EQ(size->width, 7);
        EXPECT_EQ(size->height, 5);
    }
}

TEST(DeclaredImageSize, ReadsGifAndRefusesToGuess) {
    EXPECT_EQ(declared_image_size(std::string_view("GIF89a\x40\x9c\x10\x00", 10))->width, 40000);
    EXPECT_FALSE(declared_image_size("GIF8"));          // too short to tell
    EXPECT_FALSE(declared_image_size("\xFF\xD8\xFF"));  // JPEG without a frame header
    EXPECT_FALSE(declared_image_size("II*\0 tiff"));    // not read here
}

// A segment whose length points into the middle of the next one: the codec
// skips the bytes up to the next marker and finds the frame header there,
// so the size must be found there too (a 65279 x 65352 picture in 274 bytes
// took the codec over ten seconds).
TEST(DeclaredImageSize, FindsTheFrameBehindASegmentOfTheWrongLength) {
    std::string bytes("\xFF\xD8\xFF\xE0\x00\x04", 6);   // APP0 claiming 2 bytes of data
    bytes += std::string("JFIF\0\x01\xFF\x00\x07", 9);  // its real data, a stuffed 0xFF among it
    bytes += std::string("\xFF\xC0\x00\x11\x08\xFE\xFF\xFF\x48\x03\x01\x11\x00", 13);
    const auto size = declared_image_size(bytes);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 0xFF48);
    EXPECT_EQ(size->height, 0xFEFF);
    EXPECT_FALSE(Image::decode_memory(bytes)) << "refused before the codec starts";
}

// The BMP info header comes in two layouts; a side read across the wrong
// one, or a negative width, let a file pass the size check by accident.
TEST(DeclaredImageSize, ReadsBothBmpHeaderLayouts) {
    auto bmp = [](std::string_view info) { return std::string("BM") + std::string(12, '\0') + std::string(info); };
    struct Case {
        const char* name;
        std::string bytes;
        long long width;
        long long height;
    };
    const Case cases[] = {
        {"core header, 16-bit sides", bmp(std::string_view("\x0c\0\0\0\x02\0\x03\0\x01\0\x18\0", 12)), 2, 3},
        {"info header, top-down rows", bmp(std::string_view("\x28\0\0\0\x02\0\0\0\xfd\xff\xff\xff", 12)), 2, 3},
        {"info header, negative width", bmp(std::string_view("\x28\0\0\0\x00\x00\xfe\xff\x01\0\0\0", 12)), 131072, 1},
    };
    for (const Case& c : cases) {
        const auto size = declared_image_size(c.bytes);
        ASSERT_TRUE(size) << c.name;
        EXPECT_EQ(size->width, c.width) << c.name;
        EXPECT_EQ(size->height, c.height) << c.name;
    }
}

// The codec reserves as much memory as a BMP's info header says it is long,
// and room up to where its rows begin: a 170-byte file asked for 2 GiB.
TEST(ImplausibleHeader, RefusesBmpInfoHeadersOfUnknownSize) {
    auto bmp = [](std::uint32_t info_size) {
        std::string b = "BM" + std::string(56, '\0');
        for (int i = 0; i < 4; ++i) b[14 + i] = static_cast<char>((info_size >> (8 * i)) & 0xFF);
        b[10] = 54;  // the rows begin after both headers
        return b;
    };
    for (std::uint32_t size : {12u, 40u, 108u, 124u}) EXPECT_FALSE(header_is_implausible(bmp(size))) << size;
    for (std::uint32_t size : {0u, 41u, 0x80000200u}) EXPECT_TRUE(header_is_implausible(bmp(size))) << size;
    EXPECT_FALSE(header_is_implausible("\x89PNG\r\n\x1a\n"));
    std::string rows_far_away = bmp(40);
    rows_far_away[13] = '\x80';
    EXPECT_TRUE(header_is_implausible(rows_far_away));
    std::string huge_palette = bmp(40);
    huge_palette[49] = '\x10';
    EXPECT_TRUE(header_is_implausible(huge_palette));

    Status status;
    EXPECT_FALSE(Image::decode_memory(bmp(0x80000200u), &status));
    EXPECT_EQ(status.message, "damaged picture header");
}
