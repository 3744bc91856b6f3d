#include "platform/fs/file_writer.h"

#include "platform/fs/native_path.h"
#include "platform/fs/temp_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform::fs::detail {

namespace {

bool write_all(int fd, std::string_view data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool pwrite_all(int fd, std::string_view data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void sync_folder(const std::string& native_folder)
{
    int fd = open(native_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// In place, for folders that refuse new names or renames; a link there is
// refused, never written through. Space is reserved first so a full disk is
// found before the old content is touched; the file is cut to the new length
// only after everything is written.
Status write_in_place(const std::string& native, std::string_view data, std::string_view shown_path)
{
    int fd = open(native.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == ELOOP)
            return failure_because("write", shown_path, ELOOP, "it is a symbolic link");
        return failure("write", shown_path, errno);
    }
    if (!data.empty()) {
        int reserve = posix_fallocate(fd, 0, static_cast<off_t>(data.size()));
        if (reserve == ENOSPC || reserve == EFBIG || reserve == EDQUOT) {
            close(fd);
            return failure("write", shown_path, reserve);
        }
    }
    if (!pwrite_all(fd, data) || ftruncate(fd, static_cast<off_t>(data.size())) != 0 || fsync(fd) != 0) {
        int code = errno;
        close(fd);
        return failure("write", shown_path, code);
    }
    if (close(fd) != 0)
        return failure("write", shown_path, errno);
    return success();
}

bool rename_refused(int code)
{
    return code == EACCES || code == EBUSY || code == EPERM || code == EXDEV;
}

}  // namespace

int read_native(const std::string& native, std::string& out, FinalLink link)
{
    out.clear();
    int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | (link == FinalLink::refuse ? O_NOFOLLOW : 0));
    if (fd < 0)
        return errno;
    struct stat st{};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        return EISDIR;
    }
    if (st.st_size > 0)
        out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int code = errno;
            close(fd);
            out.clear();
            return code;
        }
        if (n == 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return 0;
}

int create_temp_beside(const std::string& native_folder, mode_t mode, std::string& temp_path)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned n = counter.fetch_add(1);
        temp_path = join_path(native_folder, temp_name(getpid(), n));
        int fd = open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

Status write_native_atomic(const std::string& native, std::string_view data, std::string_view shown_path,
                           Placement placement)
{
    // The path itself, never what a link there names.
    struct stat old;
    bool had_old = look(native, old);
    if (had_old && S_ISDIR(old.st_mode))
        return failure("write", shown_path, EISDIR);
    // A read-only file stays unchanged, whoever runs the program.
    if (had_old && S_ISREG(old.st_mode) && (old.st_mode & 0222) == 0)
        return failure("write", shown_path, EACCES);
    if (placement == Placement::in_place)
        return write_in_place(native, data, shown_path);
    bool may_write_in_place = placement == Placement::replace;

    std::string folder = split_path(native).folder;
    remove_stale_temp_files(folder);
    std::string temp;
    int fd = create_temp_beside(folder, 0666, temp);
    if (fd < 0) {
        if (may_write_in_place && (errno == EACCES || errno == EPERM))
            return write_in_place(native, data, shown_path);
        return failure("write", shown_path, errno);
    }
    auto abandon = [&](int code) {
        close(fd);
        unlink(temp.c_str());
        return failure("write", shown_path, code);
    };
    if (!write_all(fd, data) || fsync(fd) != 0)
        return abandon(errno);
    if (had_old && S_ISREG(old.st_mode)) {
        if (fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Only the owner or root may hand a file over; the content matters more.
        }
        if (fchmod(fd, old.st_mode & 07777) != 0)
            return abandon(errno);
    }
    if (close(fd) != 0) {
        int code = errno;
        unlink(temp.c_str());
        return failure("write", shown_path, code);
    }
    if (rename(temp.c_str(), native.c_str()) != 0) {
        int code = errno;
        unlink(temp.c_str());
        if (may_write_in_place && rename_refused(code))
            return write_in_place(native, data, shown_path);
        return failure("write", shown_path, code);
    }
    sync_folder(folder);
    return success();
}

}  // namespace platform::fs::detail
