// Monitor folders.
// First version: reading the monitor list file, as loading needs it; the
// mirror copies follow in the full version of this file.
#include "platform/fs/fs.h"
#include "shelf/shelf.h"

namespace shelf {

int CHoldTana::read_monitor_target(const std::string& folder, std::string& out) {
    std::string content;
    if (!platform::fs::is_file(folder + std::string(kMonitorFileName))) return 0;
    if (!platform::fs::read_file(folder + std::string(kMonitorFileName), content)) return 1;
    std::size_t end = content.find_first_of("\r\n");
    std::string target = content.substr(0, std::min<std::size_t>(end, 1023));
    if (!target.empty() && platform::fs::is_folder(target)) {
        if (target.back() != '/') target += '/';
        out = target;
    }
    return 1;
}

}  // namespace shelf
