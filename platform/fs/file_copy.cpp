// Copying one file or link under a temporary name, renamed into place.
#include "platform/fs/fs.h"

#include "platform/fs/file_writer.h"
#include "platform/fs/hidden_list.h"
#include "platform/fs/native_path.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform::fs {

using namespace detail;

namespace {

// Copies from the current offsets to the end of from_fd. On false, errno is still that of the
// failed read or write, which copy_regular returns as its code.
bool copy_content(int from_fd, int to_fd) {
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = read(from_fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        ssize_t done = 0;
        // write may take less than it was given: if 40000 of 65536 bytes go out, the next round
        // sends the remaining 25536 from offset 40000.
        while (done < n) {
            ssize_t w = write(to_fd, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += w;
        }
    }
}

// The copy under a temporary name in the destination folder; 0 or the errno.
int copy_regular(const std::string& from, const struct stat& source, const std::string& folder, std::string& temp) {
    // The type was examined by name before; if a link has taken that name since, O_NOFOLLOW makes
    // this open fail instead of copying the link's target.
    int in = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return errno;
    int out = create_temp_beside(folder, 0600, temp);
    if (out < 0) {
        int code = errno;
        close(in);
        return code;
    }
    struct timespec times[2] = {source.st_atim, source.st_mtim};
    int code = 0;
    // The order matters: the times are set last, since writing the content would move the write
    // time again. The file starts as 0600, so others cannot read it while it is incomplete, and
    // gets the source's permission bits once the content is synced; set-user-ID, set-group-ID and
    // sticky bits are not carried over.
    if (!copy_content(in, out) || fsync(out) != 0 || fchmod(out, source.st_mode & 0777) != 0 ||
        futimens(out, times) != 0)
        code = errno;
    close(in);
    // A late write error may first show at close, so it counts too, but it does not replace an
    // earlier code.
    if (close(out) != 0 && code == 0) code = errno;
    if (code != 0) unlink(temp.c_str());
    return code;
}

// Recreates the link with the same target text, which is neither resolved nor adjusted to the new
// folder. Returns 0 or the errno; on success temp names the new link, ready for the rename in
// copy_file.
int copy_link(const std::string& from, const struct stat& source, const std::string& folder, std::string& temp) {
    std::string target(static_cast<std::size_t>(source.st_size) + 1, '\0');
    ssize_t n = readlink(from.c_str(), target.data(), target.size());
    if (n < 0) return errno;
    // readlink adds no terminator and returns the length, so the string is cut to exactly that
    // many bytes.
    target.resize(static_cast<std::size_t>(n));
    // A unique name, taken by a file first and then replaced by the link.
    int fd = create_temp_beside(folder, 0600, temp);
    if (fd < 0) return errno;
    close(fd);
    // symlink fails with EEXIST on a name that is taken, so the placeholder has to go first.
    unlink(temp.c_str());
    if (symlink(target.c_str(), temp.c_str()) != 0) return errno;
    struct timespec times[2] = {source.st_atim, source.st_mtim};
    if (utimensat(AT_FDCWD, temp.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        int code = errno;
        unlink(temp.c_str());
        return code;
    }
    return 0;
}

}  // namespace

Status copy_file(std::string_view from, std::string_view to) {
    std::string native_from = native_path(from);
    std::string native_to = native_path(to);
    struct stat source;
    if (!look(native_from, source)) return failure("copy", from, ENOENT);
    if (!S_ISREG(source.st_mode) && !S_ISLNK(source.st_mode))
        return failure("copy", from, S_ISDIR(source.st_mode) ? EISDIR : EINVAL);
    if (native_to.empty()) return failure("copy to", to, ENOENT);
    std::string folder = split_path(native_to).folder;
    std::string temp;
    int code = S_ISLNK(source.st_mode) ? copy_link(native_from, source, folder, temp)
                                       : copy_regular(native_from, source, folder, temp);
    if (code != 0) return failure("copy to", to, code);
    // The temporary name lies in the destination's own folder, so the rename stays within one
    // folder and replaces an existing file or link in a single step. Until then the old
    // destination is untouched.
    if (rename(temp.c_str(), native_to.c_str()) != 0) {
        code = errno;
        unlink(temp.c_str());
        return failure("copy to", to, code);
    }
    // The listed state follows the source both ways: an unlisted source also clears the state of a
    // destination that was listed before. If this step fails, the copy itself stays in place.
    return set_listed(native_to, is_listed(native_from));
}

}  // namespace platform::fs
