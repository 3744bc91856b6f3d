// The values a script line carries: numbers, key names, modifier names,
// colours and local times.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/clock.h"
#include "platform/win/types.h"

namespace drive {

std::optional<int> parse_int(std::string_view text);
// "Return", "Escape", "Tab", "BackSpace", "Delete", "Left", "Right", "Up",
// "Down", "Home", "End", "Prior", "Next", "space", "F1".."F12", one letter
// or one digit.
std::optional<platform::win::Key> key_from_name(std::string_view name);
// Adds the modifier named "ctrl", "shift" or "alt"; false for another word.
bool add_modifier(std::string_view name, platform::win::Modifiers& modifiers);
// Takes the modifier away; false for a word that names none.
bool remove_modifier(std::string_view name, platform::win::Modifiers& modifiers);
// Three numbers 0..255 as the program's colour 0x00BBGGRR.
std::optional<platform::win::Color> colour_from_rgb(std::string_view r, std::string_view g, std::string_view b);
// "YYYY-MM-DDTHH:MM:SS", a real date and time.
std::optional<platform::sys::SystemTime> parse_local_time(std::string_view text);

}  // namespace drive
