#include "store/merged_write.h"

namespace store {

namespace {

// Rounds of reading and merging before the last one is written whatever
// happens meanwhile.
constexpr int kMergeRounds = 4;

}  // namespace

bool write_merged(std::string_view path, const std::function<void(CHoldini&)>& merge, std::string* error) {
    for (int round = 1;; ++round) {
        CHoldini ini(path);
        merge(ini);
        if (ini.changed() && round < kMergeRounds && ini.changed_on_disk()) {
            ini.set_changed(false);
            continue;
        }
        const bool written = ini.flush();
        std::string reason = written ? ini.refused_write() : ini.last_error();
        // Tried once; the store must not try again when it is closed.
        ini.set_changed(false);
        if (reason.empty()) return true;
        if (error) *error = std::move(reason);
        return false;
    }
}

}  // namespace store
