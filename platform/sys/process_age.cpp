#include "platform/sys/process_age.h"

#include <time.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace platform::sys {

double process_age_seconds() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    // The command name in parentheses may hold blanks; the fields after it
    // are plain numbers, the start time (since boot, in clock ticks) being
    // the 20th of them.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    unsigned long long start_ticks = 0;
    for (int i = 1; i <= 20 && fields >> field; ++i) {
        if (i == 20) std::from_chars(field.data(), field.data() + field.size(), start_ticks);
    }
    const long ticks_per_second = sysconf(_SC_CLK_TCK);
    struct timespec now;
    if (start_ticks == 0 || ticks_per_second <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double now_seconds = static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
    return now_seconds - static_cast<double>(start_ticks) / static_cast<double>(ticks_per_second);
}

}  // namespace platform::sys
