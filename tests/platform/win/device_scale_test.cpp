// A screen with a device scale of 2: the windows draw in logical pixels,
// their images hold twice as many device pixels each way, children land on
// their device pixels, and the scale ends with the backend.
#include <gtest/gtest.h>

#include "platform/gfx/canvas.h"
#include "platform/gfx/surface.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/messages.h"
#include "platform/win/window_system.h"

namespace {

namespace win = platform::win;
namespace gfx = platform::gfx;

constexpr gfx::Color kRed = 0x0000FF;

win::Result line_procedure(win::Window window, win::MessageId id, win::Param first, win::Param second) {
    if (id == win::msg::paint) {
        auto* canvas = win::param_pointer<gfx::Canvas>(first);
        canvas->fill_rect(gfx::RectF(0, 0, 100, 60), kRed);
        canvas->draw_line({5, 0}, {5, 59}, gfx::black);
        return 0;
    }
    return win::default_procedure(window, id, first, second);
}

gfx::Color device_pixel(const gfx::Surface& s, int x, int y) {
    const gfx::Surface::Rows rows = s.rows();
    const std::uint32_t p = rows.data[static_cast<std::size_t>(y) * rows.stride_pixels + x];
    return gfx::make_color((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

TEST(DeviceScaleWindows, AreComposedInDevicePixels) {
    win::headless::install({800, 600}, 2);
    EXPECT_EQ(gfx::Surface::default_scale(), 2);
    win::register_class("plain", win::default_procedure, win::ClassOptions{gfx::white});
    win::register_class("line", line_procedure);
    const win::Window top = win::create_window("plain", "", win::Style::visible, {0, 0, 200, 150});
    win::create_window("line", "", win::Style::child | win::Style::visible, {20, 20, 120, 80}, top);
    const gfx::Surface image = win::window_image(top);
    EXPECT_EQ(image.width(), 200);
    EXPECT_EQ(image.scale(), 2);
    EXPECT_EQ(image.rows().width, 400);
    EXPECT_EQ(image.rows().height, 300);
    EXPECT_EQ(device_pixel(image, 39, 40), gfx::white);
    EXPECT_EQ(device_pixel(image, 40, 40), kRed);
    // The line at the child's x 5 covers device columns 50 and 51 alone.
    EXPECT_EQ(device_pixel(image, 49, 60), kRed);
    EXPECT_EQ(device_pixel(image, 50, 60), gfx::black);
    EXPECT_EQ(device_pixel(image, 51, 60), gfx::black);
    EXPECT_EQ(device_pixel(image, 52, 60), kRed);
    win::shutdown();
    EXPECT_EQ(gfx::Surface::default_scale(), 1);
}

}  // namespace
