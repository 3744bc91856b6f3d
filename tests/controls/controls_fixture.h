// A headless window system with one owner frame that writes down every
// program message the controls send it, and a program folder whose face
// folder holds the pictures a test paints.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/skin_ref.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/window_system.h"
#include "tests/support/temp_folder.h"

namespace controls_testing {

namespace win = platform::win;
namespace gfx = platform::gfx;

struct Sent {
    win::MessageId id = 0;
    win::Param first = 0;
    std::optional<int> kind;  // with a value report
    std::string text;         // with a value report
};

class ControlsTest : public ::testing::Test {
protected:
    // The owner frame's client area on the screen.
    static constexpr win::Rect kFrameRect{100, 100, 740, 640};

    void SetUp() override;
    void TearDown() override;

    win::headless::Script& script() { return m_backend->script(); }
    win::headless::HeadlessBackend& backend() { return *m_backend; }
    win::Window owner() const { return m_owner; }
    const std::vector<Sent>& sent() const { return m_sent; }
    controls::SkinRef skin() const { return {m_folder.path(), 2}; }

    // Writes a face folder picture "<base>.png" (the name without "BMP_")
    // of the size, each pixel coloured by the function.
    void write_picture(const std::string& base, int width, int height,
                       const std::function<gfx::Color(int x, int y)>& colour) const;
    // Serves the scripted input in the main loop until it runs out.
    void run_script();
    // The owner frame as shown, pixel at a client point.
    gfx::Color owner_pixel(int x, int y) const;

    // Called while the owner handles a message (before it is written down).
    std::function<void(const Sent&)> on_sent;

private:
    static win::Result owner_procedure(win::Window window, win::MessageId id, win::Param first, win::Param second);

    win::headless::HeadlessBackend* m_backend = nullptr;
    win::Window m_owner = win::Window::none;
    std::vector<Sent> m_sent;
    testing_support::TempFolder m_folder;
};

}  // namespace controls_testing
