// Folder handles: listing, copying and removing by name below an open folder.
#include "platform/fs/folder_handle.h"

#include "platform/fs/file_writer.h"
#include "platform/fs/hidden_list.h"
#include "platform/fs/native_path.h"
#include "platform/fs/temp_files.h"
#include "platform/text/codec.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform::fs {

using namespace detail;

namespace {

constexpr int kOpenFolder = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
// Parts the system copies in one call: small enough that a copy of a large
// file reports its progress, large enough to cost nothing.
constexpr std::size_t kCopyPart = 8 << 20;
// Reads of a file that changes under them before its copy fails.
constexpr int kCopyAttempts = 3;

CopyProgressHook& progress_hook() {
    static CopyProgressHook hook;
    return hook;
}

void report_progress(const std::string& name, std::uint64_t copied) {
    if (const CopyProgressHook& hook = progress_hook()) hook(name, copied);
}

// A name of one entry: not empty, no '/', not "." or "..".
bool plain_name(const std::string& native) {
    return !native.empty() && native != "." && native != ".." && native.find('/') == std::string::npos;
}

std::string shown(const std::string& folder, std::string_view name) {
    return folder.empty() || folder.back() == '/' ? folder + std::string(name) : folder + "/" + std::string(name);
}

EntryKind kind_of_mode(unsigned mode) {
    if (S_ISREG(mode)) return EntryKind::file;
    if (S_ISDIR(mode)) return EntryKind::folder;
    if (S_ISLNK(mode)) return EntryKind::link;
    return EntryKind::other;
}

// Kind and own time of one entry; false when it vanished.
bool look_at(int folder_fd, const char* name, FolderEntry& out) {
    struct statx stx;
    if (statx(folder_fd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MTIME | STATX_SIZE, &stx) ==
        0) {
        out.kind = kind_of_mode(stx.stx_mode);
        out.write_time = static_cast<FileTime>(stx.stx_mtime.tv_sec) * 1000000000 + stx.stx_mtime.tv_nsec;
        out.size = out.kind == EntryKind::file || out.kind == EntryKind::link ? stx.stx_size : 0;
        return true;
    }
    if (errno != ENOSYS) return false;
    struct stat st;
    if (fstatat(folder_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    out.kind = kind_of_mode(st.st_mode);
    out.write_time = file_time(st.st_mtim);
    out.size = out.kind == EntryKind::file || out.kind == EntryKind::link ? static_cast<std::uint64_t>(st.st_size) : 0;
    return true;
}

// Whether an unnamed file can be given a name through /proc (checked once).
bool can_link_unnamed() {
    static const bool usable = access("/proc/self/fd", X_OK) == 0;
    return usable;
}

std::string fd_path(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A name no entry of the folder has, for the moment before a rename.
std::string temp_name() {
    static std::atomic<unsigned> counter{0};
    return ".quirelta-tmp-" + std::to_string(getpid()) + "-c" + std::to_string(counter.fetch_add(1));
}

bool copy_by_reading(int in, int out, CopyBuffer& buffer, const std::string& name, std::uint64_t copied) {
    for (;;) {
        ssize_t n = read(in, buffer.data(), CopyBuffer::size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        ssize_t done = 0;
        while (done < n) {
            ssize_t w = write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += w;
        }
        copied += static_cast<std::uint64_t>(n);
        report_progress(name, copied);
    }
}

// The content from the start of `in` to its end; the system copies it where
// it can (no round trip through this process), else the buffer does.
bool copy_content(int in, int out, off_t size, CopyBuffer& buffer, const std::string& name) {
    if (size == 0) return copy_by_reading(in, out, buffer, name, 0);  // a file may report 0 and still hold bytes
    off_t copied = 0;
    for (;;) {
        ssize_t n = copy_file_range(in, nullptr, out, nullptr, kCopyPart, 0);
        if (n > 0) {
            copied += n;
            report_progress(name, static_cast<std::uint64_t>(copied));
            continue;
        }
        if (n == 0) return true;
        if (errno == EINTR) continue;
        const bool unsupported = errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
                                 errno == EBADF || errno == ETXTBSY;
        if (!unsupported || copied != 0) return false;
        return copy_by_reading(in, out, buffer, name, 0);
    }
}

// Puts a finished unnamed file under `name` in the folder: directly when
// the name is free, else under a temporary name renamed over the old entry.
int name_unnamed(int file_fd, int folder_fd, const std::string& name, CopyMode mode) {
    const std::string from = fd_path(file_fd);
    if (mode == CopyMode::new_entry) {
        if (linkat(AT_FDCWD, from.c_str(), folder_fd, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
        if (errno != EEXIST) return errno;
        // Someone made the name meanwhile: it is replaced like any old entry,
        // but the content is made durable first.
        if (fdatasync(file_fd) != 0) return errno;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = temp_name();
        if (linkat(AT_FDCWD, from.c_str(), folder_fd, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        if (renameat(folder_fd, temp.c_str(), folder_fd, name.c_str()) != 0) {
            int code = errno;
            unlinkat(folder_fd, temp.c_str(), 0);
            return code;
        }
        return 0;
    }
    return EEXIST;
}

// The new file being written: unnamed where the system allows, else under
// a temporary name in the folder.
struct NewFile {
    int fd = -1;
    std::string temp;  // native path of the named temporary file, or empty

    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() { reset(); }
    void reset() {
        if (fd >= 0) close(fd);
        fd = -1;
        if (!temp.empty()) unlink(temp.c_str());
        temp.clear();
    }
};

int start_new_file(int folder_fd, const std::string& native_folder, NewFile& out) {
    if (can_link_unnamed()) {
        out.fd = openat(folder_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (out.fd >= 0) return 0;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    }
    out.fd = create_temp_beside(native_folder, 0600, out.temp);
    return out.fd >= 0 ? 0 : errno;
}

// The source as it stands: a change of its content shows in one of these.
bool same_state(const struct stat& a, const struct stat& b) {
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// One reading of the source into a new file; 0, kSourceKeptChanging when
// the source changed meanwhile, or the errno.
int copy_once(int in, const struct stat& source, int to_folder, const std::string& native_to, const std::string& name,
              CopyMode mode, CopyBuffer& buffer, NewFile& out) {
    if (lseek(in, 0, SEEK_SET) != 0) return errno;
    if (int code = start_new_file(to_folder, native_to, out); code != 0) return code;
    struct timespec times[2] = {source.st_atim, source.st_mtim};
    const bool durable = mode == CopyMode::replace;
    errno = 0;
    if (!copy_content(in, out.fd, source.st_size, buffer, name) || fchmod(out.fd, source.st_mode & 0777) != 0 ||
        futimens(out.fd, times) != 0 || (durable && fdatasync(out.fd) != 0))
        return errno != 0 ? errno : EIO;
    struct stat after;
    if (fstat(in, &after) != 0) return errno;
    return same_state(source, after) ? 0 : kSourceKeptChanging;
}

int copy_regular(int from_folder, const std::string& name, int to_folder, const std::string& native_to, CopyMode mode,
                 CopyBuffer& buffer) {
    // Never blocks on a fifo put in the file's place, never follows a link.
    int in = openat(from_folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (in < 0) return errno;
    NewFile out;
    int code = kSourceKeptChanging;
    for (int attempt = 0; attempt < kCopyAttempts && code == kSourceKeptChanging; ++attempt) {
        struct stat source {};
        if (fstat(in, &source) != 0) {
            code = errno;
            break;
        }
        if (!S_ISREG(source.st_mode)) {
            code = S_ISDIR(source.st_mode) ? EISDIR : EINVAL;
            break;
        }
        out.reset();
        code = copy_once(in, source, to_folder, native_to, name, mode, buffer, out);
    }
    close(in);
    if (code != 0) return code;
    if (out.temp.empty()) return name_unnamed(out.fd, to_folder, name, mode);
    if (close(out.fd) != 0) {
        out.fd = -1;
        return errno;
    }
    out.fd = -1;
    if (renameat(AT_FDCWD, out.temp.c_str(), to_folder, name.c_str()) != 0) return errno;
    out.temp.clear();
    return 0;
}

int copy_link(int from_folder, const std::string& name, int to_folder, CopyMode mode) {
    struct stat source;
    if (fstatat(from_folder, name.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    if (!S_ISLNK(source.st_mode)) return EINVAL;
    std::string target(static_cast<std::size_t>(source.st_size) + 256, '\0');
    ssize_t n = readlinkat(from_folder, name.c_str(), target.data(), target.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) >= target.size()) return ENAMETOOLONG;
    target.resize(static_cast<std::size_t>(n));
    struct timespec times[2] = {source.st_atim, source.st_mtim};
    // A link appears whole, but its time is set after it is made, so it is
    // made under a temporary name in every case.
    (void)mode;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = temp_name();
        if (symlinkat(target.c_str(), to_folder, temp.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        int code = 0;
        if (utimensat(to_folder, temp.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0 ||
            renameat(to_folder, temp.c_str(), to_folder, name.c_str()) != 0)
            code = errno;
        if (code != 0) unlinkat(to_folder, temp.c_str(), 0);
        return code;
    }
    return EEXIST;
}

// A folder whose only entry is a ".hidden" list.
bool holds_only_hidden_list(int folder_fd, const std::string& name) {
    int fd = openat(folder_fd, name.c_str(), kOpenFolder | O_NOFOLLOW);
    if (fd < 0) return false;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return false;
    }
    bool only = true;
    bool seen = false;
    while (dirent* d = readdir(dir)) {
        std::string_view entry = d->d_name;
        if (entry == "." || entry == "..") continue;
        if (entry == HiddenList::file_name)
            seen = true;
        else
            only = false;
    }
    closedir(dir);
    return only && seen;
}

}  // namespace

// The bytes are left uninitialised, as copy_by_reading writes out only what read has just filled
// in.
CopyBuffer::CopyBuffer() : m_bytes(new char[size]) {}

void set_copy_progress_hook(CopyProgressHook hook) { progress_hook() = std::move(hook); }

FolderHandle::FolderHandle(int fd, std::string path, std::string native)
    : m_fd(fd), m_path(std::move(path)), m_native(std::move(native)) {}

FolderHandle::~FolderHandle() {
    if (m_fd >= 0) close(m_fd);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)), m_native(std::move(other.m_native)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_native = std::move(other.m_native);
    }
    return *this;
}

FolderHandle FolderHandle::open(std::string_view path, Status& status) {
    std::string native = native_path(path);
    int fd = native.empty() ? -1 : ::open(native.c_str(), kOpenFolder);
    if (fd < 0) {
        status = failure("open", path, native.empty() ? ENOENT : errno);
        return {};
    }
    status = success();
    std::string shown_path(path);
    while (shown_path.size() > 1 && shown_path.back() == '/') shown_path.pop_back();
    return FolderHandle(fd, std::move(shown_path), std::move(native));
}

FolderHandle FolderHandle::open_child(std::string_view name, Status& status) const {
    const std::string child_path = shown(m_path, name);
    const std::string native = platform::text::to_utf8(name);
    if (!is_open() || !plain_name(native)) {
        status = failure("open", child_path, is_open() ? EINVAL : EBADF);
        return {};
    }
    int fd = openat(m_fd, native.c_str(), kOpenFolder | O_NOFOLLOW);
    if (fd < 0) {
        status = failure("open", child_path, errno);
        return {};
    }
    status = success();
    return FolderHandle(fd, child_path, join_path(m_native, native));
}

FolderId FolderHandle::identity() const {
    FolderId id;
    if (is_open() && !identity_of(m_fd, id)) id = {};
    return id;
}

std::vector<FolderId> FolderHandle::lineage() const {
    return is_open() ? folder_lineage_of(m_fd) : std::vector<FolderId>{};
}

FolderHandle FolderHandle::open_parent(Status& status) const {
    const std::size_t shown_cut = m_path.rfind('/');
    const std::size_t native_cut = m_native.rfind('/');
    if (!is_open() || shown_cut == std::string::npos || native_cut == std::string::npos) {
        status = failure("open", m_path + "/..", is_open() ? EINVAL : EBADF);
        return {};
    }
    int fd = openat(m_fd, "..", kOpenFolder);
    if (fd < 0) {
        status = failure("open", m_path + "/..", errno);
        return {};
    }
    status = success();
    return FolderHandle(fd, shown_cut == 0 ? "/" : m_path.substr(0, shown_cut),
                        native_cut == 0 ? "/" : m_native.substr(0, native_cut));
}

Status FolderHandle::list(std::vector<FolderEntry>& out, bool* hidden_list) const {
    out.clear();
    if (hidden_list) *hidden_list = false;
    int fd = is_open() ? openat(m_fd, ".", kOpenFolder) : -1;
    if (fd < 0) return failure("list", m_path, is_open() ? errno : EBADF);
    DIR* dir = fdopendir(fd);
    if (!dir) {
        int code = errno;
        close(fd);
        return failure("list", m_path, code);
    }
    errno = 0;
    while (dirent* d = readdir(dir)) {
        std::string_view name = d->d_name;
        if (name == "." || name == "..") continue;
        if (name == HiddenList::file_name) {
            if (hidden_list) *hidden_list = true;
            continue;
        }
        // The program's own temporary files are never copied or counted;
        // those a stopped copy or save left behind go as the walk meets them.
        if (is_temp_name(name)) {
            remove_if_stale_temp(m_fd, d->d_name);
            errno = 0;
            continue;
        }
        FolderEntry e;
        // A folder's time is never needed; the kind the listing reports is
        // enough for it and for the special files.
        if (d->d_type == DT_DIR) {
            e.kind = EntryKind::folder;
        } else if (d->d_type == DT_FIFO || d->d_type == DT_SOCK || d->d_type == DT_CHR || d->d_type == DT_BLK) {
            e.kind = EntryKind::other;
        } else if (!look_at(m_fd, d->d_name, e)) {
            errno = 0;
            continue;  // vanished meanwhile
        }
        e.name = platform::text::to_cp932(name);
        out.push_back(std::move(e));
        errno = 0;
    }
    int code = errno;
    closedir(dir);
    if (code != 0) return failure("list", m_path, code);
    return success();
}

std::unordered_set<std::string> FolderHandle::hidden_names() const {
    std::unordered_set<std::string> names;
    if (!is_open()) return names;
    HiddenList list(m_native);
    if (!list.load()) return names;
    for (const std::string& native : list.names()) names.insert(platform::text::to_cp932(native));
    return names;
}

Status FolderHandle::make_child(std::string_view name) const {
    const std::string native = platform::text::to_utf8(name);
    if (!is_open() || !plain_name(native)) return failure("make", shown(m_path, name), is_open() ? EINVAL : EBADF);
    if (mkdirat(m_fd, native.c_str(), 0777) != 0) return failure("make", shown(m_path, name), errno);
    return success();
}

Status FolderHandle::copy_entry_from(const FolderHandle& source, std::string_view name, CopyMode mode,
                                     CopyBuffer& buffer) const {
    const std::string native = platform::text::to_utf8(name);
    if (!is_open() || !source.is_open() || !plain_name(native))
        return failure("copy to", shown(m_path, name), !plain_name(native) ? EINVAL : EBADF);
    struct stat st;
    if (fstatat(source.m_fd, native.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return failure("copy", shown(source.m_path, name), errno);
    int code;
    if (S_ISLNK(st.st_mode))
        code = copy_link(source.m_fd, native, m_fd, mode);
    else if (S_ISREG(st.st_mode))
        code = copy_regular(source.m_fd, native, m_fd, m_native, mode, buffer);
    else
        return failure("copy", shown(source.m_path, name), S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    if (code == kSourceKeptChanging)
        return failure_because("copy", shown(source.m_path, name), code, "it kept changing while it was copied");
    if (code != 0) return failure("copy to", shown(m_path, name), code);
    return success();
}

Status FolderHandle::remove_entry(std::string_view name) const {
    const std::string native = platform::text::to_utf8(name);
    if (!is_open() || !plain_name(native)) return failure("remove", shown(m_path, name), is_open() ? EINVAL : EBADF);
    if (unlinkat(m_fd, native.c_str(), 0) != 0) return failure("remove", shown(m_path, name), errno);
    return success();
}

Status FolderHandle::remove_child_folder(std::string_view name) const {
    const std::string native = platform::text::to_utf8(name);
    if (!is_open() || !plain_name(native)) return failure("remove", shown(m_path, name), is_open() ? EINVAL : EBADF);
    if (unlinkat(m_fd, native.c_str(), AT_REMOVEDIR) == 0) return success();
    int code = errno;
    if ((code == ENOTEMPTY || code == EEXIST) && holds_only_hidden_list(m_fd, native)) {
        HiddenList inside(join_path(m_native, native));
        if (inside.load() && inside.store() && unlinkat(m_fd, native.c_str(), AT_REMOVEDIR) == 0) return success();
        code = errno;
    }
    return failure("remove", shown(m_path, name), code);
}

Status FolderHandle::update_hidden(const std::vector<std::pair<std::string, bool>>& changes) const {
    if (!is_open()) return failure("update", shown(m_path, HiddenList::file_name), EBADF);
    HiddenList list(m_native);
    Status s = list.load();
    if (!s) return s;
    for (const auto& [name, listed] : changes) list.set(platform::text::to_utf8(name), listed);
    return list.store();
}

}  // namespace platform::fs
