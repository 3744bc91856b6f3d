// The calendar time record shared by the alarms, the backup and the helpers.
// It is the platform's own record, so times from the clock need no copying.
#pragma once

#include "platform/sys/clock.h"

namespace store {

// Fields: year, month (1-12), day_of_week (0 = Sunday), day, hour, minute,
// second, milliseconds.
using SystemTime = platform::sys::SystemTime;

}  // namespace store
