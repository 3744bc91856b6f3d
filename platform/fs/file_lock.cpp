#include "platform/fs/file_lock.h"

#include "platform/fs/native_path.h"
#include "platform/fs/temp_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <thread>
#include <utility>

namespace platform::fs {

namespace {

// How often a busy lock is tried again while waiting.
constexpr auto kRetryStep = std::chrono::milliseconds(2);
// No save holds its lock this long: an older lock file is a stopped copy's.
constexpr time_t kStaleLockSeconds = 30;
// A holder writes its name into the lock file right after making it: a file
// still empty this long after is that of a copy stopped in between.
constexpr time_t kNamelessLockSeconds = 3;

// Network file systems (NFS, SMB, sshfs and other FUSE systems, which may
// be either) and unknown kinds count as shared.
bool on_disk_of_this_machine_native(const std::string& native_folder) {
    struct statfs info;
    if (statfs(native_folder.c_str(), &info) != 0) return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53UL:      // ext2, ext3, ext4
    case 0x58465342UL:  // xfs
    case 0x9123683EUL:  // btrfs
    case 0x01021994UL:  // tmpfs
    case 0xF2F52010UL:  // f2fs
    case 0x2FC12FC1UL:  // zfs
    case 0xCA451A4EUL:  // bcachefs
    case 0x52654973UL:  // reiserfs
    case 0x3153464AUL:  // jfs
    case 0x794C7630UL:  // overlay
    case 0x4D44UL:      // vfat
    case 0x2011BAB0UL:  // exfat
    case 0x7366746EUL:  // ntfs3
        return true;
    default: return false;
    }
}

// Opens the file to lock without following a final link and without
// blocking on anything that is not a regular file; -1 with errno.
int open_for_lock(const std::string& native) {
    constexpr int kFlags = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = open(native.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    // A read-only file can still be locked where the system allows it.
    if (fd < 0 && errno == EACCES) fd = open(native.c_str(), O_RDONLY | kFlags);
    return fd;
}

std::string host_name() {
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

// "PID HOST": who holds a lock file.
std::string holder_text() { return std::to_string(getpid()) + " " + host_name() + "\n"; }

// A lock file whose holder was a process of this machine that is gone.
bool holder_is_gone(const std::string& path, const struct stat& existing) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    char text[300] = {};
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return false;
    char host[260] = {};
    long pid = 0;
    if (std::sscanf(text, "%ld %259s", &pid, host) != 2 || pid <= 0 || host_name() != host) return false;
    if (!detail::writer_is_alive(static_cast<pid_t>(pid), existing.st_mtim.tv_sec)) return true;
    // A killed holder that its parent has not reaped yet still answers.
    char stat_path[64];
    std::snprintf(stat_path, sizeof stat_path, "/proc/%ld/stat", pid);
    const int stat_fd = open(stat_path, O_RDONLY | O_CLOEXEC);
    if (stat_fd < 0) return false;
    char stat_text[512] = {};
    const ssize_t got = read(stat_fd, stat_text, sizeof stat_text - 1);
    close(stat_fd);
    const char* after_name = got > 0 ? std::strrchr(stat_text, ')') : nullptr;
    return after_name && (after_name[2] == 'Z' || after_name[2] == 'X');
}

// A lock file left by a copy that stopped before it released it.
bool stale_lock_file(const std::string& path, const struct stat& existing) {
    const time_t age = time(nullptr) - existing.st_mtim.tv_sec;
    if (age > kStaleLockSeconds || (existing.st_size == 0 && age > kNamelessLockSeconds)) return true;
    return holder_is_gone(path, existing);
}

// A lock file at `path` that a live save holds.
bool live_lock_file(const std::string& path) {
    struct stat existing;
    return lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) && !stale_lock_file(path, existing);
}

// The regular file at `native` flocked by a save of this machine. Nothing
// else is opened: opening a device can do things of its own.
bool flocked(const std::string& native) {
    struct stat named;
    if (lstat(native.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return false;
    const int fd = open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    int code = 0;
    while (flock(fd, LOCK_SH | LOCK_NB) != 0 && (code = errno) == EINTR) {}
    close(fd);  // drops the shared lock, if it was had
    return code == EWOULDBLOCK;
}

std::string folder_of(const std::string& native) {
    const std::size_t slash = native.rfind('/');
    return slash == std::string::npos ? std::string("./") : native.substr(0, slash + 1);
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The locked file is mostly the one a save replaced: as its last
// descriptor, the close frees the old content, which takes milliseconds
// for a large file (about 6 ms for 4 MB), so it is closed off the saving
// thread. The lock itself is released already.
void close_locked_file(int fd) {
    struct stat st;
    if (fstat(fd, &st) == 0 && st.st_nlink == 0) {
        try {
            std::thread([fd] { close(fd); }).detach();
            return;
        } catch (const std::system_error&) {
            // no thread to be had: closed here
        }
    }
    close(fd);
}

}  // namespace

FileLock::FileLock(std::string_view path, std::chrono::milliseconds wait) {
    const int code = take(detail::native_path(path), std::chrono::steady_clock::now() + wait);
    if (code != 0) m_reason = detail::failure("lock", path, code).message;
}

int FileLock::take_lock_file(const std::string& native_folder, std::chrono::steady_clock::time_point deadline) {
    const std::string path = native_folder + std::string(detail::kLockFileName);
    for (;;) {
        const bool was_tidy = !detail::stale_search_due(native_folder);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            // The lock file is no stale file: a folder known tidy stays so.
            if (was_tidy) detail::note_tidy_folder(native_folder);
            struct stat made;
            fstat(fd, &made);
            const std::string holder = holder_text();
            [[maybe_unused]] ssize_t written = write(fd, holder.data(), holder.size());
            close(fd);
            m_lock_file = path;
            m_lock_file_id = static_cast<unsigned long>(made.st_ino);
            return 0;
        }
        const int code = errno;
        if (code != EEXIST) return code;
        struct stat existing;
        if (lstat(path.c_str(), &existing) != 0) continue;  // released meanwhile
        // Only a regular file of ours is ever broken; anything else in the
        // way (a link, a folder) means this lock cannot be taken here.
        if (!S_ISREG(existing.st_mode)) return EEXIST;
        if (stale_lock_file(path, existing)) {
            unlink(path.c_str());
            continue;
        }
        if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
        std::this_thread::sleep_for(kRetryStep);
    }
}

int FileLock::take(const std::string& native, std::chrono::steady_clock::time_point deadline) {
    m_outcome = Outcome::unavailable;
    const std::string folder = folder_of(native);
    const int made = take_lock_file(folder, deadline);
    if (made == EWOULDBLOCK) {
        m_outcome = Outcome::busy;
        return made;
    }
    if (made == 0) m_outcome = Outcome::held;
    const int code = take_flock(native, deadline);
    return held() ? 0 : code;  // the lock file alone keeps other copies out
}

int FileLock::take_flock(const std::string& native, std::chrono::steady_clock::time_point deadline) {
    const auto out_of_time = [&] { return std::chrono::steady_clock::now() >= deadline; };
    for (;;) {
        const int fd = open_for_lock(native);
        if (fd < 0) return errno;
        struct stat locked_file;
        if (fstat(fd, &locked_file) != 0 || !S_ISREG(locked_file.st_mode)) {
            close(fd);
            return EINVAL;
        }
        while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            if (code == EINTR) continue;
            if (code != EWOULDBLOCK || out_of_time()) {
                close(fd);
                if (code == EWOULDBLOCK && !held()) m_outcome = Outcome::busy;
                return code;
            }
            std::this_thread::sleep_for(kRetryStep);
        }
        // The previous holder may have replaced the file while this copy
        // waited: then the lock guards nothing and is taken on the new file.
        struct stat named;
        if (lstat(native.c_str(), &named) == 0 && same_file(named, locked_file)) {
            m_fd = fd;
            m_outcome = Outcome::held;
            return 0;
        }
        close(fd);
        if (out_of_time()) {
            if (!held()) m_outcome = Outcome::busy;
            return EWOULDBLOCK;
        }
    }
}

FileLock::~FileLock() { release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_lock_file(std::exchange(other.m_lock_file, {})),
      m_lock_file_id(other.m_lock_file_id),
      m_outcome(other.m_outcome),
      m_reason(std::move(other.m_reason)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_lock_file = std::exchange(other.m_lock_file, {});
        m_lock_file_id = other.m_lock_file_id;
        m_outcome = other.m_outcome;
        m_reason = std::move(other.m_reason);
    }
    return *this;
}

bool on_disk_of_this_machine(std::string_view folder) {
    return on_disk_of_this_machine_native(detail::native_path(folder));
}

bool wait_while_locked(std::string_view path, std::chrono::milliseconds wait) {
    const std::string native = detail::native_path(path);
    const std::string lock_file = folder_of(native) + std::string(detail::kLockFileName);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (!live_lock_file(lock_file) && !flocked(native)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kRetryStep);
    }
}

void FileLock::release() {
    if (m_fd >= 0) {
        flock(m_fd, LOCK_UN);
        close_locked_file(m_fd);
        m_fd = -1;
    }
    if (!m_lock_file.empty()) {
        // Only the lock file this copy made goes (a broken one may have
        // been made anew by another copy).
        struct stat now;
        if (lstat(m_lock_file.c_str(), &now) == 0 && static_cast<unsigned long>(now.st_ino) == m_lock_file_id) {
            // Removing it changes the folder: where nothing else did since
            // it was last known tidy, the next save need not search it.
            const std::string folder = folder_of(m_lock_file);
            const bool was_tidy = !detail::stale_search_due(folder);
            unlink(m_lock_file.c_str());
            if (was_tidy) detail::note_tidy_folder(folder);
        }
        m_lock_file.clear();
    }
}

}  // namespace platform::fs
