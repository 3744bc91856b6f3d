#include "platform/win/gtk/cp932_limit.h"

#include <gtest/gtest.h>

namespace {

using platform::win::gtk::utf8_prefix_within;

struct LimitCase {
    const char* utf8;
    std::size_t bytes;
    const char* kept;
};

class Cp932LimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(Cp932LimitTest, KeepsWholeCharactersThatFit)
{
    EXPECT_EQ(utf8_prefix_within(GetParam().utf8, GetParam().bytes), GetParam().kept);
}

// "あい" is two double-byte characters in CP932, three bytes each in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cp932LimitTest,
    testing::Values(LimitCase{"abcdef", 4, "abcd"},
                    LimitCase{"\xE3\x81\x82\xE3\x81\x84", 4, "\xE3\x81\x82\xE3\x81\x84"},
                    LimitCase{"\xE3\x81\x82\xE3\x81\x84", 3, "\xE3\x81\x82"},
                    LimitCase{"a\xE3\x81\x82", 2, "a"},
                    LimitCase{"abc", 0, ""}));

}  // namespace
