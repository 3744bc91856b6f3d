// Tells the observer set by set_decode_observer of a decode starting.
#pragma once

namespace platform::gfx::detail {

void notify_decode_observer();

}  // namespace platform::gfx::detail
