#include "platform/text/codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::text::to_cp932;
using platform::text::to_display_utf8;
using platform::text::to_utf8;

struct CodecCase {
    const char* label;
    std::string native;  // UTF-8 as the file system holds it (possibly invalid)
    std::string cp932;   // the program's form
};

void PrintTo(const CodecCase& c, std::ostream* out) { *out << c.label; }

class CodecRoundTrip : public testing::TestWithParam<CodecCase> {};

TEST_P(CodecRoundTrip, ConvertsBothWaysExactly) {
    const CodecCase& c = GetParam();
    EXPECT_EQ(to_cp932(c.native), c.cp932);
    EXPECT_EQ(to_utf8(c.cp932), c.native);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CodecRoundTrip,
    testing::Values(CodecCase{"ascii", "report 2024.txt", "report 2024.txt"},
                    // The second byte of "本" is 0x7B, the code of '{'.
                    CodecCase{"japanese", "日本の資料", "\x93\xFA\x96\x7B\x82\xCC\x8E\x91\x97\xBF"},
                    CodecCase{"half_width_katakana", "ｱｲｳ", "\xB1\xB2\xB3"},
                    CodecCase{"circled_digit", "①", "\x87\x40"}, CodecCase{"fullwidth_tilde", "～", "\x81\x60"},
                    // Its CP932 form would read back as U+FF5E, so it is escaped.
                    CodecCase{"wave_dash",
                              "a\xE3\x80\x9C"
                              "b",
                              "a{U+301C}b"},
                    CodecCase{"accented_latin", "Café Noël", "Caf{U+E9} No{U+EB}l"},
                    CodecCase{"emoji", "\xF0\x9F\x98\x80.png", "{U+1F600}.png"},
                    CodecCase{"literal_escape", "x{U+41}y", "x{U+7B}U+41}y"},
                    CodecCase{"literal_raw_escape", "{X+FF}", "{U+7B}X+FF}"}, CodecCase{"lone_brace", "{note", "{note"},
                    CodecCase{"brace_before_escape", "{\xC3\xA9", "{{U+E9}"},
                    CodecCase{"invalid_byte",
                              "a\xFF"
                              "b",
                              "a{X+FF}b"},
                    CodecCase{"truncated_sequence", "\xE6\x97", "{X+E6}{X+97}"},
                    CodecCase{"surrogate_encoded", "\xED\xA0\x80", "{X+ED}{X+A0}{X+80}"},
                    CodecCase{"overlong_slash", "\xC0\xAF", "{X+C0}{X+AF}"}),
    [](const testing::TestParamInfo<CodecCase>& info) { return std::string(info.param.label); });

TEST(Codec, InvalidCp932BecomesReplacementCharacter) {
    EXPECT_EQ(to_utf8("a\x81"), "a\xEF\xBF\xBD");
    EXPECT_EQ(to_utf8("\x81\x20z"), "\xEF\xBF\xBD z");
}

TEST(Codec, DisplayFormIsAlwaysValidUtf8) {
    EXPECT_EQ(to_display_utf8("a{X+FF}b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(to_display_utf8("{U+301C}"), "\xE3\x80\x9C");
    EXPECT_EQ(to_display_utf8("\x93\xFA"), "日");
}

TEST(Codec, TextsThatOnlyLookLikeEscapesStayLiteral) {
    for (const char* text : {"{U+}", "{U+110000}", "{U+D800}", "{u+41}", "{X+4}", "{X+4G}", "{U+1234567}", "{"})
        EXPECT_EQ(to_utf8(text), text) << text;
}

// Names with line breaks kept on one line of a file: the escapes read back as
// the same native name, and undoing them gives the program's form again.
TEST(Codec, LineBreaksEscapeReversibly) {
    using platform::text::escape_line_breaks;
    using platform::text::unescape_line_breaks;
    struct Case {
        const char* native;
        const char* one_line;
    };
    const Case cases[] = {
        {"a\nb", "a{U+A}b"},
        {"\r\n", "{U+D}{U+A}"},
        {"plain", "plain"},
        // A typed escape text stays what it was.
        {"x{U+A}y\n", "x{U+7B}U+A}y{U+A}"},
        // "本" ends in 0x7B, the code of '{'.
        {"日本U+A}\n", "\x93\xFA\x96\x7BU+A}{U+A}"},
    };
    for (const Case& c : cases) {
        const std::string program_form = to_cp932(c.native);
        const std::string one_line = escape_line_breaks(program_form);
        EXPECT_EQ(one_line, c.one_line) << c.native;
        EXPECT_EQ(one_line.find_first_of("\r\n"), std::string::npos) << c.native;
        EXPECT_EQ(to_utf8(one_line), c.native) << c.native;
        EXPECT_EQ(unescape_line_breaks(one_line), program_form) << c.native;
    }
}

}  // namespace

namespace {

std::string utf8_of(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// Every character of the basic plane survives the trip, whether CP932 holds
// it or it travels as an escape.
TEST(Codec, EveryBasicPlaneCharacterRoundTrips) {
    for (char32_t cp = 1; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string native = utf8_of(cp) + "{";
        ASSERT_EQ(to_utf8(to_cp932(native)), native) << "U+" << std::hex << static_cast<unsigned>(cp);
    }
}

}  // namespace
