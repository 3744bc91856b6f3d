// Whether a file holds a given text, found without reading the file into
// memory of its own: it is compared piece by piece as it is read.
#pragma once

#include "platform/fs/fs.h"

#include <string_view>

namespace platform::fs {

enum class Comparison {
    same,        // the file holds exactly `content`
    different,   // it holds something else
    unreadable,  // it could not be read (missing, a folder, no permission)
};

// `path` is CP932; a final link is followed or refused as for read_file.
Comparison compare_file(std::string_view path, std::string_view content, FinalLink link = FinalLink::follow);

}  // namespace platform::fs
