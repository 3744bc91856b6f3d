// Readable names for parameterised tests: a test's name tells the case,
// never its index, and its parameter prints as text, never as bytes.
//
//   struct LimitCase { const char* name; int limit; };
//   void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }
//   INSTANTIATE_TEST_SUITE_P(Cases, LimitTest, testing::Values(...),
//                            testing_support::CaseName());
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testing_support {

// A valid test name from any text: every run of characters other than
// ASCII letters and digits becomes one underscore ("a/b.png" -> "a_b_png").
std::string test_name(std::string_view text);

// Names cases after their `name` member.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return test_name(info.param.name);
    }
};

// Names cases as their PrintTo prints them (the printed texts must differ).
struct PrintedName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return test_name(::testing::PrintToString(info.param));
    }
};

}  // namespace testing_support
