// How long this process has been running, for start-up timings that must
// include what happens before main (loading the libraries).
#pragma once

namespace platform::sys {

// Seconds since the system started this process. The system records the
// start in steps of 1/100 s and rounds it down, so the age is at most that
// much too long. Negative when it cannot be found out.
double process_age_seconds();

}  // namespace platform::sys
