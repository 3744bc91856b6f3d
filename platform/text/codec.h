// CP932 (Shift-JIS) <-> UTF-8 at the boundary of the program.
//
// Every text inside the program is a CP932 byte string. Native names, window
// titles, clipboard and drawn text are UTF-8. A character CP932 cannot hold
// (or whose CP932 form would decode to another character, such as U+301C
// WAVE DASH) is carried through CP932 as a visible escape "{U+XXXX}", and a
// native byte that is not valid UTF-8 as "{X+HH}". A "{" that would otherwise
// read as the start of an escape is itself escaped as "{U+7B}", so the
// conversion round-trips every native name exactly.
#pragma once

#include <string>
#include <string_view>

namespace platform::text {

// Native (UTF-8, possibly invalid) -> CP932 with escapes. Never fails.
std::string to_cp932(std::string_view utf8);

// CP932 with escapes -> UTF-8. Escapes are decoded back to what they stand
// for ("{X+HH}" gives the raw byte), so to_utf8(to_cp932(s)) == s for any s.
// Invalid CP932 bytes that are not escapes come out as U+FFFD.
std::string to_utf8(std::string_view cp932);

// Like to_utf8, but the result is always valid UTF-8 (raw "{X+HH}" bytes
// become U+FFFD): for drawing, window titles and the clipboard.
std::string to_display_utf8(std::string_view cp932);

// For a text kept on one line of a file (a key file's section name or
// value): CR and LF become their escapes "{U+D}" and "{U+A}", which to_utf8
// reads as the line breaks again. unescape_line_breaks turns exactly these
// two escapes back. A text made by to_cp932 never holds them itself (a
// typed "{U+A}" comes out as "{U+7B}U+A}"), so on such texts the two
// functions are exact inverses.
std::string escape_line_breaks(std::string_view cp932);
std::string unescape_line_breaks(std::string_view cp932);

}  // namespace platform::text
