// Launching and alarms: starting the targets of launch bookend items, the
// alarm check that fires due alarms and reschedules them, and the read-only
// state of the launch targets.
#include <cctype>
#include <cstdio>

#include "platform/fs/fs.h"
#include "platform/shell/shell.h"
#include "platform/sys/clock.h"
#include "platform/text/codec.h"
#include "shelf/detail/path_checks.h"
#include "shelf/detail/stored_paths.h"
#include "shelf/shelf.h"
#include "store/file_helpers.h"
#include "store/text_helpers.h"

namespace shelf {

using namespace detail;

namespace {

// Character positions of the alarm fields.
constexpr std::size_t kYearAt = 0;
// The positions assume zero-padded fields: in 2024/05/06#07:08#d the month starts at 5, the hour
// at 11 and the repeat letter stands at 17. With seconds, as in 2024/05/06#07:08:09#d, the seconds
// take 17 and the letter moves to 20.
constexpr std::size_t kMonthAt = 5;
constexpr std::size_t kDayAt = 8;
constexpr std::size_t kHourAt = 11;
constexpr std::size_t kMinuteAt = 14;
constexpr std::size_t kSecondAt = 17;
constexpr std::size_t kRepeatWithSecondsAt = 20;

// The ordinary decimal conversion from a position (0 past the end).
int number_at(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    return store::text_to_int(text.substr(at));
}

bool is_repeat_letter(char c) { return c == 'h' || c == 'd' || c == 'w' || c == 'm' || c == 'y'; }

int month_length(int month, int year) {
    // A month outside 1 to 12 gets 31 days instead of an error, so callers must bring the month
    // into range first.
    if (month == 2) return year % 4 == 0 ? 29 : 28;
    if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
    return 31;
}

void carry_months(LocalTime& time) {
    // Working from month - 1 keeps December in its own year: month 12 is left alone, 13 becomes
    // January of the next year, and 14 of 2023 becomes month 2 of 2024.
    if (time.month > 12) {
        time.year += (time.month - 1) / 12;
        time.month = (time.month - 1) % 12 + 1;
    }
}

LocalTime now_of(ShelfWindow* window) {
    // The window's clock takes precedence, and the system clock serves only a shelf without a
    // window.
    if (window) return window->local_time();
    platform::sys::SystemTime t = platform::sys::local_time();
    return {t.year, t.month, t.day, t.hour, t.minute, t.second, t.day_of_week, t.milliseconds};
}

}  // namespace

std::string CHoldTana::launch_target(const CHoldBind& item) {
    if (item.link().size() < kLaunchPrefix.size()) return {};
    return item.link().substr(kLaunchPrefix.size());
}

CHoldTana::Launch CHoldTana::launch_item(int index) {
    if (!valid_index(index) || m_items[index].item_class() != kClassLaunchBookend) return Launch::not_launch_item;
    const std::string target = launch_target(m_items[index]);
    const std::string caption = platform::text::to_cp932("起動型ブックエンド");
    if (!names_file(target)) {
        show_message(m_wind,
                     platform::text::to_cp932("【") + target +
                         platform::text::to_cp932("】\r\nが見当たらない為、起動できません。"),
                     caption);
        return Launch::failed;
    }
    // The shell starts the target in the target's own folder; this process
    // keeps its working folder, which relative paths given at start-up and
    // the shown folder's files depend on.
    platform::shell::Shell& shell = m_wind ? m_wind->shell() : platform::shell::shell();
    platform::fs::Status started = shell.open_document(target);
    if (!started) {
        show_message(m_wind,
                     platform::text::to_cp932("【") + target +
                         platform::text::to_cp932("】\r\nを起動できませんでした。\r\n") + started.message,
                     caption);
        return Launch::failed;
    }
    return Launch::started;
}

void CHoldTana::launch_run(int index) {
    if (!valid_index(index)) return;
    const int tier = m_items[index].dan();
    for (int i = index + 1; i < item_count(); ++i) {
        if (m_items[i].dan() != tier) continue;
        int kind = m_items[i].item_class();
        if (kind & kMaskDivider) break;
        if (kind == kClassLaunchBookend) (void)launch_item(i);  // a failure was told
    }
}

void CHoldTana::set_alarm(int index, std::string_view text) {
    if (!valid_index(index)) return;
    m_items[index].set_alarm(capped(text, kCapShort));
    m_items[index].set_modified(true);
}

LocalTime CHoldTana::parse_alarm(std::string_view text, char& repeat) {
    LocalTime time;
    time.year = number_at(text, kYearAt);
    time.month = number_at(text, kMonthAt);
    time.day = number_at(text, kDayAt);
    time.hour = number_at(text, kHourAt);
    time.minute = number_at(text, kMinuteAt);
    const bool has_seconds =
        text.size() > kRepeatWithSecondsAt && std::isdigit(static_cast<unsigned char>(text[kSecondAt]));
    time.second = has_seconds ? number_at(text, kSecondAt) : 0;
    const std::size_t repeat_at = has_seconds ? kRepeatWithSecondsAt : kSecondAt;
    repeat = 0;
    if (repeat_at < text.size() && is_repeat_letter(text[repeat_at])) repeat = text[repeat_at];
    return time;
}

std::string CHoldTana::format_alarm(const LocalTime& time, char repeat) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d#%02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute);
    std::string text = buffer;
    if (repeat) {
        text += '#';
        text += repeat;
    }
    return text;
}

// Compares from year down to second, and the first difference decides. Day of week and
// milliseconds take no part, so two times within the same second are equal.
int CHoldTana::compare_times(const LocalTime& a, const LocalTime& b) {
    const int left[] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
    const int right[] = {b.year, b.month, b.day, b.hour, b.minute, b.second};
    for (int i = 0; i < 6; ++i) {
        if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
    }
    return 0;
}

// Carries overflow upwards from minutes to years. The order matters: each step may push the next
// larger field out of range. Seconds and values below the range are left as they are.
void CHoldTana::normalise_time(LocalTime& time) {
    if (time.minute >= 60) {
        time.hour += time.minute / 60;
        time.minute %= 60;
    }
    if (time.hour > 23) {
        time.day += time.hour / 24;
        time.hour %= 24;
    }
    // A month past December is carried into the year also when the day
    // needs no carry, so a monthly alarm rescheduled in December lands in
    // January.
    carry_months(time);
    // December 32 becomes day 1 of month 13, which the carry inside the loop turns into January 1
    // of the next year before the month length is looked up again.
    while (time.day > month_length(time.month, time.year)) {
        time.day -= month_length(time.month, time.year);
        ++time.month;
        carry_months(time);
    }
}

LocalTime CHoldTana::next_alarm_time(const LocalTime& alarm, const LocalTime& now, char repeat) {
    LocalTime next = alarm;
    switch (repeat) {
    case 'h':
        next.year = now.year;
        next.month = now.month;
        next.day = now.day;
        next.hour = now.hour;
        if (compare_times(next, now) <= 0) {
            ++next.hour;
            normalise_time(next);
        }
        break;
    case 'd':
        next.year = now.year;
        next.month = now.month;
        next.day = now.day;
        if (compare_times(next, now) <= 0) {
            ++next.day;
            normalise_time(next);
        }
        break;
    case 'w':
        next.year = now.year;
        next.month = now.month;
        // Whole weeks until the next one ahead: a weekly alarm missed for
        // several weeks fires once, not once per missed week.
        while (compare_times(next, now) <= 0) {
            next.day += 7;
            normalise_time(next);
        }
        break;
    case 'm':
        next.year = now.year;
        next.month = now.month;
        if (compare_times(next, now) <= 0) {
            ++next.month;
            normalise_time(next);
        }
        break;
    case 'y':
        next.year = now.year;
        if (compare_times(next, now) <= 0) ++next.year;
        break;
    default: break;
    }
    return next;
}

int CHoldTana::check_alarms() {
    const LocalTime now = now_of(m_wind);
    int fired = 0;
    for (int i = 0; i < item_count(); ++i) {
        if (!m_items[i].has_alarm()) continue;
        char repeat = 0;
        const LocalTime alarm = parse_alarm(m_items[i].alarm(), repeat);
        if (compare_times(alarm, now) > 0) continue;
        const int kind = m_items[i].item_class();
        if (kind == kClassPlainBookend) {
            launch_run(i);
        } else if (kind == kClassLaunchBookend) {
            // A target that fails is told, and the alarm still moves on.
            (void)launch_item(i);
        } else {
            continue;  // jump bookend items, folders and the parent never fire
        }
        CHoldBind& item = m_items[i];
        if (repeat) {
            item.set_alarm(capped(format_alarm(next_alarm_time(alarm, now, repeat), repeat), kCapShort));
        } else {
            item.set_alarm({});
        }
        item.set_modified(true);
        ++fired;
    }
    return fired;
}

int CHoldTana::refresh_launch_read_only() {
    if (m_folder.empty() || m_list_folder.empty()) return 0;
    int changed = 0;
    for (CHoldBind& item : m_items) {
        if (item.item_class() != kClassLaunchBookend) continue;
        // A link's permission bits are not its own: only a real file
        // carries the state.
        const std::string target = launch_target(item);
        const int now = platform::fs::is_file(target) && platform::fs::is_read_only(target) ? 1 : 0;
        if (item.target_read_only() == now) continue;
        item.set_target_read_only(now);
        ++changed;
    }
    return changed;
}

bool CHoldTana::lock_launch_target(int index, bool lock) {
    if (!valid_index(index)) return false;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    if (item.item_class() != kClassLaunchBookend) return false;
    const std::string file = launch_target(item);
    // A link is never followed: the file it names keeps its state.
    if (!platform::fs::is_file(file)) return false;
    int state = platform::fs::is_read_only(file) ? 1 : 0;
    if (state != (lock ? 1 : 0) && store::set_read_only(file, lock)) state = lock ? 1 : 0;
    // The stored state follows the file's, also when the file already had
    // the asked state (setting it marks the item).
    item.set_target_read_only(state);
    return state == (lock ? 1 : 0);
}

}  // namespace shelf
