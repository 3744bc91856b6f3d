// Small operations on CP932 byte texts. Every scan walks from the start of
// the text and steps over both bytes of a double-byte character, so a second
// byte is never taken for a separator, a quote or a line end.
#pragma once

#include "store/system_time.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace store {

// Class of the byte at index: 0 end of text (or a zero byte), 1 single-byte
// character, 2 first byte of a double-byte character, 3 control character,
// 5 second byte of a double-byte character, 4 anything else.
int char_class(std::string_view text, std::size_t index);

// Bytes to step from index to the next character (2 for class 2, else 1).
std::size_t char_step(std::string_view text, std::size_t index);

// Removes leading tabs, blanks and double quotes and trailing zero bytes,
// tabs, LF, CR, blanks and double quotes.
void trim_text(std::string& text);
std::string_view trim_view(std::string_view text);

// Splits text at the first of the separators that occurs outside double
// quotes, trying them in order (an empty separator is not given). token
// receives the part before it (trimmed), text keeps the part after it
// (untrimmed): 1. Without a match token is the whole text trimmed, text
// becomes empty: 0. An empty text gives 0 and an empty token.
int split_token(std::string& text, std::string& token, std::string_view first, std::string_view second = {},
                std::string_view third = {});

// Byte offset of the separator in text by the rules of split_token, or npos.
std::size_t find_separator(std::string_view text, std::string_view separator);

// First occurrence of pattern at a character boundary at or after start, or
// -1 (also for an empty text or pattern, or a start outside the text).
int find_text(std::string_view text, int start, std::string_view pattern);
// As find_text from 0, with 'A'-'Z' equal to 'a'-'z'.
int find_text_nocase(std::string_view text, std::string_view pattern);

// Cuts the text at its first CR or LF (looking at the first 64000 bytes).
void cut_at_line_end(std::string& text);

// The shortest decimal of up to 15 significant digits without exponent
// ("700", "-30", "0.5"); magnitudes of 1e100 and more, non-zero magnitudes of
// 1e-100 and less (and non-finite values) in the six-decimal form.
std::string number_text(double x);

// Decimal conversions of stored numbers, as strtod and strtol read them in
// the "C" locale (leading blanks, a sign, the longest number prefix): "abc"
// reads as 0, "12abc" as 12. Independent of the process locale.
double text_to_real(std::string_view text);
long long text_to_integer(std::string_view text);
// text_to_integer brought into int's range.
int text_to_int(std::string_view text);

// The real with `decimals` digits after the point, right-aligned in `width`
// characters: the text printf's "%W.Df" gives in the "C" locale ("  12.5"
// for 12.5, 1, 6), whatever the process locale says.
std::string fixed_text(double x, int decimals, int width = 0);

// A stored real as a whole number, cut toward zero as a cast would; a value
// beyond the type's range gives the nearer end of it, NaN the fallback.
int real_to_int(double x, int fallback);
long long real_to_integer(double x, long long fallback);

// count bytes from start (count < 0: to the end); empty for a start outside
// the text or a count of 0.
std::string text_range(std::string_view text, int start, int count);
// From start to the end; empty for a start outside the text.
std::string tail_text(std::string_view text, int start);

// A new unique id as 36 lower-case characters: 1; on failure out is empty: 0.
int new_guid(std::string& out);

// 1 first later, -1 first earlier, 0 equal; day of week and milliseconds
// are not compared.
int compare_times(const SystemTime& first, const SystemTime& second);

struct RealRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// 1 when on and the point lies in the rectangle, edges included; else 0.
int point_in_rect(int x, int y, const RealRect& rect, bool on);

}  // namespace store
