/*
 * Sets up a headless window system for a test and registers window classes whose procedure writes
 * down the messages it gets. After recording, the procedure runs the handler stored for that
 * window and message, or else the default procedure. Being static, it reaches the fixture through
 * a file-wide pointer, so SetUp has to run before a probe window is created. The query functions
 * filter the same record, which grows until a test clears it.
 */
#include "headless_fixture.h"

namespace win_testing {

namespace {
HeadlessTest* current = nullptr;

}  // namespace

Result HeadlessTest::probe(Window w, MessageId id, Param a, Param b) {
    // Paint and erase are left out, so repainting does not disturb the counts. Recording comes
    // before the handler, so messages a handler sends are listed after the one that caused them.
    if (id != msg::paint && id != msg::erase) current->m_received.push_back({w, id, a, b});
    auto it = current->m_handlers.find({w, id});
    if (it != current->m_handlers.end()) return it->second(a, b);
    return default_procedure(w, id, a, b);
}

void HeadlessTest::SetUp() {
    m_backend = &headless::install({800, 600});
    current = this;
    register_class("probe", probe);
    register_class("probe_presses", probe, ClassOptions{0xFFFFFF, Cursor::arrow, DoubleClicks::as_presses});
}

Window HeadlessTest::frame(Rect rect) { return create_window("probe", "frame", Style::visible, rect); }

Window HeadlessTest::child(Window parent, Rect rect, std::string_view text) {
    return create_window("probe", text, Style::child | Style::visible, rect, parent);
}

std::vector<Received> HeadlessTest::received(MessageId id) const {
    std::vector<Received> out;
    for (const Received& r : m_received)
        if (id == 0 || r.id == id) out.push_back(r);
    return out;
}

std::vector<Window> HeadlessTest::receivers(MessageId id) const {
    std::vector<Window> out;
    for (const Received& r : received(id)) out.push_back(r.window);
    return out;
}

void HeadlessTest::handle(Window window, MessageId id, std::function<Result(Param, Param)> handler) {
    m_handlers[{window, id}] = std::move(handler);
}

}  // namespace win_testing
