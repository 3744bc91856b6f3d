/*
 * Checks the overridable clocks and the conversions between calendar fields and file times. The
 * clock tests pin the steady clock, set a local start time and then advance the steady clock,
 * expecting local time to move by the same amount. The conversion tests run under a fixed zone
 * nine hours ahead of UTC, so their expected values do not depend on the machine. Both fixtures
 * change process-wide state and undo it in TearDown.
 */
#include "platform/sys/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using platform::sys::SystemTime;
namespace sys = platform::sys;

// Leaves the weekday at 0 unless given. Starting times rely on that: 2026-12-31 is passed with 0,
// yet the following day is expected as 5 (Friday), so the weekday must come from the date.
SystemTime at(int year, int month, int day, int hour, int minute, int second, int ms = 0, int dow = 0) {
    SystemTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.milliseconds = ms;
    t.day_of_week = dow;
    return t;
}

class ClockOverride : public testing::Test {
protected:
    // Runs after a failed assertion too, so no pinned clock reaches the next test.
    void TearDown() override {
        sys::clear_local_time_override();
        sys::clear_steady_override();
    }
};

TEST_F(ClockOverride, SteadySecondsFollowTheOverride) {
    sys::set_steady_override(100.0);
    EXPECT_DOUBLE_EQ(sys::seconds(), 100.0);
    sys::advance_steady_override(2.5);
    EXPECT_DOUBLE_EQ(sys::seconds(), 102.5);
}

struct AdvanceCase {
    SystemTime start;
    double advance;
    SystemTime expected;
};

TEST_F(ClockOverride, LocalTimeAdvancesWithTheSteadyClock) {
    // Carries run through every field: 23:59:59.500 on 31 December plus 0.75 s is 60.250 s, giving
    // 00:00:00.250 on 1 January 2027. The 2024 row lands on 29 February, a leap day.
    const AdvanceCase cases[] = {
        {at(2026, 3, 1, 9, 0, 0), 0.0, at(2026, 3, 1, 9, 0, 0, 0, 0)},
        {at(2026, 3, 1, 9, 0, 0), 5.0, at(2026, 3, 1, 9, 0, 5, 0, 0)},
        {at(2026, 12, 31, 23, 59, 59, 500), 0.75, at(2027, 1, 1, 0, 0, 0, 250, 5)},
        {at(2024, 2, 28, 23, 59, 59), 1.0, at(2024, 2, 29, 0, 0, 0, 0, 4)},
        {at(2026, 1, 31, 10, 0, 0), 86400.0, at(2026, 2, 1, 10, 0, 0, 0, 0)},
        // A start given with fields out of range is carried over.
        {at(2026, 1, 31, 23, 60, 0), 0.0, at(2026, 2, 1, 0, 0, 0, 0, 0)},
    };
    for (const AdvanceCase& c : cases) {
        // Pinned before the local start is set, so that only the advance below separates the start
        // from the reading.
        sys::set_steady_override(1000.0);
        sys::set_local_time_override(c.start);
        sys::advance_steady_override(c.advance);
        EXPECT_EQ(sys::local_time(), c.expected)
            << c.start.year << "-" << c.start.month << "-" << c.start.day << " +" << c.advance;
    }
}

TEST_F(ClockOverride, ClearingTheSteadyOverrideKeepsLocalTimeWhereItStands) {
    sys::set_steady_override(1000.0);
    sys::set_local_time_override(at(2026, 3, 1, 9, 0, 0));
    sys::advance_steady_override(60.0);
    sys::clear_steady_override();
    SystemTime now = sys::local_time();
    EXPECT_EQ(now.year, 2026);
    EXPECT_EQ(now.day, 1);
    EXPECT_EQ(now.hour, 9);
    // 9:00 plus the 60 advanced seconds. Seconds are not compared, since real time may pass once
    // the override is gone.
    EXPECT_EQ(now.minute, 1);
}

// Runs the conversions under a fixed time zone and restores the old one.
class FileTimeConversion : public testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) m_saved = tz;
        // POSIX zone strings count westward, so -9 means nine hours ahead of UTC. The C library
        // takes up the change through tzset.
        setenv("TZ", "JST-9", 1);
        tzset();
    }
    void TearDown() override {
        // An unset TZ differs from an empty one, hence the optional.
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_saved;
};

constexpr std::int64_t second_ns = 1'000'000'000;
// 2026-03-01 00:00:00 UTC
constexpr std::int64_t march_first_2026 = 1772323200LL * second_ns;

struct ConversionCase {
    SystemTime utc;
    SystemTime local;  // the same moment in UTC+9
    platform::fs::FileTime file_time;
};

TEST_F(FileTimeConversion, LocalAndUtcFormsMeetTheSameFileTime) {
    // The second row is four hours less 250 ms before midnight UTC, already Sunday in local time.
    // The third lies half a second before 1970: its count is negative, yet the fields must read 59
    // s and 500 ms, so the division has to round down.
    const ConversionCase cases[] = {
        {at(2026, 3, 1, 0, 0, 0, 0, 0), at(2026, 3, 1, 9, 0, 0, 0, 0), march_first_2026},
        {at(2026, 2, 28, 20, 0, 0, 250, 6), at(2026, 3, 1, 5, 0, 0, 250, 0),
         march_first_2026 - 4 * 3600 * second_ns + 250'000'000},
        {at(1969, 12, 31, 23, 59, 59, 500, 3), at(1970, 1, 1, 8, 59, 59, 500, 4), -500'000'000},
    };
    for (const ConversionCase& c : cases) {
        EXPECT_EQ(sys::utc_to_file_time(c.utc), c.file_time);
        EXPECT_EQ(sys::local_to_file_time(c.local), c.file_time);
        EXPECT_EQ(sys::file_time_to_utc(c.file_time), c.utc);
        EXPECT_EQ(sys::file_time_to_local(c.file_time), c.local);
    }
}

TEST_F(FileTimeConversion, FieldsOutOfRangeAreCarried) {
    // 2026 is not a leap year, so 29 February means 1 March. Below, minute 60 of 23:00 is likewise
    // midnight of the next day.
    EXPECT_EQ(sys::local_to_file_time(at(2026, 2, 29, 9, 0, 0)), sys::local_to_file_time(at(2026, 3, 1, 9, 0, 0)));
    EXPECT_EQ(sys::utc_to_file_time(at(2026, 2, 28, 23, 60, 0)), march_first_2026);
}

}  // namespace
