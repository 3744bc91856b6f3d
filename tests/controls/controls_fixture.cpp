/*
 * Runs a headless window system for each test and records what controls send to their owner. SetUp
 * installs the backend, points g_current at the test and then creates the owner, whose static
 * procedure reaches the test through that pointer; messages below the application range, or
 * arriving with no current test, take the default route. run_script serves queued input, after
 * which tests read the recorded messages or a pixel of the owner.
 */
#include "tests/controls/controls_fixture.h"

#include "controls/command_ids.h"
#include "controls/value_report.h"
#include "platform/gfx/image_encoder.h"
#include "platform/gfx/surface.h"
#include "render/image_sources.h"

namespace controls_testing {

namespace {
ControlsTest* g_current = nullptr;
}

win::Result ControlsTest::owner_procedure(win::Window window, win::MessageId id, win::Param first, win::Param second) {
    if (id < win::msg::application_first || !g_current) return win::default_procedure(window, id, first, second);
    Sent s{id, first, std::nullopt, {}};
    if (first == controls::kCommandValueReport && second != 0) {
        // The second parameter is read as a pointer just for a value report that carries one; its
        // text ends up in a string that Sent owns.
        const auto* report = win::param_pointer<const controls::ValueReport>(second);
        s.kind = report->kind;
        s.text = report->text;
    }
    if (g_current->on_sent) g_current->on_sent(s);
    g_current->m_sent.push_back(s);
    return 0;
}

void ControlsTest::SetUp() {
    m_backend = &win::headless::install({1920, 1080});
    g_current = this;
    win::register_class("controls test owner", owner_procedure);
    m_owner = win::create_window("controls test owner", "owner", win::Style::visible, kFrameRect);
}

void ControlsTest::TearDown() {
    // Shutdown comes first, so messages sent during it still find the test.
    win::shutdown();
    g_current = nullptr;
}

void ControlsTest::write_picture(const std::string& base, int width, int height,
                                 const std::function<gfx::Color(int x, int y)>& colour) const {
    gfx::Surface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.set_pixel(x, y, colour(x, y));
    m_folder.mkdir("quirelta4817/face");
    const auto status =
        gfx::write_image_file(picture, render::face_folder(m_folder.path()) + base + ".png", gfx::ImageFormat::png);
    ASSERT_TRUE(status.ok) << base << ": " << status.message;
}

void ControlsTest::run_script() { win::run_loop(); }

gfx::Color ControlsTest::owner_pixel(int x, int y) const { return win::window_image(m_owner).pixel(x, y); }

}  // namespace controls_testing
