/*
 * Converts text between UTF-8 and CP932, carrying what CP932 cannot hold as visible ASCII escapes.
 * to_cp932 decodes one UTF-8 character at a time, looks it up in the encode table and writes an
 * escape when there is no entry. to_utf8 and to_display_utf8 share decode_cp932 and differ only in
 * how they treat raw byte escapes. Both directions ask escape_at what counts as an escape, and the
 * exact round trip depends on that agreement. The line break functions work directly on CP932
 * bytes, without the conversion tables.
 */
#include "platform/text/codec.h"

#include "platform/text/cp932_tables.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::text {

namespace {

constexpr std::uint32_t no_char = detail::kCp932NoChar;
constexpr std::uint32_t replacement_char = 0xFFFD;

bool is_lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool is_trail_byte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// The tables written at build time (see cp932_tables.h).
struct Tables {
    // Indexed by the byte itself, without subtracting 0x80.
    const std::uint32_t* single = detail::kCp932Single;  // bytes 0x80..0xFF
    const std::uint16_t* encode = detail::kCp932Encode;  // BMP -> bytes, 0 = none

    std::uint32_t decode_pair(unsigned char lead, unsigned char trail) const {
        // Lead 0x81 with trail 0x40 gives index 0x140. The highest lead, 0xFC, gives at most
        // 0x7CFC, inside the table's 0x8000 entries; a lead below 0x80 would index outside it.
        return detail::kCp932Pairs[(static_cast<unsigned>(lead - 0x80) << 8) | trail];
    }
};

constexpr Tables kTables{};

const Tables& tables() { return kTables; }

// Lower-case digits are refused, so "{U+3c}" is plain text. append_hex writes upper case to match.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An escape starting at text[i]: its length (0 when there is none), and what
// it stands for: a code point, or a raw byte when is_raw.
struct Escape {
    std::size_t length = 0;
    std::uint32_t value = 0;
    bool is_raw = false;
};

Escape escape_at(std::string_view text, std::size_t i) {
    Escape e;
    // The size check covers the reads up to text[i + 3]. A failed check returns length 0, and the
    // caller then treats '{' as an ordinary character.
    if (i + 4 > text.size() || text[i] != '{' || text[i + 2] != '+') return e;
    if (text[i + 1] == 'X') {
        if (i + 6 > text.size() || text[i + 5] != '}') return e;
        int high = hex_value(text[i + 3]), low = hex_value(text[i + 4]);
        if (high < 0 || low < 0) return e;
        return Escape{6, static_cast<std::uint32_t>(high * 16 + low), true};
    }
    if (text[i + 1] != 'U') return e;
    std::uint32_t value = 0;
    std::size_t j = i + 3;
    // Takes at most six digits, so value cannot overflow. With a seventh digit the loop stops on
    // it instead of on '}', and the text is no escape.
    for (; j < text.size() && j < i + 9; ++j) {
        int digit = hex_value(text[j]);
        if (digit < 0) break;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    std::size_t digits = j - (i + 3);
    if (digits == 0 || j >= text.size() || text[j] != '}') return e;
    // Surrogates and values above 0x10FFFF have no valid UTF-8 form, so they are not accepted as
    // escapes.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return e;
    // For "{U+7B}" j stops at i + 5, which gives length 6, both braces included.
    return Escape{j + 1 - i, value, false};
}

void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void append_hex(std::string& out, std::uint32_t value, int min_digits) {
    static constexpr char digits[] = "0123456789ABCDEF";
    char buffer[8];
    int n = 0;
    // Digits are collected lowest first and then written out in reverse. The loop runs at least
    // once, so zero still gives "0"; 0xA with min_digits 2 gives "0A". The buffer holds the eight
    // digits of a 32-bit value, so min_digits must not exceed 8.
    do {
        buffer[n++] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0 || n < min_digits);
    while (n > 0) out += buffer[--n];
}

// A well-formed UTF-8 sequence at text[i]: its length and code point, or length 0.
std::size_t decode_utf8(std::string_view text, std::size_t i, std::uint32_t& cp) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    auto continuation = [&](std::size_t k, unsigned char low = 0x80, unsigned char high = 0xBF) {
        // The bounds check comes first, so a sequence cut off by the end of the text gives length
        // 0 instead of a read past it.
        return k < text.size() && byte(k) >= low && byte(k) <= high;
    };
    unsigned char b = byte(i);
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) {
        if (!continuation(i + 1)) return 0;
        cp = (b & 0x1Fu) << 6 | (byte(i + 1) & 0x3Fu);
        return 2;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        // The narrower second byte rules out overlong forms after 0xE0 and surrogates after 0xED.
        unsigned char low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
        if (!continuation(i + 1, low, high) || !continuation(i + 2)) return 0;
        // For example, 0xE2 0x82 0xAC gives 0x2000 | 0x80 | 0x2C, which is U+20AC.
        cp = (b & 0x0Fu) << 12 | (byte(i + 1) & 0x3Fu) << 6 | (byte(i + 2) & 0x3Fu);
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // The limits rule out overlong forms after 0xF0 and code points above 0x10FFFF after 0xF4.
        unsigned char low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
        if (!continuation(i + 1, low, high) || !continuation(i + 2) || !continuation(i + 3)) return 0;
        cp = (b & 0x07u) << 18 | (byte(i + 1) & 0x3Fu) << 12 | (byte(i + 2) & 0x3Fu) << 6 | (byte(i + 3) & 0x3Fu);
        return 4;
    }
    return 0;
}

// Plain ASCII without '{' is the same text in both encodings.
bool is_plain_ascii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '{') return false;
    }
    return true;
}

// What a "{X+HH}" escape decodes to: the byte itself, which may make the result invalid UTF-8, or
// U+FFFD.
enum class RawBytes { keep, replace };

std::string decode_cp932(std::string_view text, RawBytes raw) {
    if (is_plain_ascii(text)) return std::string(text);
    const Tables& t = tables();
    std::string out;
    // A starting size only: many two-byte characters take three bytes in UTF-8, and the string
    // still grows if more is needed.
    out.reserve(text.size() + text.size() / 2);
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // i always stands at the start of a character here, so a 0x7B that is the second byte of a
        // pair is never taken for a brace.
        if (b == '{') {
            Escape e = escape_at(text, i);
            if (e.length == 0) {
                out += '{';
                ++i;
            } else {
                if (!e.is_raw)
                    append_utf8(out, e.value);
                else if (raw == RawBytes::keep)
                    out += static_cast<char>(e.value);
                else
                    append_utf8(out, replacement_char);
                i += e.length;
            }
        } else if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
        } else if (is_lead_byte(b) && i + 1 < text.size() && is_trail_byte(static_cast<unsigned char>(text[i + 1]))) {
            std::uint32_t cp = t.decode_pair(b, static_cast<unsigned char>(text[i + 1]));
            append_utf8(out, cp == no_char ? replacement_char : cp);
            // A well-formed pair without a character gives one U+FFFD for both bytes.
            i += 2;
        } else {
            // A lead byte without a valid trail byte also comes here. Only one byte is consumed,
            // so the next one is read afresh.
            std::uint32_t cp = t.single[b];
            append_utf8(out, cp == no_char ? replacement_char : cp);
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string to_cp932(std::string_view utf8) {
    if (is_plain_ascii(utf8)) return std::string(utf8);
    const Tables& t = tables();
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        // Escapes are pure ASCII and other ASCII is copied unchanged, so testing the input shows
        // what the decoder would find in the output. A '{' that starts no escape stays as it is.
        if (b < 0x80) {
            // A '{' that the decoder would take for an escape is escaped itself.
            if (b == '{' && escape_at(utf8, i).length != 0)
                out += "{U+7B}";
            else
                out += static_cast<char>(b);
            ++i;
            continue;
        }
        std::uint32_t cp = 0;
        std::size_t length = decode_utf8(utf8, i, cp);
        // Only the first byte is escaped and decoding resumes at the next: a cut-off 0xE3 0x81
        // becomes "{X+E3}{X+81}".
        if (length == 0) {
            out += "{X+";
            append_hex(out, b, 2);
            out += '}';
            ++i;
            continue;
        }
        // The table covers the BMP only, so higher code points must not index it. Zero can mean
        // "no form" because U+0000 was already copied as ASCII.
        std::uint16_t bytes = cp <= 0xFFFF ? t.encode[cp] : 0;
        if (bytes >= 0x100) {
            // The lead byte goes first: 0x82A0 is written as 0x82, 0xA0.
            out += static_cast<char>(bytes >> 8);
            out += static_cast<char>(bytes & 0xFF);
        } else if (bytes != 0) {
            out += static_cast<char>(bytes);
        } else {
            out += "{U+";
            append_hex(out, cp, 1);
            out += '}';
        }
        i += length;
    }
    return out;
}

std::string to_utf8(std::string_view cp932) { return decode_cp932(cp932, RawBytes::keep); }

std::string to_display_utf8(std::string_view cp932) { return decode_cp932(cp932, RawBytes::replace); }

std::string escape_line_breaks(std::string_view cp932) {
    // Neither CR nor LF can be the second byte of a double-byte character.
    if (cp932.find_first_of("\r\n") == std::string_view::npos) return std::string(cp932);
    std::string out;
    out.reserve(cp932.size() + 8);
    for (char c : cp932) {
        if (c == '\n')
            out += "{U+A}";
        else if (c == '\r')
            out += "{U+D}";
        else
            out += c;
    }
    return out;
}

std::string unescape_line_breaks(std::string_view cp932) {
    // Both escapes begin with "{U+", so a text without it has nothing to turn back.
    if (cp932.find("{U+") == std::string_view::npos) return std::string(cp932);
    std::string out;
    out.reserve(cp932.size());
    std::size_t i = 0;
    while (i < cp932.size()) {
        const unsigned char b = static_cast<unsigned char>(cp932[i]);
        // '{' may be the second byte of a double-byte character ("＋" is
        // 0x81 0x7B): step over whole characters.
        if (is_lead_byte(b) && i + 1 < cp932.size() && is_trail_byte(static_cast<unsigned char>(cp932[i + 1]))) {
            out.append(cp932.substr(i, 2));
            i += 2;
            continue;
        }
        const std::string_view rest = cp932.substr(i);
        // Matches only the spelling escape_line_breaks writes. "{U+0A}" and other escapes such as
        // "{U+7B}" are copied through for to_utf8 to decode.
        if (rest.starts_with("{U+A}")) {
            out += '\n';
            i += 5;
        } else if (rest.starts_with("{U+D}")) {
            out += '\r';
            i += 5;
        } else {
            out += static_cast<char>(b);
            ++i;
        }
    }
    return out;
}

}  // namespace platform::text
