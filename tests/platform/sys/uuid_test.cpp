/*
 * Checks that new identifiers have the usual UUID text form and that two in a row differ.
 */
#include "platform/sys/uuid.h"

#include <gtest/gtest.h>

namespace {

bool is_lower_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

TEST(NewUuidText, IsThirtySixLowerCaseCharactersInGroups) {
    std::string id = platform::sys::new_uuid_text();
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t i = 0; i < id.size(); ++i) {
        // Dashes separate groups of 8, 4, 4, 4 and 12 digits.
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(id[i], '-') << id;
        else
            EXPECT_TRUE(is_lower_hex(id[i])) << id;
    }
}

TEST(NewUuidText, DiffersEachTime) { EXPECT_NE(platform::sys::new_uuid_text(), platform::sys::new_uuid_text()); }

}  // namespace
