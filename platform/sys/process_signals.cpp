/*
 * Sets the process-wide action for SIGXFSZ to ignore, a setting that also survives exec.
 */
#include "platform/sys/process_signals.h"

#include <signal.h>

namespace platform::sys {

void keep_running_past_file_size_limit() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace platform::sys
