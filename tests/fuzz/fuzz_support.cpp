/*
 * Gives fuzz runs a private folder and plain file input and output on POSIX calls. The folder is
 * made on the first call of scratch_folder and the same path is returned afterwards. A setup or
 * write that fails aborts the process, while a failed read is reported to the caller.
 */
#include "tests/fuzz/fuzz_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace fuzz {

namespace {

struct Scratch {
    std::string path;
    Scratch() {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/quirelta-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern + "/";
    }
    // Runs at a normal exit only: std::abort skips it, so a failed check leaves the folder behind.
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::string& scratch_folder() {
    static Scratch scratch;
    return scratch.path;
}

void put_old_file(const std::string& path, std::string_view bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        std::perror(path.c_str());
        std::abort();
    }
    std::size_t done = 0;
    // A write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
    // other 6.
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            std::perror(path.c_str());
            std::abort();
        }
        done += static_cast<std::size_t>(n);
    }
    // Set after the last write, which would otherwise move the file's time to now.
    const timespec long_ago[2] = {{1000000000, 0}, {1000000000, 0}};
    futimens(fd, long_ago);
    close(fd);
}

bool read_whole(const std::string& path, std::string& out) {
    out.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    // Zero means the end was reached; after a read error `out` may hold the bytes read so far.
    return n == 0;
}

}  // namespace fuzz
