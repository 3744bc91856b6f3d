#include "store/merged_write.h"

#include <memory>

namespace store {

namespace {

// Rounds of reading and merging before the last one is written whatever
// happens meanwhile.
constexpr int kMergeRounds = 4;

}  // namespace

bool write_merged(std::string_view path, const std::function<void(CHoldini&)>& merge, std::string* error,
                  KeptParse* kept) {
    std::unique_ptr<CHoldini> reused = kept ? kept->take(path) : nullptr;
    for (int round = 1;; ++round) {
        const bool from_kept = reused != nullptr;
        std::unique_ptr<CHoldini> ini = from_kept ? std::move(reused) : std::make_unique<CHoldini>(path);
        merge(*ini);
        // A kept store must hold what the file holds now: compared before a
        // write as any reading is, and also when nothing is to be written,
        // since changes found equal to a text no longer there would be lost.
        const bool stale = from_kept && !ini->changed() && !ini->file_unchanged();
        if (stale) {
            --round;  // not a round of merging: a reading follows
            continue;
        }
        if (ini->changed() && round < kMergeRounds && ini->changed_on_disk()) {
            ini->set_changed(false);
            continue;
        }
        const bool written = ini->flush();
        std::string reason = written ? ini->refused_write() : ini->last_error();
        // Tried once; the store must not try again when it is closed.
        ini->set_changed(false);
        if (kept) kept->keep(written ? std::move(ini) : nullptr);
        if (reason.empty()) return true;
        if (error) *error = std::move(reason);
        return false;
    }
}

}  // namespace store
