/*
 * Scans, trims and splits CP932 byte texts, and turns numbers into text and back independently of
 * the process locale. The scans rest on char_class: char_step takes its width from it, and the
 * searches move by that step until they match or the text ends. split_token joins find_separator
 * and trim_text to take one piece off the front of a text. Both number readers share one helper
 * for blanks and sign, and number_text reads its own exponent back through text_to_integer. No
 * state is kept between calls.
 */
#include "store/text_helpers.h"

#include "platform/sys/uuid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <tuple>

namespace store {

namespace {

bool is_lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// Second bytes overlap ASCII from 0x40 up, so 0x5C may be a backslash or half a character. Nothing
// below 0x40 qualifies, which is why quotes, blanks and line ends can be compared byte by byte.
bool is_trail_byte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }
bool is_trimmed_front(char c) { return c == '\t' || c == ' ' || c == '"'; }
bool is_trimmed_back(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '"'; }
char fold_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// The index should be a character's first byte: the single-byte ranges are tested before the byte
// in front is looked at, so for 0x83 0x5C index 0 gives 2 but index 1 gives 1. Class 5 is reached
// only by second bytes outside those ranges.
int char_class(std::string_view text, std::size_t index) {
    if (index >= text.size()) return 0;
    const auto b = static_cast<unsigned char>(text[index]);
    if (b == 0) return 0;
    if ((b >= 0x20 && b <= 0x7E) || (b >= 0xA0 && b <= 0xDF)) return 1;
    if (is_lead_byte(b) && index + 1 < text.size() && is_trail_byte(static_cast<unsigned char>(text[index + 1])))
        return 2;
    if (b <= 0x1F) return 3;
    if (index > 0 && is_lead_byte(static_cast<unsigned char>(text[index - 1])) && is_trail_byte(b)) return 5;
    return 4;
}

// A zero byte, a lone first byte and an index past the end also step by 1, so a loop that adds
// this result cannot stand still.
std::size_t char_step(std::string_view text, std::size_t index) { return char_class(text, index) == 2 ? 2 : 1; }

// Bytes can be taken off the back singly because no trimmed byte is 0x40 or above, so none is half
// of a character. A text of nothing but trimmed bytes gives an empty view still pointing into
// text, which trim_text needs for its offset.
std::string_view trim_view(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && is_trimmed_front(text[begin])) ++begin;
    std::size_t end = text.size();
    while (end > begin && is_trimmed_back(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

void trim_text(std::string& text) {
    const std::string_view kept = trim_view(text);
    const auto begin = static_cast<std::size_t>(kept.data() - text.data());
    // The tail goes first: the offset was measured on the untouched text, and erasing the front
    // would shift the place to cut.
    text.erase(begin + kept.size());
    text.erase(0, begin);
}

// An opening quote is passed without comparison and hides what follows up to its partner; left
// open, it hides the rest of the text. In "a,b",c the comma at 2 is passed and the one at 5
// returned. A zero byte ends the scan.
std::size_t find_separator(std::string_view text, std::string_view separator) {
    if (separator.empty()) return std::string_view::npos;
    bool in_quotes = false;
    std::size_t p = 0;
    while (p < text.size() && text[p] != '\0') {
        const char c = text[p];
        if (!in_quotes && c == '"') {
            in_quotes = true;
            ++p;
            continue;
        }
        if (in_quotes) {
            if (c != '"') {
                ++p;
                continue;
            }
            in_quotes = false;  // the closing quote is itself compared below
        }
        if (text.substr(p).starts_with(separator)) return p;
        p += char_step(text, p);
    }
    return std::string_view::npos;
}

// text and token must be two different strings, since token is cleared before text is read. The
// last piece comes back with 0, so a loop must still use the token then: a,b gives 1 with a, then
// 0 with b.
int split_token(std::string& text, std::string& token, std::string_view first, std::string_view second,
                std::string_view third) {
    token.clear();
    if (text.empty()) return 0;
    // Priority goes by argument, not by position: with "," first and ";" second, a;b,c splits into
    // a;b and c.
    for (const std::string_view separator : {first, second, third}) {
        const std::size_t p = find_separator(text, separator);
        if (p == std::string_view::npos) continue;
        token.assign(text, 0, p);
        text.erase(0, p + separator.size());
        trim_text(token);
        return 1;
    }
    token.swap(text);
    text.clear();
    trim_text(token);
    return 0;
}

int find_text(std::string_view text, int start, std::string_view pattern) {
    if (text.empty() || pattern.empty() || start < 0 || static_cast<std::size_t>(start) >= text.size()) return -1;
    // Walking from 0 instead of jumping to start keeps to character boundaries: a start of 1
    // inside a leading double-byte character moves on to 2.
    std::size_t p = 0;
    while (p < static_cast<std::size_t>(start)) p += char_step(text, p);
    for (; p < text.size(); p += char_step(text, p))
        if (text.substr(p).starts_with(pattern)) return static_cast<int>(p);
    return -1;
}

int find_text_nocase(std::string_view text, std::string_view pattern) {
    if (text.empty() || pattern.empty()) return -1;
    for (std::size_t p = 0; p + pattern.size() <= text.size(); p += char_step(text, p)) {
        std::size_t i = 0;
        while (i < pattern.size() && fold_ascii(text[p + i]) == fold_ascii(pattern[i])) ++i;
        if (i == pattern.size()) return static_cast<int>(p);
    }
    return -1;
}

void cut_at_line_end(std::string& text) {
    const std::size_t limit = std::min<std::size_t>(text.size(), 64000);
    for (std::size_t p = 0; p < limit; p += char_step(text, p)) {
        if (text[p] == '\r' || text[p] == '\n') {
            text.erase(p);
            return;
        }
    }
}

namespace {

// "%lf" without the locale's decimal point.
std::string six_decimals(double x) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

std::size_t skip_blanks_and_sign(std::string_view text, bool& negative) {
    std::size_t p = 0;
    while (p < text.size() && (text[p] == ' ' || (text[p] >= '\t' && text[p] <= '\r'))) ++p;
    negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    return p;
}

}  // namespace

double text_to_real(std::string_view text) {
    bool negative = false;
    const std::size_t p = skip_blanks_and_sign(text, negative);
    // from_chars reads a minus of its own, so without this test "--5" would come out as 5.
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) return 0;  // a second sign
    double value = 0;
    const auto result = std::from_chars(text.data() + p, text.data() + text.size(), value);
    // from_chars leaves value untouched here, so the side is judged from the text: "1e-400" holds
    // "e-" and becomes 0, while "1e400" becomes infinity. A first non-zero digit behind the point
    // also means underflow.
    if (result.ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero (as strtod does).
        const std::string_view number = text.substr(p);
        const std::size_t first_digit = number.find_first_of("123456789");
        const bool tiny = number.find("e-") != std::string_view::npos || number.find("E-") != std::string_view::npos ||
                          (first_digit != std::string_view::npos && number.find('.') < first_digit);
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (result.ec != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

long long text_to_integer(std::string_view text) {
    bool negative = false;
    std::size_t p = skip_blanks_and_sign(text, negative);
    unsigned long long magnitude = 0;
    bool overflow = false;
    constexpr unsigned long long kLimit = 9223372036854775808ull;  // |LLONG_MIN|
    for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) {
        if (overflow) continue;
        magnitude = magnitude * 10 + static_cast<unsigned>(text[p] - '0');
        // Looks ahead for one more digit. From 922337203685477580 a further digit still fits the
        // unsigned type and is held to the range below; from anything larger it sets overflow, and
        // the remaining digits are just passed over.
        if (magnitude > kLimit / 10 && p + 1 < text.size() && text[p + 1] >= '0' && text[p + 1] <= '9') {
            overflow = true;
            magnitude = kLimit;
        }
    }
    // The magnitude of LLONG_MIN has no positive long long, so the minimum is returned directly
    // instead of being negated.
    if (negative)
        return magnitude >= kLimit ? std::numeric_limits<long long>::min() : -static_cast<long long>(magnitude);
    if (overflow || magnitude >= kLimit) return std::numeric_limits<long long>::max();
    return static_cast<long long>(magnitude);
}

int text_to_int(std::string_view text) {
    return static_cast<int>(
        std::clamp<long long>(text_to_integer(text), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string fixed_text(double x, int decimals, int width) {
    std::string text;
    if (std::isnan(x)) {
        text = std::signbit(x) ? "-nan" : "nan";
    } else if (std::isinf(x)) {
        text = x < 0 ? "-inf" : "inf";
    } else {
        // 1e308 in fixed form has 309 digits before the point.
        char buffer[400];
        // Sixty decimals at most keep the longest result at 371 characters: a sign, 309 digits,
        // the point and 60 more.
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, std::clamp(decimals, 0, 60));
        text.assign(buffer, result.ptr);
    }
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// The ends are tested before the cast because casting a real outside int's range is undefined.
int real_to_int(double x, int fallback) {
    if (std::isnan(x)) return fallback;
    if (x >= 2147483647.0) return std::numeric_limits<int>::max();
    if (x <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

long long real_to_integer(double x, long long fallback) {
    if (std::isnan(x)) return fallback;
    // 2^63 is the first real beyond long long; every real below it converts.
    if (x >= 9223372036854775808.0) return std::numeric_limits<long long>::max();
    if (x <= -9223372036854775808.0) return std::numeric_limits<long long>::min();
    return static_cast<long long>(x);
}

std::string number_text(double x) {
    // A whole number of at most 15 digits prints as itself in the form
    // below; most stored numbers are such.
    if (x > -1e15 && x < 1e15 && x == std::trunc(x)) {
        char whole[24];
        const auto end = std::to_chars(whole, whole + sizeof whole, static_cast<long long>(x)).ptr;
        return std::string(whole, end);
    }
    const bool extreme = x <= -1e100 || x >= 1e100 || (x != 0 && x >= -1e-100 && x <= 1e-100);
    if (extreme || !std::isfinite(x)) return six_decimals(x);
    // 15 significant digits and the decimal exponent: "d.dddddddddddddde+XX".
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific, 14).ptr;
    const std::string_view form(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = form.find('e');
    std::string digits;
    digits.reserve(15);
    for (const char c : form.substr(0, e))
        if (c != '.') digits += c;
    // The place of the point among the digits: 123.45 has exponent +02, so point is 3; 0.05 has
    // -02, so point is -1.
    const int point = static_cast<int>(text_to_integer(form.substr(e + 1))) + 1;

    // A blank holds the sign's place, so a size of 1 in the loop means that no digit has been
    // written yet.
    std::string out(1, x < 0 ? '-' : ' ');
    bool wrote_point = false;
    // Places outside the 15 digits are filled with 0. For 0.05 the loop starts at -1 and writes
    // "0.", a 0 and then the digits from 5 on; for 1.5e20 point is 21, so 21 places are written
    // and no point.
    for (int i = std::min(point, 0); i < std::max(point, 15); ++i) {
        if (i == point) {
            if (out.size() == 1) out += '0';
            out += '.';
            wrote_point = true;
        }
        out += (i >= 0 && i < 15) ? digits[static_cast<std::size_t>(i)] : '0';
    }
    // Zeros are dropped behind a point alone; in 150000000000000000000 they belong to the value.
    // 2.9999999999999996 rounds to 3.00000000000000 and loses its point too.
    if (wrote_point) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    if (out.front() == ' ') out.erase(0, 1);
    return out;
}

std::string text_range(std::string_view text, int start, int count) {
    if (start < 0 || static_cast<std::size_t>(start) >= text.size() || count == 0) return {};
    const std::string_view rest = text.substr(static_cast<std::size_t>(start));
    if (count < 0) return std::string(rest);
    return std::string(rest.substr(0, static_cast<std::size_t>(count)));
}

std::string tail_text(std::string_view text, int start) { return text_range(text, start, -1); }

int new_guid(std::string& out) {
    out = platform::sys::new_uuid_text();
    // A shorter text is taken as failure; a longer one is cut to 36 below.
    if (out.size() < 36) {
        out.clear();
        return 0;
    }
    out.resize(36);
    return 1;
}

int compare_times(const SystemTime& first, const SystemTime& second) {
    // Tuples compare from the year down, and the first difference decides.
    const auto a = std::tie(first.year, first.month, first.day, first.hour, first.minute, first.second);
    const auto b = std::tie(second.year, second.month, second.day, second.hour, second.minute, second.second);
    if (a > b) return 1;
    if (a < b) return -1;
    return 0;
}

int point_in_rect(int x, int y, const RealRect& rect, bool on) {
    if (!on) return 0;
    return x >= rect.left && x <= rect.left + rect.width && y >= rect.top && y <= rect.top + rect.height ? 1 : 0;
}

}  // namespace store
