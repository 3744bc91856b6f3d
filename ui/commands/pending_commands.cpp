// The one place for menu rows whose work is not built yet. Such a row says
// so in a box instead of doing nothing; a number leaves this list when its
// handler joins the command table.
#include <algorithm>
#include <iterator>

#include "platform/text/codec.h"
#include "shelf/shelf_window.h"
#include "ui/commands/command_handlers.h"
#include "ui/hold_wind.h"

namespace ui::commands {

namespace {

constexpr int kPending[] = {
    10004, 10005, 10006, 10049, 10050, 10051, 10058, 10059, 10060, 10061, 10062, 10063,
    10064, 10065, 10066, 10069, 10081, 10082, 10083, 10084, 10085, 10117, 10118, 10129,
};

}  // namespace

std::span<const int> pending_commands() { return kPending; }

bool is_pending(int id) { return std::find(std::begin(kPending), std::end(kPending), id) != std::end(kPending); }

After not_built_yet(CHoldWind& wind, const CommandCall&) {
    shelf::MessageBoxRequest note;
    note.title = platform::text::to_cp932("準備中");
    note.text = platform::text::to_cp932("この機能はまだありません。");
    wind.message_box(note);
    return After::draw_shelf;
}

}  // namespace ui::commands
