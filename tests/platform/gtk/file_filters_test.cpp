#include "platform/win/gtk/file_filters.h"

#include <gtest/gtest.h>

namespace {

using platform::win::gtk::glob_patterns;
using Globs = std::vector<std::string>;

struct FilterCase {
    const char* patterns;
    Globs globs;
};

class GlobPatternsTest : public testing::TestWithParam<FilterCase> {};

TEST_P(GlobPatternsTest, MatchesLikeTheProgramsFilters)
{
    EXPECT_EQ(glob_patterns(GetParam().patterns), GetParam().globs);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlobPatternsTest,
                         testing::Values(FilterCase{"*.*", Globs{"*"}},
                                         FilterCase{"*.jpg;*.png",
                                                    Globs{"*.[jJ][pP][gG]", "*.[pP][nN][gG]"}},
                                         FilterCase{" *.TXT ; ;", Globs{"*.[Tt][Xx][Tt]"}},
                                         FilterCase{"", Globs{}}));

}  // namespace
