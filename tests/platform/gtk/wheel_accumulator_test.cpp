/*
 * Checks the conversion of wheel movement into signed steps of 120, where GDK's negative direction
 * gives positive steps. Smooth deltas add up inside the accumulator until a whole notch is
 * reached, while notch() reports one at once and clears what had gathered.
 */
#include "platform/win/gtk/wheel_accumulator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::win::gtk::WheelAccumulator;

struct SmoothCase {
    const char* name;
    std::vector<double> deltas;  // GDK's delta_y, positive towards the user
    std::vector<int> reported;   // what each one gives
};

void PrintTo(const SmoothCase& c, std::ostream* out) { *out << c.name; }

class WheelSmoothTest : public testing::TestWithParam<SmoothCase> {};

TEST_P(WheelSmoothTest, ReportsWholeNotchesOnly) {
    // One accumulator serves the whole sequence, since the remainder must carry from one delta to
    // the next.
    WheelAccumulator wheel;
    std::vector<int> reported;
    for (double delta : GetParam().deltas) reported.push_back(wheel.smooth(delta));
    EXPECT_EQ(reported, GetParam().reported);
}

// Ten additions of 0.1 in doubles end just below 1, yet the tenth must report the notch. In the
// swipe, 2.5 gives two notches and leaves 0.5, which the next 0.5 completes. After -0.6 a turn
// starts again at 0.6, and 1.2 then gives -120.
INSTANTIATE_TEST_SUITE_P(Cases, WheelSmoothTest,
                         testing::Values(SmoothCase{"wheel_notches", {-1.0, 1.0, 1.0}, {120, -120, -120}},
                                         SmoothCase{"tenths_add_up_to_one_notch",
                                                    {-0.1, -0.1, -0.1, -0.1, -0.1, -0.1, -0.1, -0.1, -0.1, -0.1, -0.1},
                                                    {0, 0, 0, 0, 0, 0, 0, 0, 0, 120, 0}},
                                         SmoothCase{"a_fast_swipe_gives_several_notches", {2.5, 0.5}, {-240, -120}},
                                         SmoothCase{"turning_back_forgets_the_rest", {-0.6, 0.6, 0.6}, {0, 0, -120}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelNotchTest, NotchesAreSignedAndDropSmoothRemainders) {
    WheelAccumulator wheel;
    EXPECT_EQ(wheel.notch(true), 120);
    EXPECT_EQ(wheel.notch(false), -120);
    EXPECT_EQ(wheel.smooth(-0.9), 0);
    // Called for its effect on the remainder: otherwise the two -0.9 steps would reach -1.8 and
    // report 120.
    wheel.notch(true);
    EXPECT_EQ(wheel.smooth(-0.9), 0);  // the earlier 0.9 no longer counts
}

}  // namespace
