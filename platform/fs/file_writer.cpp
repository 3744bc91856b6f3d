#include "platform/fs/file_writer.h"

#include "platform/fs/native_path.h"
#include "platform/fs/rescue_copies.h"
#include "platform/fs/temp_files.h"
#include "platform/fs/whole_writes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <new>
#include <string>
#include <system_error>
#include <thread>

namespace platform::fs::detail {

namespace {

void sync_folder(const std::string& native_folder) {
    int fd = open(native_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Reads to the end, or to head_bytes; false with errno set (EFBIG once more
// than most_bytes came, as from a file that grows while it is read).
bool read_fd(int fd, std::string& out, std::uint64_t most_bytes = UINT64_MAX, std::uint64_t head_bytes = UINT64_MAX) {
    char buffer[65536];
    for (;;) {
        const std::uint64_t want = std::min<std::uint64_t>(sizeof buffer, head_bytes - out.size());
        if (want == 0) return true;
        ssize_t n = read(fd, buffer, static_cast<std::size_t>(want));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (out.size() + static_cast<std::size_t>(n) > most_bytes) {
            errno = EFBIG;
            return false;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

Status keep_rescue(const std::string& target, const Previous& previous, std::string_view data,
                   std::string_view shown_path, std::string& rescue) {
    Status kept = keep_rescue_copy(target, previous, data, rescue);
    if (kept) return kept;
    return failure_because("write", shown_path, kept.code,
                           "no rescue copy of its content could be kept (" + kept.message + ")");
}

// Opens the file for a write in place without following a link; a missing
// file is created, after its rescue copy says so. -1 with the status.
int open_in_place(const std::string& native, const std::string& target, std::string_view data,
                  std::string_view shown_path, Previous& previous, std::string& rescue, Status& status) {
    int fd = open(native.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        previous = Previous{};
        if (!(status = keep_rescue(target, previous, data, shown_path, rescue))) return -1;
        fd = open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            int code = errno;
            drop_rescue_copy(rescue);
            status = failure("write", shown_path, code);
        }
        return fd;
    }
    if (fd < 0) {
        status = errno == ELOOP ? failure_because("write", shown_path, ELOOP, "it is a symbolic link")
                                : failure("write", shown_path, errno);
        return -1;
    }
    struct stat st {};
    previous.present = true;
    previous.content.clear();
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !read_fd(fd, previous.content)) {
        int code = errno;
        close(fd);
        status = S_ISREG(st.st_mode) ? failure("write", shown_path, code)
                                     : failure_because("write", shown_path, EINVAL, "it is not a regular file");
        return -1;
    }
    if (!(status = keep_rescue(target, previous, data, shown_path, rescue))) {
        close(fd);
        return -1;
    }
    return fd;
}

// In place, for folders that refuse new names or renames. A rescue copy of the
// old content is synced first, so a stop in the middle can be undone at the
// folder's next load; space is reserved so a full disk is found before the old
// content is touched; the file is cut to the new length only after everything
// is written.
Status write_in_place(const std::string& native, std::string_view data, std::string_view shown_path) {
    std::string target = absolute_target(native);
    if (target.empty()) return failure("write", shown_path, errno);
    // A rescue copy left from a write that was cut off is settled first: the
    // half-written file must not become the previous content of this write.
    std::string reason;
    if (settle_rescue_copy(target, reason) == Settled::failed) return failure_because("write", shown_path, EIO, reason);

    Previous previous;
    std::string rescue;
    Status status;
    int fd = open_in_place(native, target, data, shown_path, previous, rescue, status);
    if (fd < 0) return status;
    auto fail = [&](int code) {
        // Undone now when possible; otherwise the rescue copy undoes it later.
        bool back = previous.present ? replace_content(fd, previous.content) : unlink(native.c_str()) == 0;
        close(fd);
        if (back) drop_rescue_copy(rescue);
        return failure("write", shown_path, code);
    };
    if (!data.empty()) {
        int reserve = posix_fallocate(fd, 0, static_cast<off_t>(data.size()));
        if (reserve == ENOSPC || reserve == EFBIG || reserve == EDQUOT) return fail(reserve);
    }
    if (!replace_content(fd, data)) return fail(errno);
    if (close(fd) != 0) return failure("write", shown_path, errno);
    drop_rescue_copy(rescue);
    return success();
}

bool rename_refused(int code) { return code == EACCES || code == EBUSY || code == EPERM || code == EXDEV; }

}  // namespace

int read_native(const std::string& native, std::string& out, FinalLink link, std::uint64_t most_bytes,
                std::uint64_t head_bytes) {
    out.clear();
    // What is not a regular file is refused before it is opened: opening a
    // FIFO waits for a writer, and a device may act on being opened.
    struct stat st {};
    const bool looked = link == FinalLink::refuse ? lstat(native.c_str(), &st) == 0 : stat(native.c_str(), &st) == 0;
    if (!looked) return errno;
    if (S_ISLNK(st.st_mode)) return ELOOP;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return kNotRegularFile;
    // Opened without waiting and looked at again: the name may have been
    // given to something else in between.
    int fd = open(native.c_str(),
                  O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (link == FinalLink::refuse ? O_NOFOLLOW : 0));
    if (fd < 0) return errno;
    int code = 0;
    if (fstat(fd, &st) != 0)
        code = errno;
    else if (S_ISDIR(st.st_mode))
        code = EISDIR;
    else if (!S_ISREG(st.st_mode))
        code = kNotRegularFile;
    else if (static_cast<std::uint64_t>(st.st_size) > most_bytes)
        code = EFBIG;
    if (code == 0) {
        try {
            const auto size = std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), head_bytes);
            if (size > 0) out.reserve(static_cast<std::size_t>(size));
            if (!read_fd(fd, out, most_bytes, head_bytes)) code = errno;
        } catch (const std::bad_alloc&) {
            code = ENOMEM;
        }
    }
    close(fd);
    if (code != 0) out.clear();
    return code;
}

namespace {

// From this size on, writing and syncing a file takes long enough that the
// search of its folder for stale temporary files is made beside it.
constexpr std::size_t kCleanupBesideFrom = 256 * 1024;

// Removes the stale temporary files of a folder before a write there: at
// once, or on a thread of its own while the write goes on; not at all when
// the folder is as this process left it tidy in this visit. The thread
// never outlives the object.
class StaleTempCleanup {
public:
    StaleTempCleanup(std::string native_folder, bool beside) : m_folder(std::move(native_folder)) {
        m_skipped = !stale_search_due(m_folder);
        if (m_skipped) return;
        if (beside) {
            try {
                m_thread = std::thread([this] { m_removed = search(m_folder); });
                return;
            } catch (const std::system_error&) {
                // no thread to be had: done at once
            }
        }
        m_removed = search(m_folder);
    }
    ~StaleTempCleanup() { finish(); }
    StaleTempCleanup(const StaleTempCleanup&) = delete;
    StaleTempCleanup& operator=(const StaleTempCleanup&) = delete;

    // Waits for the search; the number of files it removed.
    int finish() {
        if (m_thread.joinable()) {
            m_thread.join();
            m_joined = true;
        }
        return m_removed;
    }
    // After the write: the folder as it is now needs no search, unless this
    // one found stale files (there may be more of them to come).
    void note_written() {
        if (finish() == 0) note_tidy_folder(m_folder);
    }
    // What a write that found the disk full may win back: the search made
    // now when it was skipped, the one beside the write when it ran there.
    // A search made before the write freed what it could already.
    int free_room() {
        if (m_skipped) {
            m_skipped = false;
            return search(m_folder);
        }
        return m_thread.joinable() || m_joined ? finish() : 0;
    }

private:
    static int search(const std::string& folder) {
        const int removed = remove_stale_temp_files(folder);
        if (removed > 0) note_untidy_folder(folder);
        return removed;
    }

    const std::string m_folder;
    int m_removed = 0;
    bool m_skipped = false;
    bool m_joined = false;
    std::thread m_thread;
};

}  // namespace

int create_temp_beside(const std::string& native_folder, mode_t mode, std::string& temp_path) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned n = counter.fetch_add(1);
        temp_path = join_path(native_folder, temp_name(getpid(), n));
        int fd = open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

namespace {
TempFileMaker temp_file_maker = create_temp_beside;
}  // namespace

TempFileMaker set_temp_file_maker(TempFileMaker maker) {
    TempFileMaker previous = temp_file_maker;
    temp_file_maker = maker;
    return previous;
}

Status write_native_atomic(const std::string& native, std::string_view data, std::string_view shown_path,
                           Placement placement) {
    // The path itself, never what a link there names.
    struct stat old;
    bool had_old = look(native, old);
    if (had_old && S_ISDIR(old.st_mode)) return failure("write", shown_path, EISDIR);
    // A read-only file stays unchanged, whoever runs the program.
    if (had_old && S_ISREG(old.st_mode) && (old.st_mode & 0222) == 0) return failure("write", shown_path, EACCES);
    if (placement == Placement::in_place) return write_in_place(native, data, shown_path);
    bool may_write_in_place = placement == Placement::replace;

    std::string folder = split_path(native).folder;
    StaleTempCleanup cleanup(folder, data.size() >= kCleanupBesideFrom);
    std::string temp;
    int fd = temp_file_maker(folder, 0666, temp);
    if (fd < 0) {
        if (may_write_in_place && (errno == EACCES || errno == EPERM)) return write_in_place(native, data, shown_path);
        return failure("write", shown_path, errno);
    }
    auto abandon = [&](int code) {
        close(fd);
        unlink(temp.c_str());
        return failure("write", shown_path, code);
    };
    if (!write_all(fd, data) || fsync(fd) != 0) {
        const int code = errno;
        // The room stale files took may be what the write lacked: once they
        // are gone, the write is made again.
        if ((code == ENOSPC || code == EDQUOT) && cleanup.free_room() > 0) {
            close(fd);
            unlink(temp.c_str());
            return write_native_atomic(native, data, shown_path, placement);
        }
        return abandon(code);
    }
    if (had_old && S_ISREG(old.st_mode)) {
        if (fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Only the owner or root may hand a file over; the content matters more.
        }
        if (fchmod(fd, old.st_mode & 07777) != 0) return abandon(errno);
    }
    if (close(fd) != 0) {
        int code = errno;
        unlink(temp.c_str());
        return failure("write", shown_path, code);
    }
    cleanup.finish();  // before the rename, as when it ran first
    if (rename(temp.c_str(), native.c_str()) != 0) {
        int code = errno;
        unlink(temp.c_str());
        if (may_write_in_place && rename_refused(code)) return write_in_place(native, data, shown_path);
        return failure("write", shown_path, code);
    }
    sync_folder(folder);
    cleanup.note_written();
    return success();
}

}  // namespace platform::fs::detail
