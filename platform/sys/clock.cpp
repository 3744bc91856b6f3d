/*
 * Tells the time from the real clocks or from overrides kept in one mutex-guarded state, and
 * converts between calendar fields and nanosecond file times. An overridden local time is stored
 * as a start plus the steady reading at which it was set, so local_time() works out the present
 * from the steady clock, which may itself be overridden. Functions that touch the state lock it
 * and then call seconds_locked(), because seconds() would lock the same mutex again. The
 * conversions go through std::tm, while split() and join() carry the milliseconds it has no field
 * for.
 */
#include "platform/sys/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>

namespace platform::sys {
namespace {

constexpr std::int64_t nanoseconds_per_second = 1'000'000'000;
constexpr std::int64_t nanoseconds_per_millisecond = 1'000'000;

// Both overrides are read from the timer thread as well as the UI thread.
struct ClockState {
    std::mutex mutex;
    std::optional<double> steady;
    std::optional<SystemTime> local_start;
    double local_set_at = 0;  // seconds() when local_start was set
};

ClockState& state() {
    static ClockState s;
    return s;
}

double real_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The caller must hold s.mutex.
double seconds_locked(const ClockState& s) { return s.steady ? *s.steady : real_seconds(); }

std::tm to_tm(const SystemTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // A negative value lets mktime() work out whether daylight saving time applies; timegm() has
    // no use for it.
    tm.tm_isdst = -1;
    return tm;
}

SystemTime from_tm(const std::tm& tm, int milliseconds) {
    SystemTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day_of_week = tm.tm_wday;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.milliseconds = milliseconds;
    return t;
}

// Splits nanoseconds into whole seconds (rounded down, also before 1970)
// and the milliseconds within that second.
void split(fs::FileTime t, std::time_t& whole, int& milliseconds) {
    std::int64_t secs = t / nanoseconds_per_second;
    std::int64_t rest = t % nanoseconds_per_second;
    // Division rounds towards zero, so times before 1970 need a step down: t = -1 gives secs 0 and
    // rest -1, which become second -1 and 999 ms.
    if (rest < 0) {
        rest += nanoseconds_per_second;
        --secs;
    }
    whole = static_cast<std::time_t>(secs);
    milliseconds = static_cast<int>(rest / nanoseconds_per_millisecond);
}

fs::FileTime join(std::time_t whole, int milliseconds) {
    return static_cast<fs::FileTime>(whole) * nanoseconds_per_second +
           static_cast<fs::FileTime>(milliseconds) * nanoseconds_per_millisecond;
}

SystemTime add_seconds(const SystemTime& start, double elapsed) {
    std::tm tm = to_tm(start);
    std::time_t base = timegm(&tm);  // calendar arithmetic without time zone
    // Flooring keeps the milliseconds within 0-999 in both directions: 900 ms plus 0.25 s is 1150,
    // so one second and 150 ms; 0 ms minus 0.25 s is -250, so second -1 and 750 ms.
    double total_ms = start.milliseconds + std::floor(elapsed * 1000.0);
    auto whole = static_cast<std::int64_t>(std::floor(total_ms / 1000.0));
    int ms = static_cast<int>(total_ms - static_cast<double>(whole) * 1000.0);
    std::time_t moved = base + static_cast<std::time_t>(whole);
    std::tm out{};
    gmtime_r(&moved, &out);
    return from_tm(out, ms);
}

}  // namespace

double seconds() {
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    return seconds_locked(s);
}

void set_steady_override(double value) {
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    s.steady = value;
}

void advance_steady_override(double delta) {
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    // Without an override this starts one at the real clock's present value plus delta.
    s.steady = seconds_locked(s) + delta;
}

void clear_steady_override() {
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    // Keep an overridden local time running from where it stands now.
    if (s.local_start) {
        *s.local_start = add_seconds(*s.local_start, seconds_locked(s) - s.local_set_at);
        // The elapsed time above needs the overridden clock, so the reset comes after it;
        // local_set_at is then read again from the real clock, whose origin is unrelated to the
        // override's values.
        s.steady.reset();
        s.local_set_at = seconds_locked(s);
        return;
    }
    s.steady.reset();
}

SystemTime local_time() {
    ClockState& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (s.local_start) return add_seconds(*s.local_start, seconds_locked(s) - s.local_set_at);
    }
    using namespace std::chrono;
    auto now = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return file_time_to_local(now);
}

void set_local_time_override(const SystemTime& start) {
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    // Normalise once so that the reported day of the week is right.
    s.local_start = add_seconds(start, 0);
    s.local_set_at = seconds_locked(s);
}

void clear_local_time_override() {
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    s.local_start.reset();
}

fs::FileTime local_to_file_time(const SystemTime& local) {
    std::tm tm = to_tm(local);
    return join(mktime(&tm), local.milliseconds);
}

SystemTime file_time_to_local(fs::FileTime t) {
    std::time_t whole;
    int ms;
    split(t, whole, ms);
    std::tm tm{};
    localtime_r(&whole, &tm);
    return from_tm(tm, ms);
}

fs::FileTime utc_to_file_time(const SystemTime& utc) {
    std::tm tm = to_tm(utc);
    return join(timegm(&tm), utc.milliseconds);
}

SystemTime file_time_to_utc(fs::FileTime t) {
    std::time_t whole;
    int ms;
    split(t, whole, ms);
    std::tm tm{};
    gmtime_r(&whole, &tm);
    return from_tm(tm, ms);
}

}  // namespace platform::sys
