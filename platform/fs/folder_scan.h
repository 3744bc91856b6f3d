// Lists a folder of many entries with the look at each entry spread over a
// few threads: the status of every entry and, for every folder among them,
// whether a given name exists inside it (one lookup each, as a loader asks
// it of every subfolder). The threads are started and ended within the call;
// the result is the same as a listing followed by the lookups on one thread.
#pragma once

#include "platform/fs/fs.h"

#include <string_view>
#include <vector>

namespace platform::fs {

struct FolderScan {
    // As list_folder gives them: the same entries in the same order.
    std::vector<Entry> entries;
    // Per entry: 1 when it is a folder and `inner` exists inside it
    // (anything, a link too: a final link is not followed).
    std::vector<char> holds_inner;
};

// `inner` is a CP932 name (or relative path) below each folder entry; empty
// to look up nothing.
Status scan_folder(std::string_view folder, std::string_view inner, FolderScan& out);

}  // namespace platform::fs
