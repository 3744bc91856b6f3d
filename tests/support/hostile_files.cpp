/*
 * Puts awkward things at a path and measures peak memory. make_hostile first clears the path, then
 * creates the kind with the matching system call or through write_bytes, and reports failure as
 * false. The two memory functions read the same kernel figure, a high-water mark that does not
 * fall when memory is freed, so one piece of work is measured in a forked child.
 */
#include "tests/support/hostile_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

namespace testing_support {

const std::vector<HostileKind>& hostile_kinds() {
    // Kept by hand beside the enum: a new kind needs an entry here as well as a case in
    // hostile_name and make_hostile.
    static const std::vector<HostileKind> kinds = {HostileKind::fifo,   HostileKind::sparse_huge,
                                                   HostileKind::folder, HostileKind::link_to_zero,
                                                   HostileKind::empty,  HostileKind::binary};
    return kinds;
}

std::string_view hostile_name(HostileKind kind) {
    switch (kind) {
    case HostileKind::fifo: return "fifo";
    case HostileKind::sparse_huge: return "sparse_huge";
    case HostileKind::folder: return "folder";
    case HostileKind::link_to_zero: return "link_to_zero";
    case HostileKind::empty: return "empty";
    case HostileKind::binary: return "binary";
    }
    return "unknown";
}

void remove_any(const std::string& native_path) {
    std::error_code ignored;
    std::filesystem::remove_all(native_path, ignored);  // never follows links
}

namespace {

bool write_bytes(const std::string& path, const std::string& bytes, off_t size) {
    // O_EXCL fails if anything is at the path, even a dangling link, so nothing is written through
    // a link; the caller has to clear the path first.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // Growing the file leaves a hole that reads as zeros and takes no blocks on file systems with
    // sparse files. A size of 0 keeps just the bytes.
    if (ok && size > static_cast<off_t>(bytes.size())) ok = ftruncate(fd, size) == 0;
    return close(fd) == 0 && ok;
}

}  // namespace

bool make_hostile(const std::string& path, HostileKind kind) {
    remove_any(path);
    switch (kind) {
    case HostileKind::fifo: return mkfifo(path.c_str(), 0644) == 0;
    // off_t{64} makes the shift happen in off_t, since 64 << 30 (68719476736) overflows a 32-bit
    // int.
    case HostileKind::sparse_huge: return write_bytes(path, "\r\n[a]\r\nk=v\r\n", off_t{64} << 30);
    case HostileKind::folder: return mkdir(path.c_str(), 0755) == 0;
    case HostileKind::link_to_zero: return symlink("/dev/zero", path.c_str()) == 0;
    case HostileKind::empty: return write_bytes(path, "", 0);
    case HostileKind::binary: {
        std::mt19937 random(4817);
        std::string bytes(64 * 1024, '\0');
        // About a third of the bytes are forced to NUL; the fixed seed gives the same content on
        // each run.
        for (char& c : bytes) c = static_cast<char>(random() % 3 == 0 ? 0 : random());
        return write_bytes(path, bytes, 0);
    }
    }
    return false;
}

std::uint64_t peak_resident_bytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes.
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

std::uint64_t peak_memory_of_child(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child < 0) return 0;
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where RUSAGE_CHILDREN would mix in children waited
    // for earlier.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

}  // namespace testing_support
