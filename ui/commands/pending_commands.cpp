// The one place for menu rows whose work is not built yet. Such a row says
// so in a box instead of doing nothing; a number leaves this list when its
// handler joins the command table.
#include <algorithm>
#include <array>
#include <iterator>

#include "platform/text/codec.h"
#include "shelf/shelf_window.h"
#include "ui/commands/command_handlers.h"
#include "ui/hold_wind.h"

namespace ui::commands {

namespace {

// None at present: every menu row has its handler.
constexpr std::array<int, 0> kPending{};

}  // namespace

std::span<const int> pending_commands() { return kPending; }

bool is_pending(int id) { return std::find(kPending.begin(), kPending.end(), id) != kPending.end(); }

After not_built_yet(CHoldWind& wind, const CommandCall&) {
    shelf::MessageBoxRequest note;
    note.title = platform::text::to_cp932("準備中");
    note.text = platform::text::to_cp932("この機能はまだありません。");
    wind.message_box(note);
    return After::draw_shelf;
}

}  // namespace ui::commands
