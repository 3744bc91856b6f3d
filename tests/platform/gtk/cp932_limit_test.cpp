/*
 * Checks that a UTF-8 text is shortened to fit a byte limit counted in CP932, without splitting a
 * character. Each case gives the text, the limit and the UTF-8 prefix that must remain.
 */
#include "platform/win/gtk/cp932_limit.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace {

using platform::win::gtk::utf8_prefix_within;

struct LimitCase {
    const char* name;
    const char* utf8;
    // Counted in CP932 bytes, not in bytes of utf8: the two kana take six bytes here but fit a
    // limit of 4. With a limit of 3 the second would need bytes 3 and 4, so one kana stays.
    std::size_t bytes;
    const char* kept;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class Cp932LimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(Cp932LimitTest, KeepsWholeCharactersThatFit) {
    EXPECT_EQ(utf8_prefix_within(GetParam().utf8, GetParam().bytes), GetParam().kept);
}

// "あい" is two double-byte characters in CP932, three bytes each in UTF-8.
INSTANTIATE_TEST_SUITE_P(Cases, Cp932LimitTest,
                         testing::Values(LimitCase{"letters_cut", "abcdef", 4, "abcd"},
                                         LimitCase{"two_kana_fit", "\xE3\x81\x82\xE3\x81\x84", 4,
                                                   "\xE3\x81\x82\xE3\x81\x84"},
                                         LimitCase{"second_kana_cut", "\xE3\x81\x82\xE3\x81\x84", 3, "\xE3\x81\x82"},
                                         LimitCase{"kana_after_a_letter_cut", "a\xE3\x81\x82", 2, "a"},
                                         LimitCase{"nothing_fits", "abc", 0, ""}),
                         testing_support::CaseName());

}  // namespace
