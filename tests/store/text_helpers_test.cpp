/*
 * Pins down the text, number, time, rectangle and colour helpers, mostly with tables of edge
 * cases. Texts are handled as CP932 bytes, so searching and splitting must step over two-byte
 * characters whose second byte looks like ASCII. Number conversions have to ignore the process
 * locale and clamp to the integer range when a value does not fit. The locale test changes state
 * shared by the whole process and sets it back at its end, because later tests compare with printf
 * output.
 */
#include "store/text_helpers.h"
#include "store/colour_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

namespace store {
namespace {

using namespace std::string_literals;

// "表" in CP932: its second byte is '\'.
const std::string kHyou = "\x95\x5C";
// "ア" in CP932: its second byte is 'A'.
const std::string kKatakanaA = "\x83\x41";

// The class of a byte can depend on the byte before it: 0x80 gives 5 after the first byte 0x81 but
// 4 after 'a'. A first byte gives 2 only when a valid second byte follows; "\x81\x20" gives 4. The
// end of the text and a zero byte both give 0.
TEST(CharClass, ClassifiesEachKindOfByte) {
    struct Case {
        std::string text;
        std::size_t index;
        int expected;
    } cases[] = {
        {"a", 0, 1},        {"a", 1, 0},    {"\0"s, 0, 0},      {"\xB1", 0, 1}, {kHyou, 0, 2},  {kHyou, 1, 1},
        {"\x81\x80", 1, 5}, {"\x81", 0, 4}, {"\x81\x20", 0, 4}, {"\t", 0, 3},   {"\x7F", 0, 4}, {"a\x80", 1, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(char_class(c.text, c.index), c.expected) << "byte " << c.index << " of \"" << c.text << "\"";
}

// The two ends differ: line ends and zero bytes are removed at the back, but a leading line feed
// stays.
TEST(TrimText, RemovesBlanksQuotesAndLineEnds) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"  \"name\"\r\n", "name"}, {"\t\"a b\" ", "a b"}, {"\" \t\r\n", ""}, {"x\0\0"s, "x"}, {"\nx", "\nx"},
        {kHyou + " ", kHyou},
    };
    for (auto& c : cases) {
        std::string text = c.in;
        trim_text(text);
        EXPECT_EQ(text, c.out) << "\"" << c.in << "\"";
    }
}

// The second separator is tried only when the first is not found outside quotes, so "1:2.3" with
// "." before ":" splits at the point. Without a split the result is 0, the token receives the
// whole text without its quotes, and the rest becomes empty.
TEST(SplitToken, SplitsAtTheFirstSeparatorGivenOutsideQuotes) {
    struct Case {
        std::string text, first, second;
        int result;
        std::string token, rest;
    } cases[] = {
        {"a=b,c", "=", ",", 1, "a", "b,c"},
        {"a,b=c", "=", ",", 1, "a,b", "c"},  // priority by separator, not position
        {"1:2.3", ".", ":", 1, "1:2", "3"},
        {"\"x=y\"=z", "=", "", 1, "x=y", "z"},
        {"title = x", "=", "", 1, "title", " x"},  // the rest is not trimmed
        {"abc", ",", "", 0, "abc", ""},
        {"", ",", "", 0, "", ""},
        {kHyou + "x\\y", "\\", "", 1, kHyou + "x", "y"},
        {"a__b__c", "__", "", 1, "a", "b__c"},
        {"\"a,b\"", ",", "", 0, "a,b", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        // The old content shows that the token is overwritten even when the text is empty.
        std::string token = "old";
        EXPECT_EQ(split_token(text, token, c.first, c.second), c.result) << c.text;
        EXPECT_EQ(token, c.token) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

// Positions are byte offsets. In kHyou plus a backslash, the byte at 1 belongs to the character,
// so the match is at 2. An empty pattern or a negative start finds nothing.
TEST(FindText, TriesOnlyCharacterBoundaries) {
    struct Case {
        std::string text;
        int start;
        std::string pattern;
        int expected;
    } cases[] = {
        {"abcabc", 0, "abc", 0},    {"abcabc", 1, "abc", 3},    {"abc", 3, "c", -1},
        {"abc", -1, "a", -1},       {"abc", 0, "", -1},         {"", 0, "a", -1},
        {kHyou + "\\", 0, "\\", 2}, {kHyou + "\\", 1, "\\", 2},  // start 1 lies inside a character
    };
    for (const auto& c : cases)
        EXPECT_EQ(find_text(c.text, c.start, c.pattern), c.expected) << c.text << " from " << c.start;
}

// The second byte of kKatakanaA is 'A', yet searching for "a" must pass over it and match the real
// letter at 2.
TEST(FindTextNocase, FoldsAsciiLettersOnly) {
    struct Case {
        std::string text, pattern;
        int expected;
    } cases[] = {
        {"Hello World", "WORLD", 6}, {"abc", "ABD", -1}, {kKatakanaA + "a", "a", 2},
        {"\xE4", "\xC4", -1},        {"", "a", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(find_text_nocase(c.text, c.pattern), c.expected) << c.text;
}

TEST(CutAtLineEnd, CutsAtTheFirstCrOrLf) {
    struct Case {
        std::string in, out;
    } cases[] = {{"ab\r\ncd", "ab"}, {"ab\ncd\r", "ab"}, {"abc", "abc"}, {"\rx", ""}};
    for (auto& c : cases) {
        std::string text = c.in;
        cut_at_line_end(text);
        EXPECT_EQ(text, c.out);
    }
}

// Values are rounded to fifteen significant digits and written without an exponent:
// 1234567890123456789 keeps 123456789012346 and is filled up with zeros. Negative zero loses its
// sign. The extremes 1e100 and 1e-101 are expected in the six-decimal form instead.
TEST(NumberText, GivesShortestDecimalOfFifteenDigits) {
    auto six_decimals = [](double x) {
        // The longest finite double needs 309 digits before the point, plus sign, point and six
        // decimals, so 400 bytes are enough.
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%lf", x);
        return std::string(buffer);
    };
    struct Case {
        double value;
        std::string text;
    } cases[] = {
        {0.5, "0.5"},
        {700, "700"},
        {-30, "-30"},
        {0.001, "0.001"},
        {1.0 / 3, "0.333333333333333"},
        {1e20, "100000000000000000000"},
        {0, "0"},
        {2.50, "2.5"},
        {-0.25, "-0.25"},
        {-1, "-1"},
        {0.1, "0.1"},
        {123456.789, "123456.789"},
        {1234567890123456789.0, "1234567890123460000"},
        {1e-5, "0.00001"},
        {1e100, six_decimals(1e100)},
        {1e-101, "0.000000"},
        {-2e100, six_decimals(-2e100)},
        // Whole numbers at the edge of fifteen digits, and beyond it.
        {999999999999999, "999999999999999"},
        {-999999999999999, "-999999999999999"},
        {1e15, "1000000000000000"},
        {1e15 + 2, "1000000000000000"},
        {-0.0, "0"},
        {4503599627370495.5, "4503599627370500"},
    };
    for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
}

TEST(NumberText, IgnoresTheProcessLocale) {
    // A desktop process takes its locale from the user; stored numbers must not.
    const char* comma_locales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE"};
    const char* chosen = nullptr;
    for (const char* name : comma_locales)
        if ((chosen = std::setlocale(LC_NUMERIC, name)) != nullptr) break;
    // A failed setlocale call changes nothing, so skipping here leaves no locale to restore.
    if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(number_text(0.5), "0.5");
    EXPECT_DOUBLE_EQ(text_to_real("0.5"), 0.5);
    EXPECT_EQ(fixed_text(12.5, 1, 6), "  12.5");
    EXPECT_DOUBLE_EQ(text_to_real("100.5"), 100.5);
    // The failing EXPECT checks above do not leave the test, so this line is still reached.
    // Without it, snprintf in later tests would write a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(FixedText, GivesWhatPrintfGivesInTheCLocale) {
    struct Case {
        double value;
        int decimals, width;
    } cases[] = {
        {12.5, 1, 6},     {-3.25, 1, 6},  {0, 1, 6},   {1234567.25, 1, 6}, {0.05, 1, 6},     {199.5, 0, 4},
        {-0.4, 0, 4},     {20, 0, 3},     {2.5, 0, 3}, {1e23, 0, 4},       {-1e300, 1, 6},   {0.125, 2, 0},
        {99999.95, 1, 6}, {1e-300, 1, 6}, {NAN, 1, 6}, {-NAN, 0, 4},       {INFINITY, 1, 6}, {-INFINITY, 0, 4},
    };
    for (const Case& c : cases) {
        char format[16];
        // Width 6 with 1 decimal builds "%6.1f". Width 0 builds "%0.2f", where the zero is a flag
        // and not a width, so nothing is padded.
        std::snprintf(format, sizeof format, "%%%d.%df", c.width, c.decimals);
        char expected[400];
        std::snprintf(expected, sizeof expected, format, c.value);
        EXPECT_EQ(fixed_text(c.value, c.decimals, c.width), expected) << format << " of " << c.value;
    }
}

// The second argument is returned for NaN only; infinities and values out of range go to the
// nearest limit. The range must be tested before converting, because casting a double that does
// not fit is undefined in C++.
TEST(RealToInt, CutsTowardZeroAndKeepsToTheRange) {
    struct Case {
        double value;
        int expected;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {NAN, 7},
        {-NAN, 7},
        {INFINITY, INT_MAX},
        {-INFINITY, INT_MIN},
        {1e23, INT_MAX},
        {-1e23, INT_MIN},
        {2147483648.0, INT_MAX},
        {2147483647.0, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483649.0, INT_MIN},
        {2147483646.5, 2147483646},
    };
    for (const Case& c : cases) EXPECT_EQ(real_to_int(c.value, 7), c.expected) << c.value;
    EXPECT_EQ(real_to_integer(NAN, -1), -1);
    EXPECT_EQ(real_to_integer(1e300, -1), LLONG_MAX);
    EXPECT_EQ(real_to_integer(-1e300, -1), LLONG_MIN);
    // This is 2 to the power 63, one more than LLONG_MAX. A double cannot hold LLONG_MAX itself,
    // so a comparison with the limit converted to double has to treat equality as too large.
    EXPECT_EQ(real_to_integer(9223372036854775808.0, -1), LLONG_MAX);
    EXPECT_EQ(real_to_integer(-9223372036854775808.0, -1), LLONG_MIN);
    EXPECT_EQ(real_to_integer(4.5e12, -1), 4500000000000LL);
    EXPECT_EQ(text_to_int("2147483648"), INT_MAX);
    EXPECT_EQ(text_to_int("-99999999999"), INT_MIN);
    EXPECT_EQ(text_to_int(" 42,"), 42);
}

// Reading stops at the first character that does not fit, and no digits at all give 0. The integer
// reader knows no exponent, so "1e3" is 1000 as a real but 1 as an integer; "0x10" stops after the
// zero in both.
TEST(TextToNumber, ReadsLikeTheDecimalConversions) {
    struct Case {
        std::string text;
        double real;
        long long integer;
    } cases[] = {
        {"abc", 0, 0}, {"12abc", 12, 12}, {" -3.5", -3.5, -3}, {"+7", 7, 7},  {"1e3", 1000, 1},
        {"", 0, 0},    {"0x10", 0, 0},    {"12.7", 12.7, 12},  {"--1", 0, 0}, {"\t42\r\n", 42, 42},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(text_to_real(c.text), c.real) << c.text;
        EXPECT_EQ(text_to_integer(c.text), c.integer) << c.text;
    }
    EXPECT_EQ(text_to_integer("99999999999999999999"), LLONG_MAX);
    EXPECT_EQ(text_to_integer("-99999999999999999999"), LLONG_MIN);
    EXPECT_TRUE(std::isinf(text_to_real("1e400")));
    EXPECT_EQ(text_to_real("1e-400"), 0.0);
}

// A count of -1 means up to the end, and too large a count is cut there. A start outside the text
// gives an empty result.
TEST(TextRange, CutsWithinTheText) {
    struct Case {
        int start, count;
        std::string expected;
    } cases[] = {{0, 2, "ab"}, {1, -1, "bcd"}, {2, 10, "cd"}, {4, 1, ""}, {-1, 2, ""}, {1, 0, ""}};
    for (const auto& c : cases) EXPECT_EQ(text_range("abcd", c.start, c.count), c.expected);
    EXPECT_EQ(tail_text("abcd", 2), "cd");
    EXPECT_EQ(tail_text("abcd", 4), "");
    EXPECT_EQ(tail_text("abcd", -1), "");
}

TEST(NewGuid, GivesDistinctLowerCaseIds) {
    std::string first, second;
    ASSERT_EQ(new_guid(first), 1);
    ASSERT_EQ(new_guid(second), 1);
    EXPECT_NE(first, second);
    // The length is asserted first because the loop expects hyphens at fixed positions, giving
    // groups of 8, 4, 4, 4 and 12 digits.
    ASSERT_EQ(first.size(), 36u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(first[i], '-');
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(first[i])) && !std::isupper(first[i])) << first;
    }
}

// The first differing field decides: December 2023 is earlier than the base despite its higher
// month. Day of week and milliseconds do not count.
TEST(CompareTimes, ComparesFromYearToSecond) {
    const SystemTime base{2024, 5, 3, 10, 12, 30, 15, 500};
    auto with = [&](auto change) {
        SystemTime t = base;
        change(t);
        return t;
    };
    struct Case {
        SystemTime other;
        int expected;
    } cases[] = {
        {base, 0},
        {with([](SystemTime& t) { t.milliseconds = 0; }), 0},
        {with([](SystemTime& t) { t.day_of_week = 6; }), 0},
        {with([](SystemTime& t) { t.second = 16; }), -1},
        {with([](SystemTime& t) {
             t.year = 2023;
             t.month = 12;
         }),
         1},
        {with([](SystemTime& t) {
             t.month = 6;
             t.day = 1;
         }),
         -1},
        {with([](SystemTime& t) {
             t.hour = 9;
             t.minute = 59;
         }),
         1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compare_times(base, c.other), c.expected);
        // Swapping the arguments must flip the sign.
        EXPECT_EQ(compare_times(c.other, base), -c.expected);
    }
}

// The rectangle spans x from 10 to 15.5 and y from 20 to 24. So (15, 24) on the lower edge is
// inside and x = 16 is outside.
TEST(PointInRect, IncludesAllEdgesAndHonoursTheSwitch) {
    const RealRect rect{10, 20, 5.5, 4};
    struct Case {
        int x, y;
        bool on;
        int expected;
    } cases[] = {
        {10, 20, true, 1}, {15, 24, true, 1}, {16, 24, true, 0},
        {9, 22, true, 0},  {12, 25, true, 0}, {12, 22, false, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(point_in_rect(c.x, c.y, rect, c.on), c.expected) << c.x << "," << c.y;
}

// Red sits in the lowest byte: 10, 20, 30 are 0x0A, 0x14, 0x1E and give 0x1E140A. The index is the
// palette number, or 17 for the form in parts, even when that form is refused as in "10.20". A
// text starting with a negative number leaves the index untouched.
TEST(ColourText, ReadsPaletteNumbersAndThreeParts) {
    struct Case {
        std::string text;
        int colour;
        int index;  // -7: left untouched
    } cases[] = {
        {"-1", -1, -7},
        {"-5", -1, -7},
        {"0", 0x000000, 0},
        {"1", 0xFF0000, 1},
        {"2", 0x0000FF, 2},
        {"3", 0xFF00FF, 3},
        {"4", 0x00FF00, 4},
        {"6", 0x00FFFF, 6},
        {"7", 0xFFFFFF, 7},
        {"8", 0x404040, 8},
        {"9", 0x800000, 9},
        {"15", 0x808080, 15},
        {"10.20.30", 0x1E140A, 17},
        {"10:20:30", 0x1E140A, 17},
        {"10,20,30", 0x1E140A, 17},
        {"10.20", -1, 17},
        {"10.-1.5", -1, 17},
        {"-1.2.3", -1, -7},
    };
    for (const auto& c : cases) {
        int index = -7;
        EXPECT_EQ(parse_colour_text(c.text, &index), c.colour) << c.text;
        EXPECT_EQ(index, c.index) << c.text;
    }
    for (int i = 0; i < 16; ++i) EXPECT_EQ(parse_colour_text(std::to_string(i)), palette_colour(i));
}

TEST(ColourText, WritesWhatReadsBack) {
    struct Case {
        int colour;
        std::string text;
    } cases[] = {
        {-1, "-1"},
        {-7, "-1"},
        {5, "5"},
        {0, "0.0.0"},
        {0x1E140A, "10.20.30"},
        {16, "16.0.0"},
        {0xFFFFFF, "255.255.255"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colour_to_text(c.colour), c.text);
        // Colours 0 to 15 are left out because the text "5" reads back as palette entry 5, not as
        // the colour value 5. Any negative colour is written as "-1" and so reads back as -1.
        if (c.colour < 0 || c.colour > 15) {
            EXPECT_EQ(parse_colour_text(c.text), c.colour < 0 ? -1 : c.colour);
        }
    }
}

}  // namespace
}  // namespace store
