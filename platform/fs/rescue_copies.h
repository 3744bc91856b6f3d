// Rescue copies of files written in place. A file that cannot be replaced by
// a rename is overwritten where it stands, and a stop in the middle would
// leave it neither old nor new. So the previous content is first kept, synced,
// in the user's cache folder, and dropped once the new content is synced; a
// rescue copy that is still there later shows that the write was cut off.
#pragma once

#include "platform/fs/fs.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::fs::detail {

// "<cache>/quirelta4817/rescue" (native), <cache> being $XDG_CACHE_HOME or
// else ~/.cache; empty when neither can be found.
std::string rescue_folder();

// The absolute native path a rescue copy records for a native path: the
// folder's real path and the entry's own name (a final link is not resolved).
std::string absolute_target(const std::string& native);

// What was in a file before a write in place began.
struct Previous {
    bool present = false;  // false: the write creates the file
    std::string content;
};

// Keeps the previous content of target (an absolute_target) together with
// the new content, synced; rescue_path receives where.
Status keep_rescue_copy(const std::string& target, const Previous& previous, std::string_view new_content,
                        std::string& rescue_path);
// Once the new content is synced (or the previous content is back).
void drop_rescue_copy(const std::string& rescue_path);

// How a rescue copy left behind was settled.
enum class Settled {
    none,        // there was no rescue copy of that file
    finished,    // the write had ended: the file holds the new content
    restored,    // the write was cut off: the previous content is back
    superseded,  // the file was changed since by someone else: left as it is
    failed,      // the previous content could not be put back: the copy stays
};

// Settles the rescue copy of one target, if there is one; `reason` tells why
// it failed.
Settled settle_rescue_copy(const std::string& target, std::string& reason);

// Settles every rescue copy of a file at or below the native folder.
std::vector<InterruptedWrite> settle_rescue_copies_below(const std::string& native_folder);

}  // namespace platform::fs::detail
