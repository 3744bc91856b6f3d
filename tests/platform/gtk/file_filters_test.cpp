/*
 * Checks how a semicolon-separated filter string becomes a list of glob patterns that match either
 * letter case.
 */
#include "platform/win/gtk/file_filters.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace {

using platform::win::gtk::glob_patterns;
using Globs = std::vector<std::string>;

struct FilterCase {
    const char* name;
    const char* patterns;
    Globs globs;
};

// The quotes make blanks at the ends of a pattern visible in a failure message.
void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name << " \"" << c.patterns << '"'; }

class GlobPatternsTest : public testing::TestWithParam<FilterCase> {};

TEST_P(GlobPatternsTest, MatchesLikeTheProgramsFilters) {
    EXPECT_EQ(glob_patterns(GetParam().patterns), GetParam().globs);
}

// "*.*" becomes "*" so that names without a dot match too. Each bracket pair has the letter as
// given first, so "TXT" yields [Tt] but "jpg" yields [jJ].
INSTANTIATE_TEST_SUITE_P(Cases, GlobPatternsTest,
                         testing::Values(FilterCase{"all_files", "*.*", Globs{"*"}},
                                         FilterCase{"two_extensions", "*.jpg;*.png",
                                                    Globs{"*.[jJ][pP][gG]", "*.[pP][nN][gG]"}},
                                         FilterCase{"blanks_and_empty_parts", " *.TXT ; ;", Globs{"*.[Tt][Xx][Tt]"}},
                                         FilterCase{"no_pattern", "", Globs{}}),
                         testing_support::CaseName());

}  // namespace
