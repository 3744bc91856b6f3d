/*
 * Walks UTF-8 text a character at a time, adding up what each costs in CP932, and cuts before the
 * first that would pass the limit.
 */
#include "platform/win/gtk/cp932_limit.h"

#include "platform/text/codec.h"

namespace platform::win::gtk {

namespace {

// Bytes of the UTF-8 character starting at `at` (1 for a stray byte).
std::size_t character_length(std::string_view utf8, std::size_t at) {
    auto lead = static_cast<unsigned char>(utf8[at]);
    std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::size_t end = at + 1;
    while (end < utf8.size() && end < at + length && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    // A character cut short by the text's end or another lead byte counts only the bytes it has.
    return end - at;
}

}  // namespace

std::string_view utf8_prefix_within(std::string_view utf8, std::size_t cp932_bytes) {
    std::size_t used = 0;
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t length = character_length(utf8, at);
        std::size_t cost = text::to_cp932(utf8.substr(at, length)).size();
        // With a limit of 3, two double-byte characters keep only the first: 2 + 2 is over.
        if (used + cost > cp932_bytes) break;
        used += cost;
        at += length;
    }
    return utf8.substr(0, at);
}

}  // namespace platform::win::gtk
