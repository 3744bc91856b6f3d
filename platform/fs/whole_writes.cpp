/*
 * Gives write and pwrite an all-or-failure result: one loop counts the bytes done and hands that
 * count to a step, which writes the remainder from there.
 */
#include "platform/fs/whole_writes.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace platform::fs::detail {

namespace {

// Calls `step(done)` until the whole size is written or a call fails for
// another reason than an interruption.
template <typename Step>
bool whole(std::size_t size, Step step) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = step(done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A short write only moves the count on: 10 bytes of which 4 went out leave a next step of
        // 6 from offset 4.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool write_all(int fd, std::string_view data) {
    return whole(data.size(), [&](std::size_t done) { return write(fd, data.data() + done, data.size() - done); });
}

bool pwrite_all(int fd, std::string_view data) {
    return whole(data.size(), [&](std::size_t done) {
        return pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
    });
}

bool replace_content(int fd, std::string_view content) {
    // Truncating after the write cuts off what a longer old content left behind; fsync comes last
    // so that it covers both changes.
    return pwrite_all(fd, content) && ftruncate(fd, static_cast<off_t>(content.size())) == 0 && fsync(fd) == 0;
}

}  // namespace platform::fs::detail
