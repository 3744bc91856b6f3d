// The steady clock and the local time, both of which a test or the headless
// backend can replace, so that animations and alarms run at chosen times.
#pragma once

#include "platform/fs/fs.h"

namespace platform::sys {

// A calendar time split into its fields (month 1-12, day_of_week 0 = Sunday).
struct SystemTime {
    int year = 1970;
    int month = 1;
    int day_of_week = 4;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
    bool operator==(const SystemTime&) const = default;
};

// Seconds of a steady high-resolution clock (arbitrary origin). While a
// steady override is set, its value instead.
double seconds();
void set_steady_override(double value);
void advance_steady_override(double delta);
void clear_steady_override();

// The local time now. While a local-time override is set, the set time plus
// the steady seconds elapsed since it was set (so it advances with the
// steady override as well as with the real clock).
SystemTime local_time();
void set_local_time_override(const SystemTime& start);
void clear_local_time_override();

// Conversions to and from file times (nanoseconds since the epoch, UTC).
// The local forms use the local time zone; the UTC forms none. Fields out
// of range are carried over (minute 60 is the next hour). day_of_week is
// ignored on the way in and filled in on the way out.
fs::FileTime local_to_file_time(const SystemTime& local);
SystemTime file_time_to_local(fs::FileTime t);
fs::FileTime utc_to_file_time(const SystemTime& utc);
SystemTime file_time_to_utc(fs::FileTime t);

}  // namespace platform::sys
