#include "platform/gfx/image_header.h"

#include <gtest/gtest.h>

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
    EXPECT_FALSE(declared_image_size("GIF8"));            // too short to tell
    EXPECT_FALSE(declared_image_size("\xFF\xD8\xFF"));    // JPEG without a frame header
    EXPECT_FALSE(declared_image_size("II*\0 tiff"));      // not read here
}
