// The detailed manual: the date rule against the server's date file, the
// times of the downloaded copy, and the copies used without a network.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

#include <string>
#include <utility>

#include "platform/fs/fs.h"
#include "platform/sys/clock.h"
#include "tests/services/service_run.h"
#include "tests/support/local_http_server.h"

namespace {

using services_testing::box_text;
using services_testing::ServiceRun;
using testing_support::LocalHttpServer;

// The server of the test counts requests by path, so these must be the very paths the program asks
// for.
constexpr const char* kDatePath = "/quireltaupdate/quirelta_manual.txt";
constexpr const char* kManualPath = "/quireltaupdate/quirelta_manual.pdf";

// The stamp a downloaded manual of the date carries: 14:13:10 local time.
platform::fs::FileTime stamp_of(int year, int month, int day) {
    // The time is taken as local time in the zone set at the moment of the call. A test that
    // changes the zone therefore has to do so before it asks for a stamp.
    platform::sys::SystemTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = 14;
    t.minute = 13;
    t.second = 10;
    return platform::sys::local_to_file_time(t);
}

// What the server and the temporary folder hold before the run, and what must be found after it.
struct DateCase {
    const char* name;
    bool copy_downloaded_before;  // stamped 2026-03-01
    std::string date_file;
    int manual_requests;
    std::string copy_after;
    platform::fs::FileTime stamp_after;
};

TEST(DetailedManual, OnlyALaterDateOnTheServerFetchesTheManual) {
    // The dates are compared as numbers like 20260301, with or without a line end. Only the first
    // line counts: in the last case "soon" is no date, and the later date in the second line must
    // not cause a download.
    const DateCase cases[] = {
        {"same date", true, "20260301\r\n", 0, "old manual", stamp_of(2026, 3, 1)},
        {"one day later", true, "20260302\r\n", 1, "new manual", stamp_of(2026, 3, 2)},
        {"one day earlier", true, "20260228", 0, "old manual", stamp_of(2026, 3, 1)},
        {"no copy yet", false, "20260301", 1, "new manual", stamp_of(2026, 3, 1)},
        {"not a number", true, "soon\r\n20991231\r\n", 0, "old manual", stamp_of(2026, 3, 1)},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server;
        server.set(kDatePath, c.date_file);
        server.set(kManualPath, "new manual");
        // A new run for each case, so that no copy or shell line is left over from the case
        // before.
        ServiceRun run;
        run.use_server(server.base());
        const std::string copy = run.temp_dir + "quirelta_manual.pdf";
        if (c.copy_downloaded_before) {
            run.root.write("tmp/quirelta_tempp/quirelta_manual.pdf", "old manual");
            const platform::fs::FileTime before = stamp_of(2026, 3, 1);
            // Writing the file has just given it the present time. Without this stamp the copy
            // would not carry the date that the case compares with the server's.
            ASSERT_TRUE(platform::fs::set_file_times(copy, before, before));
        }
        run.run_commands({ui::wind_cmd::detailed_manual});

        EXPECT_EQ(server.requests(kDatePath), 1);
        EXPECT_EQ(server.requests(kManualPath), c.manual_requests);
        // The times before the content: reading it touches the access time.
        struct stat st {};
        ASSERT_EQ(stat(copy.c_str(), &st), 0);
        // A FileTime counts nanoseconds since the Unix epoch, so the seconds and nanoseconds of
        // stat are joined into one number.
        EXPECT_EQ(st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec, c.stamp_after);
        EXPECT_EQ(st.st_atim.tv_sec * 1'000'000'000LL + st.st_atim.tv_nsec, c.stamp_after);
        EXPECT_EQ(run.root.read("tmp/quirelta_tempp/quirelta_manual.pdf"), c.copy_after);
        // The copy in the temporary folder is opened in each case, whether it was fetched now or
        // was there before.
        EXPECT_EQ(run.shell_lines, std::vector<std::string>{"open " + copy});
        EXPECT_TRUE(run.boxes.empty());
    }
}

// The copy's date is read back in the zone it was stamped in: where 14:13
// local time is already the next day in UTC, a date one day later still
// fetches the manual, and the same date again fetches nothing.
TEST(DetailedManual, TheDateRuleHoldsInAZoneBehindUtc) {
    const char* const old_zone = std::getenv("TZ");
    // Kept as a copy, because setenv may invalidate the string that getenv returned. The pointer
    // itself serves later only to tell whether TZ was set.
    const std::string kept = old_zone ? old_zone : "";
    // In POSIX notation HST10 lies ten hours behind UTC, so 14:13:10 on March 1 is 00:13:10 on
    // March 2 in UTC. Read back in UTC, the copy would seem a day newer and the date 20260302
    // would fetch nothing.
    setenv("TZ", "HST10", 1);
    tzset();
    for (const auto& [date, requests] : {std::pair{"20260302", 1}, std::pair{"20260301", 0}}) {
        SCOPED_TRACE(date);
        LocalHttpServer server;
        server.set(kDatePath, date);
        server.set(kManualPath, "new manual");
        ServiceRun run;
        run.use_server(server.base());
        run.root.write("tmp/quirelta_tempp/quirelta_manual.pdf", "old manual");
        const platform::fs::FileTime before = stamp_of(2026, 3, 1);
        ASSERT_TRUE(platform::fs::set_file_times(run.temp_dir + "quirelta_manual.pdf", before, before));
        run.run_commands({ui::wind_cmd::detailed_manual});
        EXPECT_EQ(server.requests(kManualPath), requests);
    }
    // The zone belongs to the whole process, so later tests would see it too. A TZ that was not
    // set before is removed again, since an empty value is not the same as none.
    if (old_zone)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(DetailedManual, WithoutServerOrCopiesTheMissingFileIsNamed) {
    ServiceRun run;
    run.answers = {10130};
    run.run_commands({ui::wind_cmd::detailed_manual});
    const auto boxes = run.boxes_titled("ヘルプ");
    ASSERT_EQ(boxes.size(), 1u);
    const std::string text = box_text(boxes[0]);
    // The path named is the one beside the program, not the one in the temporary folder. box_text
    // ends each row with a line end, so one search can span both rows.
    EXPECT_NE(text.find("ヘルプファイルが有りません。\n" + run.exe_dir + "quirelta_manual.pdf\n"), std::string::npos)
        << text;
    EXPECT_TRUE(run.shell_lines.empty());
}

TEST(DetailedManual, TheCopyBesideTheProgramServesOnlyWhenNothingWasDownloaded) {
    // The last field tells which copy is opened: the one in the temporary folder or the one beside
    // the program.
    struct Case {
        const char* name;
        bool server_has_the_date;
        bool copy_downloaded_before;
        bool downloaded_opened;
    } cases[] = {
        {"server without the date file", false, false, false},
        {"server without the date file, copy downloaded before", false, true, true},
        {"a download succeeds", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server;
        if (c.server_has_the_date) server.set(kDatePath, "20260301");
        // The manual is on the server in all three cases, so in the first two it is the missing
        // date file that keeps it from being used.
        server.set(kManualPath, "new manual");
        ServiceRun run;
        run.use_server(server.base());
        run.root.write("program/quirelta_manual.pdf", "manual beside the program");
        // The copy needs no stamp here: in the one case that writes it, the server has no date to
        // compare with.
        if (c.copy_downloaded_before) run.root.write("tmp/quirelta_tempp/quirelta_manual.pdf", "old manual");
        run.run_commands({ui::wind_cmd::detailed_manual});
        const std::string opened =
            c.downloaded_opened ? run.temp_dir + "quirelta_manual.pdf" : run.exe_dir + "quirelta_manual.pdf";
        EXPECT_EQ(run.shell_lines, std::vector<std::string>{"open " + opened});
        EXPECT_TRUE(run.boxes.empty());
    }
}

}  // namespace
