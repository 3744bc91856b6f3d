// Launching and alarms: starting launch targets through the shell, runs
// behind a plain bookend, the alarm check with its rescheduling, the time
// normalisation and the read-only state of the targets.
#include <unistd.h>

#include "shelf_fixture.h"

#include "platform/fs/fs.h"
#include "platform/shell/recording_shell.h"
#include "tests/support/shelf_access.h"

namespace {

using namespace shelf;
using shelf_testing::cp932;
using shelf_testing::ShelfFixture;

// Stores the fields without checking them. The normalisation test relies on this to build times
// such as 23:60 or the 90th of January.
LocalTime at(int year, int month, int day, int hour, int minute, int second = 0) {
    LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

class Launching : public ShelfFixture {
protected:
    void SetUp() override {
        shell = &recording;
        window.given_shell = shell;
        working_folder = platform::fs::current_folder();
    }
    void TearDown() override { platform::fs::set_current_folder(working_folder); }

    // Makes a plain bookend and turns it into a launch bookend in place. The file need not exist,
    // which the tests for missing targets use. Tests that arrange or reload the shelf look their
    // items up again instead of keeping this index.
    int add_launch(CHoldTana& shelf, const std::string& file, int tier, double x) {
        int i = shelf.add_bookend(tier, nullptr, x);
        shelf.make_launch_bookend(i, temp / file);
        return i;
    }

    platform::shell::RecordingShell recording;
    platform::shell::RecordingShell* shell = nullptr;
    std::string working_folder;
};

TEST_F(Launching, StartsTheTargetOrSaysItIsMissing) {
    temp.write("docs/plan.txt", "x");
    CHoldTana shelf(&window);
    load(shelf);
    int present = add_launch(shelf, "docs/plan.txt", 0, 0);
    int missing = add_launch(shelf, "docs/gone.txt", 0, 10);
    temp.mkdir("docs/folder.txt");
    int folder = add_launch(shelf, "docs/folder.txt", 0, 20);

    EXPECT_EQ(shelf.launch_item(present), CHoldTana::Launch::started);
    EXPECT_EQ(shell->take_lines(), (std::vector<std::string>{"open " + (temp / "docs/plan.txt")}));
    // The shell starts the target in its folder; this process stays where
    // it was, or relative paths given at start-up would name other places.
    EXPECT_EQ(platform::fs::current_folder(), working_folder);
    EXPECT_TRUE(window.asked.empty());

    for (int index : {missing, folder}) {
        window.asked.clear();
        const std::string target = CHoldTana::launch_target(shelf.items()[index]);
        EXPECT_EQ(shelf.launch_item(index), CHoldTana::Launch::failed) << target;
        EXPECT_TRUE(shell->take_lines().empty()) << target;
        ASSERT_EQ(window.asked.size(), 1u) << target;
        EXPECT_EQ(window.asked[0].text, cp932("【") + target + cp932("】\r\nが見当たらない為、起動できません。"));
        EXPECT_EQ(window.asked[0].title, cp932("起動型ブックエンド"));
        EXPECT_EQ(window.asked[0].type, BoxType::one_button);
    }
}

TEST_F(Launching, ARunStartsTheLaunchItemsUpToTheNextDividerOnItsTier) {
    for (const char* f : {"1.txt", "2.txt", "3.txt", "4.txt"}) temp.write(f, "x");
    CHoldTana shelf(&window);
    load(shelf);
    shelf.add_bookend(0, nullptr, 0);  // ブックエンド(000)
    add_launch(shelf, "1.txt", 0, 100);
    int jump = shelf.add_bookend(0, nullptr, 150);
    shelf.make_jump_bookend(jump, folder());
    add_launch(shelf, "2.txt", 1, 160);  // another tier
    add_launch(shelf, "3.txt", 0, 200);
    shelf.add_bookend(0, nullptr, 300);  // the next divider
    add_launch(shelf, "4.txt", 0, 400);
    shelf.arrange();

    shelf.launch_run(index_of(shelf, cp932("ブックエンド(000)")));
    EXPECT_EQ(shell->take_lines(), (std::vector<std::string>{"open " + (temp / "1.txt"), "open " + (temp / "3.txt")}));
}

// One row of the alarm table. The name becomes part of the test name, so it may hold only letters,
// digits and underscores. An empty "after" means the alarm is cleared once it has fired.
struct AlarmCase {
    const char* name;
    const char* alarm;
    LocalTime now;
    bool fires;
    const char* after;
};

// GoogleTest finds this overload through the namespace of AlarmCase and prints the case name when
// a test fails, instead of the bytes of the struct.
void PrintTo(const AlarmCase& c, std::ostream* out) { *out << c.name; }

class AlarmSchedule : public Launching, public ::testing::WithParamInterface<AlarmCase> {};

TEST_P(AlarmSchedule, FiresOnceAndReschedules) {
    const AlarmCase& c = GetParam();
    temp.write("doc.txt", "x");
    CHoldTana shelf(&window);
    load(shelf);
    int i = add_launch(shelf, "doc.txt", 0, 0);
    shelf.set_alarm(i, c.alarm);
    writable(shelf).items()[i].set_modified(false);
    window.now = c.now;

    shelf.check_alarms();
    EXPECT_EQ(shell->take_lines().size(), c.fires ? 1u : 0u);
    EXPECT_EQ(shelf.items()[i].alarm(), c.after);
    EXPECT_EQ(shelf.items()[i].modified(), c.fires ? 1 : 0);

    // A second check at the same time finds nothing due.
    shelf.check_alarms();
    EXPECT_TRUE(shell->take_lines().empty());
}

// Repeats advance until they pass the current time: a daily 09:00 alarm checked on 5 March moves
// to the 6th at 11:00, but to the 5th at 08:00. A month after 31 January is 31 February, which
// carries over to 3 March in 2026. Yearly repeats change only the year, so 29 February stays in
// the text even for 2027. Rescheduled text has no seconds. Text that is no date counts as overdue
// and, having no repeat letter, is cleared.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlarmSchedule,
    ::testing::Values(
        AlarmCase{"daily_on_time", "2026/03/01#09:00#d", at(2026, 3, 1, 9, 0, 5), true, "2026/03/02#09:00#d"},
        AlarmCase{"daily_days_missed", "2026/03/01#09:00#d", at(2026, 3, 5, 11, 0), true, "2026/03/06#09:00#d"},
        AlarmCase{"daily_later_today", "2026/03/01#09:00#d", at(2026, 3, 5, 8, 0), true, "2026/03/05#09:00#d"},
        AlarmCase{"not_yet_due", "2026/03/01#09:00#d", at(2026, 3, 1, 8, 59, 59), false, "2026/03/01#09:00#d"},
        AlarmCase{"once_is_cleared", "2026/03/01#09:00", at(2026, 3, 1, 9, 0), true, ""},
        AlarmCase{"unknown_letter_is_once", "2026/03/01#09:00#x", at(2026, 3, 2, 0, 0), true, ""},
        AlarmCase{"monthly_from_jan_31", "2026/01/31#10:00#m", at(2026, 1, 31, 10, 0), true, "2026/03/03#10:00#m"},
        AlarmCase{"monthly_over_year_end", "2026/12/15#10:00#m", at(2026, 12, 15, 10, 0), true, "2027/01/15#10:00#m"},
        AlarmCase{"hourly_past_midnight", "2026/03/01#23:30#h", at(2026, 3, 1, 23, 30), true, "2026/03/02#00:30#h"},
        AlarmCase{"hourly_at_month_end", "2026/04/30#23:30#h", at(2026, 4, 30, 23, 45), true, "2026/05/01#00:30#h"},
        AlarmCase{"daily_into_leap_day", "2028/02/28#22:00#d", at(2028, 2, 28, 22, 0), true, "2028/02/29#22:00#d"},
        AlarmCase{"daily_past_february", "2026/02/28#22:00#d", at(2026, 2, 28, 23, 0), true, "2026/03/01#22:00#d"},
        AlarmCase{"daily_over_year_end", "2026/12/31#10:00#d", at(2026, 12, 31, 10, 0), true, "2027/01/01#10:00#d"},
        AlarmCase{"weekly_on_time", "2026/03/02#09:00#w", at(2026, 3, 2, 9, 0), true, "2026/03/09#09:00#w"},
        AlarmCase{"weekly_weeks_missed", "2026/03/02#09:00#w", at(2026, 3, 20, 10, 0), true, "2026/03/23#09:00#w"},
        AlarmCase{"weekly_over_month_end", "2026/03/30#09:00#w", at(2026, 3, 30, 9, 0), true, "2026/04/06#09:00#w"},
        AlarmCase{"yearly_keeps_feb_29", "2024/02/29#08:00#y", at(2026, 3, 1, 8, 0), true, "2027/02/29#08:00#y"},
        AlarmCase{"seconds_not_yet", "2026/03/01#09:00:30#d", at(2026, 3, 1, 9, 0, 10), false, "2026/03/01#09:00:30#d"},
        AlarmCase{"seconds_dropped_when_written", "2026/03/01#09:00:30#d", at(2026, 3, 1, 9, 0, 30), true,
                  "2026/03/02#09:00#d"},
        AlarmCase{"not_a_date_fires_at_once", "tomorrow", at(2026, 3, 1, 9, 0), true, ""}),
    [](const ::testing::TestParamInfo<AlarmCase>& info) { return std::string(info.param.name); });

TEST_F(Launching, OnlyPlainAndLaunchBookendsFire) {
    for (const char* f : {"1.txt", "2.txt"}) temp.write(f, "x");
    temp.mkdir("F");
    CHoldTana shelf(&window);
    load(shelf);
    const char* due = "2026/01/01#00:00#d";
    shelf.add_bookend(0, nullptr, 0);
    add_launch(shelf, "1.txt", 0, 100);
    add_launch(shelf, "2.txt", 0, 200);
    shelf.make_jump_bookend(shelf.add_bookend(1, nullptr, 0), temp / "F");
    shelf.arrange();
    for (CHoldBind& item : writable(shelf).items()) {
        if (item.item_class() != kClassLaunchBookend) item.set_alarm(due);
        item.set_modified(false);
    }
    const int plain = index_of(shelf, cp932("ブックエンド(000)"));
    window.now = at(2026, 1, 1, 0, 0, 1);

    shelf.check_alarms();
    EXPECT_EQ(shell->take_lines(), (std::vector<std::string>{"open " + (temp / "1.txt"), "open " + (temp / "2.txt")}));
    EXPECT_EQ(shelf.items()[plain].alarm(), "2026/01/02#00:00#d");
    for (const CHoldBind& item : shelf.items()) {
        if (item.item_class() & (kClassPlainBookend | kClassLaunchBookend)) continue;
        EXPECT_EQ(item.alarm(), due) << item.title();
        EXPECT_EQ(item.modified(), 0) << item.title();
    }
}

TEST_F(Launching, AnAlarmOnAMissingTargetShowsTheMessageAndIsRescheduled) {
    CHoldTana shelf(&window);
    load(shelf);
    int i = add_launch(shelf, "gone.txt", 0, 0);
    writable(shelf).items()[i].set_alarm("2026/05/01#07:15#y");
    window.now = at(2026, 5, 1, 7, 15);

    shelf.check_alarms();
    ASSERT_EQ(window.asked.size(), 1u);
    EXPECT_EQ(window.asked[0].title, cp932("起動型ブックエンド"));
    EXPECT_EQ(shelf.items()[i].alarm(), "2027/05/01#07:15#y");
}

TEST_F(Launching, AlarmTextsReadByPosition) {
    struct Case {
        const char* text;
        LocalTime time;
        char repeat;
    } cases[] = {
        {"2026/03/01#09:05", at(2026, 3, 1, 9, 5), 0},
        {"2026/03/01#09:05#m", at(2026, 3, 1, 9, 5), 'm'},
        {"2026-03-01 09:05 h", at(2026, 3, 1, 9, 5), 'h'},  // separators are never looked at
        {"2026/03/01#09:05:42#w", at(2026, 3, 1, 9, 5, 42), 'w'},
        {"2026/03/01#09:05:42", at(2026, 3, 1, 9, 5), 0},  // too short for seconds
        {"2026/03/01#09:05#Y", at(2026, 3, 1, 9, 5), 0},   // letters are small
        {"2026/3", at(2026, 3, 0, 0, 0), 0},
        {"", at(0, 0, 0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        char repeat = 'z';
        LocalTime t = CHoldTana::parse_alarm(c.text, repeat);
        EXPECT_EQ(CHoldTana::compare_times(t, c.time), 0) << c.text;
        EXPECT_EQ(repeat, c.repeat) << c.text;
    }
    EXPECT_EQ(CHoldTana::format_alarm(at(2026, 3, 1, 9, 5), 0), "2026/03/01#09:05");
    EXPECT_EQ(CHoldTana::format_alarm(at(2026, 3, 1, 9, 5), 'd'), "2026/03/01#09:05#d");
}

TEST_F(Launching, NormaliseCarriesOverflowsUpward) {
    struct Case {
        LocalTime in;
        LocalTime out;
    } cases[] = {
        {at(2026, 1, 31, 23, 60), at(2026, 2, 1, 0, 0)},
        {at(2026, 2, 29, 10, 0), at(2026, 3, 1, 10, 0)},
        {at(2028, 2, 29, 10, 0), at(2028, 2, 29, 10, 0)},
        {at(2100, 2, 29, 10, 0), at(2100, 2, 29, 10, 0)},  // every fourth year is a leap year here
        {at(2026, 4, 31, 0, 0), at(2026, 5, 1, 0, 0)},
        {at(2026, 12, 32, 0, 0), at(2027, 1, 1, 0, 0)},
        {at(2026, 12, 31, 47, 125), at(2027, 1, 2, 1, 5)},
        {at(2026, 13, 15, 0, 0), at(2027, 1, 15, 0, 0)},
        {at(2026, 1, 90, 0, 0), at(2026, 3, 31, 0, 0)},
    };
    for (const Case& c : cases) {
        LocalTime t = c.in;
        CHoldTana::normalise_time(t);
        EXPECT_EQ(CHoldTana::format_alarm(t, 0), CHoldTana::format_alarm(c.out, 0)) << CHoldTana::format_alarm(c.in, 0);
    }
}

TEST_F(Launching, AlarmTextIsCutToItsField) {
    CHoldTana shelf(&window);
    load(shelf);
    int i = shelf.add_bookend(0, nullptr, 0);
    shelf.set_alarm(i, "2026/03/01#09:00#d" + std::string(40, 'x'));
    EXPECT_EQ(shelf.items()[i].alarm(), "2026/03/01#09:00#d" + std::string(13, 'x'));
    // A double-byte character across the end is left out whole.
    const std::string wide = std::string(30, 'a') + cp932("時");
    shelf.set_alarm(i, wide);
    EXPECT_EQ(shelf.items()[i].alarm(), std::string(30, 'a'));
    EXPECT_EQ(shelf.items()[i].modified(), 1);
}

TEST_F(Launching, ReadOnlyTargetsFollowTheDisk) {
    temp.write("doc.txt", "x");
    temp.write("other.txt", "x");
    CHoldTana shelf(&window);
    load(shelf);
    int doc = add_launch(shelf, "doc.txt", 0, 0);
    add_launch(shelf, "other.txt", 0, 100);
    for (CHoldBind& item : writable(shelf).items()) item.set_modified(true);
    window.answers = {kAnswerOk};
    ASSERT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);

    ASSERT_TRUE(platform::fs::set_read_only(temp / "doc.txt", true));
    shelf.read_folder(folder(), LaunchTargetCheck::off);
    doc = shelf.find_launch_bookend(temp / "doc.txt");
    EXPECT_EQ(shelf.items()[doc].target_read_only(), 0) << "only the checking reload looks";

    shelf.read_folder(folder(), LaunchTargetCheck::on);
    doc = shelf.find_launch_bookend(temp / "doc.txt");
    EXPECT_EQ(shelf.items()[doc].target_read_only(), 1);
    EXPECT_EQ(shelf.items()[doc].modified(), 1);
    EXPECT_EQ(shelf.items()[shelf.find_launch_bookend(temp / "other.txt")].modified(), 0);
    EXPECT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);

    shelf.read_folder(folder(), LaunchTargetCheck::off);
    EXPECT_EQ(shelf.items()[shelf.find_launch_bookend(temp / "doc.txt")].target_read_only(), 1) << "saved";
    EXPECT_EQ(shelf.refresh_launch_read_only(), 0);
    ASSERT_TRUE(platform::fs::set_read_only(temp / "doc.txt", false));
    EXPECT_EQ(shelf.refresh_launch_read_only(), 1);
}

// Locking stores the file's state on the item whatever the file had before:
// a target that was read-only already is stored locked too.
TEST_F(Launching, LockingStoresTheTargetsStateAlsoWhenItHadItAlready) {
    struct Case {
        const char* name;
        bool read_only_before;
        bool lock;
    };
    const Case cases[] = {
        {"lock_writable", false, true},
        {"lock_read_only", true, true},
        {"unlock_read_only", true, false},
        {"unlock_writable", false, false},
    };
    for (const Case& c : cases) {
        temp.write("doc.txt", "x");
        ASSERT_TRUE(platform::fs::set_read_only(temp / "doc.txt", false));
        CHoldTana shelf(&window);
        load(shelf);
        add_launch(shelf, "doc.txt", 0, 0);
        for (CHoldBind& item : writable(shelf).items()) item.set_modified(true);
        window.answers = {kAnswerOk};
        ASSERT_EQ(shelf.write_folder(), shelf::SaveOutcome::written) << c.name;
        ASSERT_TRUE(platform::fs::set_read_only(temp / "doc.txt", c.read_only_before));
        // The loaded item says unlocked while the file says otherwise.
        shelf.read_folder(folder(), LaunchTargetCheck::off);
        const int doc = shelf.find_launch_bookend(temp / "doc.txt");
        ASSERT_GE(doc, 0) << c.name;

        EXPECT_TRUE(shelf.lock_launch_target(doc, c.lock)) << c.name;
        EXPECT_EQ(platform::fs::is_read_only(temp / "doc.txt"), c.lock) << c.name;
        EXPECT_EQ(shelf.items()[doc].target_read_only(), c.lock ? 1 : 0) << c.name;
        const shelf::SaveOutcome saved = shelf.write_folder();
        EXPECT_TRUE(saved == shelf::SaveOutcome::written || saved == shelf::SaveOutcome::unchanged) << c.name;
        shelf.read_folder(folder(), LaunchTargetCheck::off);
        EXPECT_EQ(shelf.items()[shelf.find_launch_bookend(temp / "doc.txt")].target_read_only(), c.lock ? 1 : 0)
            << c.name << ": stored";
        ASSERT_TRUE(platform::fs::set_read_only(temp / "doc.txt", false));
    }
}

}  // namespace
