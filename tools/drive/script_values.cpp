/*
 * Turns the words of a script line into typed values, with an empty optional or false for a word
 * that does not fit, so the caller decides how to report it. Numbers inside key names, colours and
 * times go through the same strict integer parser. The modifier functions change a set owned by
 * the caller and leave it alone when the word is unknown.
 */
#include "tools/drive/script_values.h"

#include <array>
#include <charconv>

namespace drive {

namespace win = platform::win;

namespace {

struct NamedKey {
    std::string_view name;
    win::Key key;
};

constexpr std::array kNamedKeys{
    NamedKey{"Return", win::Key::enter},   NamedKey{"Escape", win::Key::escape},
    NamedKey{"Tab", win::Key::tab},        NamedKey{"BackSpace", win::Key::back_space},
    NamedKey{"Delete", win::Key::del},     NamedKey{"Left", win::Key::left},
    NamedKey{"Right", win::Key::right},    NamedKey{"Up", win::Key::up},
    NamedKey{"Down", win::Key::down},      NamedKey{"Home", win::Key::home},
    NamedKey{"End", win::Key::end},        NamedKey{"Prior", win::Key::page_up},
    NamedKey{"Next", win::Key::page_down}, NamedKey{"space", win::Key::space},
    NamedKey{"Menu", win::Key::menu},      NamedKey{"plus", win::Key::plus},
    NamedKey{"minus", win::Key::minus},
};

// Returns a pointer into the caller's modifiers, so adding and removing share one list of names;
// null means the name is unknown.
bool* modifier_flag(std::string_view name, win::Modifiers& modifiers) {
    if (name == "ctrl") return &modifiers.control;
    if (name == "shift") return &modifiers.shift;
    if (name == "alt") return &modifiers.alt;
    return nullptr;
}

}  // namespace

// The whole text must be a decimal number that fits an int: "12a", " 12", "+12" and the empty text
// give nothing, while "-12" is accepted.
std::optional<int> parse_int(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// The table is searched first and is case-sensitive. Single letters are folded to upper case, so
// "a" and "A" give the same key and shift has to be given separately.
std::optional<win::Key> key_from_name(std::string_view name) {
    for (const NamedKey& k : kNamedKeys)
        if (k.name == name) return k.key;
    if (name.size() == 1) {
        const char c = name.front();
        if (c >= 'a' && c <= 'z') return win::letter_key(static_cast<char>(c - 'a' + 'A'));
        if (c >= 'A' && c <= 'Z') return win::letter_key(c);
        if (c >= '0' && c <= '9') return win::digit_key(c - '0');
    }
    // The length test keeps a lone "F" as the letter key; "F10" parses the "10", and "F0" or "F13"
    // fall through to nothing.
    if (name.size() >= 2 && name.front() == 'F') {
        const std::optional<int> n = parse_int(name.substr(1));
        if (n && *n >= 1 && *n <= 12) return win::function_key(*n);
    }
    return std::nullopt;
}

bool add_modifier(std::string_view name, win::Modifiers& modifiers) {
    bool* flag = modifier_flag(name, modifiers);
    if (flag) *flag = true;
    return flag != nullptr;
}

bool remove_modifier(std::string_view name, win::Modifiers& modifiers) {
    bool* flag = modifier_flag(name, modifiers);
    if (flag) *flag = false;
    return flag != nullptr;
}

std::optional<win::Color> colour_from_rgb(std::string_view r, std::string_view g, std::string_view b) {
    const std::optional<int> parts[3] = {parse_int(r), parse_int(g), parse_int(b)};
    win::Color colour = 0;
    for (int i = 0; i < 3; ++i) {
        if (!parts[i] || *parts[i] < 0 || *parts[i] > 255) return std::nullopt;
        // Red goes into the lowest byte, then green, then blue: 255, 128, 0 gives 0x0080FF.
        colour |= static_cast<win::Color>(*parts[i]) << (8 * i);
    }
    return colour;
}

std::optional<platform::sys::SystemTime> parse_local_time(std::string_view text) {
    // The length is tested first, which keeps the fixed positions read after it inside the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    auto field = [&](std::size_t at, std::size_t length) { return parse_int(text.substr(at, length)); };
    const std::optional<int> year = field(0, 4), month = field(5, 2), day = field(8, 2), hour = field(11, 2),
                             minute = field(14, 2), second = field(17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    platform::sys::SystemTime t;
    t.year = *year;
    t.month = *month;
    t.day = *day;
    t.hour = *hour;
    t.minute = *minute;
    t.second = *second;
    // The round trip carries fields out of range over, so a changed value
    // means a date or time that does not exist; it also fills the weekday.
    platform::sys::SystemTime normal = platform::sys::file_time_to_local(platform::sys::local_to_file_time(t));
    normal.milliseconds = 0;
    // The weekday is copied before the comparison because the text carries none, leaving only date
    // and time to decide. For example, 2023-02-30 comes back as 2 March and is refused.
    t.day_of_week = normal.day_of_week;
    if (!(normal == t)) return std::nullopt;
    return t;
}

}  // namespace drive
