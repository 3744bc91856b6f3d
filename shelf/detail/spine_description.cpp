/*
 * Turns the bytes of a book's description into a SpineInfo. description_lines cuts the content
 * into non-empty pieces, and parse_description takes the first four by position and the rest as
 * keywords. The comparisons ignore ASCII case but step over CP932 double-byte characters whole,
 * since a second byte can look like a letter. No file is opened here.
 */
#include "shelf/detail/spine_description.h"

#include <cctype>

#include "store/text_helpers.h"

namespace shelf::detail::spine {

namespace {

bool is_cp932_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

// ASCII letters compared without case; the second byte of a double-byte
// character is compared exactly.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(prefix[i]);
        // A pair is compared as a unit: 0x83 0x41 and 0x83 0x61 are different characters, though
        // their second bytes are 'A' and 'a'. A prefix ending in a lead byte never matches. text[i
        // + 1] is in range because text is at least as long as prefix.
        if (is_cp932_lead(a)) {
            if (a != b || i + 1 >= prefix.size() || text[i + 1] != prefix[i + 1]) return false;
            ++i;
            continue;
        }
        if (std::tolower(a) != std::tolower(b)) return false;
    }
    return true;
}

bool equals_nocase(std::string_view a, std::string_view b) { return a.size() == b.size() && starts_with_nocase(a, b); }

namespace {

std::string trimmed(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

// The non-empty lines of "spine.txt" as read in pieces: the first four at
// most 499 bytes each, the later ones at most 511; a longer line is taken as
// several, and each piece ends at its first CR or LF.
std::vector<std::string> description_lines(std::string_view content) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < content.size()) {
        // Only kept lines count, so blank ones do not use up the first four. A first line of 600
        // bytes becomes two lines, of 499 and 101 bytes, and the second is then read as the
        // height.
        const size_t limit = lines.size() < 4 ? 499 : 511;
        size_t end = pos;
        while (end < content.size() && end - pos < limit) {
            // The LF belongs to the piece and counts towards the limit. After exactly 499 bytes of
            // text it forms a piece of its own, which is cut to nothing and dropped.
            if (content[end++] == '\n') break;
        }
        std::string_view piece = content.substr(pos, end - pos);
        pos = end;
        // Cutting at the first CR also handles CRLF; anything between a lone CR and the next LF is
        // lost.
        const size_t cut = piece.find_first_of("\r\n");
        if (cut != std::string_view::npos) piece = piece.substr(0, cut);
        if (!piece.empty()) lines.emplace_back(piece);
    }
    return lines;
}

bool is_known_keyword_line(std::string_view line) {
    // These tests mirror the keyword branches of parse_description; a new keyword has to be added
    // in both.
    return equals_nocase(line, "lock") || equals_nocase(line, "notitle") || starts_with_nocase(line, "yuusen=") ||
           starts_with_nocase(line, "teikei");
}

namespace {

void read_standard_size(std::string_view line, SpineInfo& spine) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return;
    std::vector<std::string> fields;
    std::string_view rest = line.substr(eq + 1);
    while (true) {
        const size_t comma = rest.find(',');
        // Empty fields are kept so that later ones hold their positions. Without a comma,
        // substr(0, npos) takes all that remains.
        fields.push_back(trimmed(rest.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    // Fields missing at the end read as empty text.
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    spine.teikei_name = field(0);
    spine.teikei_number = store::text_to_int(field(1));
    spine.teikei_real = store::text_to_real(field(2));
    // Fields 3 and 4 count only for "Free", in any ASCII case: "teikei=Free,3,1.5,20,30" stores 20
    // and 30 in teikei_free.
    spine.teikei_has_free = equals_nocase(spine.teikei_name, "Free") ? 1 : 0;
    if (spine.teikei_has_free) {
        spine.teikei_free[0] = store::text_to_real(field(3));
        spine.teikei_free[1] = store::text_to_real(field(4));
    }
}

}  // namespace

SpineInfo parse_description(const std::vector<std::string>& lines) {
    SpineInfo spine;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // continue goes on to the next line, so the first four are never tested as keywords.
        switch (i) {
        case 0: spine.width = store::text_to_real(line); continue;
        case 1: spine.height = store::text_to_real(line); continue;
        case 2: spine.depth = store::text_to_real(line); continue;
        case 3: spine.title = line; continue;
        default: break;
        }
        // "lock" and "notitle" must be the whole line, as lines are not trimmed. "yuusen=" is 7
        // bytes, hence substr(7); if it is repeated, the last one wins.
        if (equals_nocase(line, "lock"))
            spine.lock = 1;
        else if (equals_nocase(line, "notitle"))
            spine.notitle = 1;
        else if (starts_with_nocase(line, "yuusen="))
            spine.cover = line.substr(7);
        else if (starts_with_nocase(line, "teikei"))
            read_standard_size(line, spine);
    }
    return spine;
}

}  // namespace shelf::detail::spine
