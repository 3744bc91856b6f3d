/*
 * Checks a file against a text in pieces of up to 64 KB and stops at the first difference. The
 * descriptor is opened first and then examined with fstat, so type and size belong to the very
 * file that is read. A size other than the text's settles the answer without a read; otherwise the
 * loop compares until the end of the file.
 */
#include "platform/fs/file_compare.h"

#include "platform/fs/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform::fs {

Comparison compare_file(std::string_view path, std::string_view content, FinalLink link) {
    const std::string native = detail::native_path(path);
    // Not waiting at the open of a FIFO; only a regular file is compared.
    const int fd = open(native.c_str(),
                        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (link == FinalLink::refuse ? O_NOFOLLOW : 0));
    if (fd < 0) return Comparison::unreadable;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return Comparison::unreadable;
    }
    if (static_cast<std::uint64_t>(st.st_size) != content.size()) {
        close(fd);
        return Comparison::different;
    }
    // Read to the end whatever the size said: a file may grow while read.
    char buffer[65536];
    std::size_t at = 0;
    Comparison result = Comparison::same;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result = Comparison::unreadable;
            break;
        }
        if (n == 0) {
            if (at != content.size()) result = Comparison::different;
            break;
        }
        const auto got = static_cast<std::size_t>(n);
        // at never exceeds content.size(), so the subtraction cannot wrap. The length test comes
        // first to keep memcmp inside content: with 10 bytes expected, 8 matched and 5 more read,
        // 5 > 2 gives different.
        if (got > content.size() - at || std::memcmp(buffer, content.data() + at, got) != 0) {
            result = Comparison::different;
            break;
        }
        at += got;
    }
    close(fd);
    return result;
}

}  // namespace platform::fs
