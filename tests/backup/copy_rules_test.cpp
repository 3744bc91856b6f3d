/*
 * Checks the rules that decide what is copied, using plain values and names without touching the
 * disk: the comparison of write times, the names of program data and the executable, and the
 * extensions and folders left out.
 */
#include "backup/copy_rules.h"

#include <gtest/gtest.h>

namespace {

using backup::TimeOrder;

constexpr platform::fs::FileTime kSecond = 1000000000;

TEST(CopyRules, TimesCompareInWholeSecondsWithFiveSecondsOfTolerance) {
    struct Case {
        platform::fs::FileTime source, destination;
        TimeOrder order;
    };
    // A whole second, so the fractions added below are the only ones in play.
    const platform::fs::FileTime t = 1700000000 * kSecond;
    const Case cases[] = {
        {t, t, TimeOrder::same},
        {t + 3 * kSecond, t, TimeOrder::same},
        {t + 5 * kSecond, t, TimeOrder::same},
        {t + 6 * kSecond, t, TimeOrder::newer},
        {t, t + 6 * kSecond, TimeOrder::older},
        // Whole seconds first: 5.9 s apart can be 5 whole seconds, 5.000001 s
        // apart can be 6.
        {t + 5 * kSecond + 900000000, t, TimeOrder::same},
        {t + 6 * kSecond, t + 999999999, TimeOrder::newer},
        {t + 6 * kSecond + 900000000, t + 1 * kSecond + 100000000, TimeOrder::same},
        // Before 1970 the seconds are still rounded down.
        {-6 * kSecond - 1, 0, TimeOrder::older},
        {-5 * kSecond - 1, 0, TimeOrder::older},
        {-5 * kSecond, 0, TimeOrder::same},
    };
    // The order is that of the source against the destination. One nanosecond before -5 s rounds
    // down to -6 and is older; cutting toward zero would give -5 and "same".
    for (const Case& c : cases)
        EXPECT_EQ(backup::compare_write_times(c.source, c.destination), c.order) << c.source << " vs " << c.destination;
}

TEST(CopyRules, ProgramDataAndTheExecutable) {
    // Only the start of the name counts, in any letter case, so "my_" in front or a missing digit
    // rules a name out.
    for (const char* name : {"quirelta4817.txt", "QUIRELTA4817", "quirelta4817_monitor.txt", "Quirelta4817.exe"})
        EXPECT_TRUE(backup::is_program_data(name)) << name;
    for (const char* name : {"quirelta481", "my_quirelta4817.txt", ""})
        EXPECT_FALSE(backup::is_program_data(name)) << name;
    EXPECT_TRUE(backup::is_program_executable("QUIRELTA4817.EXE", false));
    // Without an extension the name alone is not enough; the second argument has to be true.
    EXPECT_TRUE(backup::is_program_executable("quirelta4817", true));
    EXPECT_FALSE(backup::is_program_executable("quirelta4817", false)) << "the data folder";
    EXPECT_FALSE(backup::is_program_executable("quirelta4817.txt", true));
}

TEST(CopyRules, SkipListGoesByTheLastExtension) {
    // Letter case is ignored, and a name that is nothing but an extension counts too.
    for (const char* name : {"main.OBJ", "x.tmp", "a.b.pch", ".tmp", "Project.SDF", "y.res"})
        EXPECT_TRUE(backup::skipped_by_extension(name)) << name;
    // An extension must match one entry completely; "obj,pdb" shows that two entries joined by a
    // comma do not match.
    for (const char* name : {"notes.", "tmp", "a.tmp.txt", "x.tm", "x.tmpx", "x.obj,pdb", "a.,", "x"})
        EXPECT_FALSE(backup::skipped_by_extension(name)) << name;
    EXPECT_TRUE(backup::is_svn(".SVN"));
    EXPECT_FALSE(backup::is_svn("x.svn"));
}

}  // namespace
