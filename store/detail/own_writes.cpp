/*
 * Keeps one process-wide map from path to the size and write time noted after a write, with a
 * single mutex held through both recording and checking.
 */
#include "store/detail/own_writes.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace store::detail {

namespace {

struct Written {
    std::uint64_t size = 0;
    platform::fs::FileTime write_time = 0;
};

// A few hundred paths are plenty: only recent writes matter.
constexpr std::size_t kRemembered = 256;

std::mutex& guard() {
    static std::mutex m;
    return m;
}

std::map<std::string, Written, std::less<>>& written() {
    static std::map<std::string, Written, std::less<>> files;
    return files;
}

}  // namespace

void note_own_write(std::string_view path, const platform::fs::Entry& entry) {
    std::lock_guard lock(guard());
    auto& files = written();
    // The limit is tested before the path is looked for, so noting a known path can also empty a
    // full map. A forgotten path merely makes is_own_write answer false.
    if (files.size() >= kRemembered) files.clear();
    files.insert_or_assign(std::string(path), Written{entry.size, entry.write_time});
}

bool is_own_write(std::string_view path, const platform::fs::Entry& entry) {
    std::lock_guard lock(guard());
    const auto& files = written();
    const auto it = files.find(path);
    return it != files.end() && !entry.is_link && it->second.size == entry.size &&
           it->second.write_time == entry.write_time;
}

}  // namespace store::detail
