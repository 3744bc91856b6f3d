// A headless window system for one test, with a class that writes down the
// messages it receives and lets a test handle any of them.
#pragma once

#include "platform/win/headless/headless_backend.h"
#include "platform/win/window_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace win_testing {

using namespace platform::win;
namespace gfx = platform::gfx;

struct Received {
    Window window;
    MessageId id;
    Param first;
    Param second;
};

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { shutdown(); }

    headless::Script& script() { return m_backend->script(); }
    headless::HeadlessBackend& backend() { return *m_backend; }

    // Windows of the recording class "probe" (and "probe_presses", which
    // does not want double clicks).
    Window frame(Rect rect = {100, 100, 300, 250});
    Window child(Window parent, Rect rect, std::string_view text = {});

    // Messages of one kind in arrival order (all when id is 0).
    std::vector<Received> received(MessageId id = 0) const;
    std::vector<Window> receivers(MessageId id) const;

    // The recording procedure, for classes a test registers itself.
    static Result probe(Window w, MessageId id, Param a, Param b);

    // Runs instead of the recording default for (window, id).
    void handle(Window window, MessageId id, std::function<Result(Param, Param)> handler);

    std::vector<Received> m_received;
    std::map<std::pair<Window, MessageId>, std::function<Result(Param, Param)>> m_handlers;
    headless::HeadlessBackend* m_backend = nullptr;
};

}  // namespace win_testing
