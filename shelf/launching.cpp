// Launching and alarms.
// First version: the read-only state of the launch targets, as loading needs
// it; launching and the alarms follow in the full version of this file.
#include "platform/fs/fs.h"
#include "shelf/shelf.h"

namespace shelf {

std::string CHoldTana::launch_target(const CHoldBind& item) {
    if (item.link.size() < kLaunchPrefix.size()) return {};
    return item.link.substr(kLaunchPrefix.size());
}

int CHoldTana::refresh_launch_read_only() {
    if (m_folder.empty() || m_list_folder.empty()) return 0;
    int changed = 0;
    for (CHoldBind& item : m_items) {
        int before = item.target_read_only;
        item.target_read_only = 0;
        if (item.item_class() != kClassLaunchBookend) continue;
        std::string target = launch_target(item);
        if (platform::fs::is_file(target) && platform::fs::is_read_only(target)) item.target_read_only = 1;
        if (item.target_read_only != before) {
            item.modified = 1;
            ++changed;
        }
    }
    return changed;
}

}  // namespace shelf
