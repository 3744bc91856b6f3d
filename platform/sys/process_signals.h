// Signals the program handles itself rather than die of. A write past the
// file-size limit (ulimit -f) would end the process in the middle of a
// backup or a save; ignored, the write fails with EFBIG like any other
// failed write, and the program reports it.
#pragma once

namespace platform::sys {

// Called once at start, before any thread is made.
void keep_running_past_file_size_limit();

}  // namespace platform::sys
