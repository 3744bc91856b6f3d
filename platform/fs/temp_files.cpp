#include "platform/fs/temp_files.h"

#include "platform/fs/native_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform::fs::detail {

namespace {

constexpr std::string_view kPrefix = ".quirelta-tmp-";
constexpr std::string_view kHiddenList = ".hidden";
// No write takes this long; a file this old is left over whatever its name
// says (its process number may have been given to another process since).
constexpr time_t kSafeAgeSeconds = 60 * 60;

struct FolderCloser {
    void operator()(DIR* d) const { closedir(d); }
};

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The process number of a temporary name, or -1.
pid_t writer_of(std::string_view name) {
    if (!is_temp_name(name)) return -1;
    std::string_view rest = name.substr(kPrefix.size());
    std::string_view digits = rest.substr(0, rest.find('-'));
    long long pid = -1;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || pid <= 0 || pid > 0x7fffffff) return -1;
    return static_cast<pid_t>(pid);
}

// When the process started, in seconds since the epoch, or -1 when that
// cannot be told (no /proc, or the process is gone).
long long process_start_seconds(pid_t pid) {
    static const long long boot = [] {
        FILE* f = fopen("/proc/stat", "re");
        if (!f) return -1LL;
        char line[256];
        long long value = -1;
        while (fgets(line, sizeof line, f)) {
            if (sscanf(line, "btime %lld", &value) == 1) break;
        }
        fclose(f);
        return value;
    }();
    const long ticks_per_second = sysconf(_SC_CLK_TCK);
    if (boot < 0 || ticks_per_second <= 0) return -1;
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FILE* f = fopen(path.c_str(), "re");
    if (!f) return -1;
    char text[1024];
    const size_t n = fread(text, 1, sizeof text - 1, f);
    fclose(f);
    text[n] = 0;
    // The name in parentheses may hold blanks and parentheses of its own:
    // the fields are counted from the last ')'; the start time is field 22.
    const char* p = strrchr(text, ')');
    if (!p) return -1;
    unsigned long long start_ticks = 0;
    int field = 2;
    for (const char* q = p + 1; *q; ++q) {
        if (*q != ' ') continue;
        if (++field == 22) {
            if (sscanf(q + 1, "%llu", &start_ticks) != 1) return -1;
            return boot + static_cast<long long>(start_ticks / static_cast<unsigned long long>(ticks_per_second));
        }
    }
    return -1;
}

bool is_stale(int folder_fd, const char* name) {
    struct stat st;
    if (fstatat(folder_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)) return false;
    if (time(nullptr) - st.st_mtim.tv_sec >= kSafeAgeSeconds) return true;
    pid_t pid = writer_of(name);
    return pid > 0 && !writer_is_alive(pid, st.st_mtim.tv_sec);
}

bool stamp_from(const struct stat& st, FolderStamp& out) {
    if (!S_ISDIR(st.st_mode)) return false;
    out.device = st.st_dev;
    out.inode = st.st_ino;
    out.write_time = st.st_mtim;
    return true;
}

bool stamp_of(const std::string& native_folder, FolderStamp& out) {
    struct stat st;
    return stat(native_folder.c_str(), &st) == 0 && stamp_from(st, out);
}

// One key for a folder however its path ends.
std::string folder_key(const std::string& native_folder) {
    std::string key = native_folder;
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
}

// The folders left tidy in this visit; windows of one process may save on
// other threads, hence the lock.
struct TidyFolders {
    std::mutex lock;
    std::unordered_map<std::string, FolderStamp> stamps;
};

TidyFolders& tidy_folders() {
    static TidyFolders tidy;
    return tidy;
}

// A visit writes in a handful of folders; a program that never begins one
// must not collect them without end.
constexpr std::size_t kMostTidyFolders = 4096;

}  // namespace

bool writer_is_alive(pid_t pid, time_t written) {
    if (pid == getpid()) return true;
    // EPERM: a live process of another user.
    if (kill(pid, 0) != 0 && errno == ESRCH) return false;
    const long long started = process_start_seconds(pid);
    // The boot time is kept in whole seconds: a start clearly after the
    // last write is another process.
    constexpr long long kClockSlack = 2;
    return started < 0 || started <= static_cast<long long>(written) + kClockSlack;
}


bool stale_search_due(const std::string& native_folder) {
    FolderStamp now;
    if (!stamp_of(native_folder, now)) return true;
    TidyFolders& tidy = tidy_folders();
    std::lock_guard<std::mutex> hold(tidy.lock);
    const auto known = tidy.stamps.find(folder_key(native_folder));
    return known == tidy.stamps.end() || !(known->second == now);
}

void note_tidy_folder(const std::string& native_folder) {
    FolderStamp now;
    if (stamp_of(native_folder, now))
        note_tidy_listing(native_folder, now);
    else
        note_untidy_folder(native_folder);
}

bool stamp_folder(int folder_fd, FolderStamp& out) {
    struct stat st;
    return fstat(folder_fd, &st) == 0 && stamp_from(st, out);
}

void note_tidy_listing(const std::string& native_folder, const FolderStamp& before) {
    TidyFolders& tidy = tidy_folders();
    std::lock_guard<std::mutex> hold(tidy.lock);
    if (tidy.stamps.size() >= kMostTidyFolders) tidy.stamps.clear();
    tidy.stamps[folder_key(native_folder)] = before;
}

void note_untidy_folder(const std::string& native_folder) {
    TidyFolders& tidy = tidy_folders();
    std::lock_guard<std::mutex> hold(tidy.lock);
    tidy.stamps.erase(folder_key(native_folder));
}

void forget_stale_searches() {
    TidyFolders& tidy = tidy_folders();
    std::lock_guard<std::mutex> hold(tidy.lock);
    tidy.stamps.clear();
}

std::string temp_name(pid_t pid, unsigned n) {
    return std::string(kPrefix) + std::to_string(pid) + "-" + std::to_string(n);
}

bool is_temp_name(std::string_view name) {
    if (name == kLockFileName) return true;
    if (name.substr(0, kPrefix.size()) != kPrefix) return false;
    std::string_view rest = name.substr(kPrefix.size());
    std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !all_digits(rest.substr(0, dash))) return false;
    // The copies of a backup number theirs "c<n>".
    std::string_view counter = rest.substr(dash + 1);
    if (!counter.empty() && counter.front() == 'c') counter.remove_prefix(1);
    return all_digits(counter);
}

bool remove_if_stale_temp(int folder_fd, const char* name) {
    return is_temp_name(name) && is_stale(folder_fd, name) && unlinkat(folder_fd, name, 0) == 0;
}

int remove_stale_temp_files(const std::string& native_folder) {
    std::unique_ptr<DIR, FolderCloser> dir(opendir(native_folder.c_str()));
    if (!dir) return 0;
    int fd = dirfd(dir.get());
    int removed = 0;
    while (dirent* d = readdir(dir.get())) {
        if (is_temp_name(d->d_name) && is_stale(fd, d->d_name) && unlinkat(fd, d->d_name, 0) == 0) ++removed;
    }
    return removed;
}

bool holds_only_program_leftovers(const std::string& native_folder) {
    std::unique_ptr<DIR, FolderCloser> dir(opendir(native_folder.c_str()));
    if (!dir) return false;
    int fd = dirfd(dir.get());
    bool any = false;
    while (dirent* d = readdir(dir.get())) {
        std::string_view name = d->d_name;
        if (name == "." || name == "..") continue;
        if (name != kHiddenList && !(is_temp_name(name) && is_stale(fd, d->d_name))) return false;
        any = true;
    }
    return any;
}

}  // namespace platform::fs::detail
