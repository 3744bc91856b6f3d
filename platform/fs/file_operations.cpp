// Changes to single entries: folders, removal, renaming, times, attributes,
// whole-file reads and writes.
#include "platform/fs/fs.h"

#include "platform/fs/file_writer.h"
#include "platform/fs/hidden_list.h"
#include "platform/fs/native_path.h"
#include "platform/fs/temp_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::fs {

using namespace detail;

namespace {

// Renames without replacing an existing target.
int rename_without_replacing(const std::string& from, const std::string& to) {
    // The kernel checks and renames in one step here, so a target that appears at the last moment
    // is not overwritten. Only EINVAL and ENOSYS, which mean the flag or the call is not
    // supported, lead to the fallback below.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot refuse by itself: look first.
    struct stat st;
    if (look(to, st)) return EEXIST;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

Status make_folder(std::string_view path) {
    std::string native = native_path(path);
    if (native.empty()) return failure("create folder", path, ENOENT);
    if (mkdir(native.c_str(), 0777) != 0) return failure("create folder", path, errno);
    return success();
}

// Removes an empty folder, or one whose only contents are leftovers of this program. The plain
// rmdir is tried first, so the search for leftovers is made only when the folder turns out not to
// be empty.
Status remove_folder(std::string_view path) {
    std::string native = native_path(path);
    struct stat st;
    if (!look(native, st)) return failure("remove folder", path, ENOENT);
    if (!S_ISDIR(st.st_mode)) return failure("remove folder", path, ENOTDIR);
    if (rmdir(native.c_str()) != 0) {
        int code = errno;
        // A folder that is not empty may be reported as ENOTEMPTY or EEXIST, depending on the file
        // system. Any other code is a real refusal, and nothing inside is deleted then.
        if ((code != ENOTEMPTY && code != EEXIST) || !holds_only_program_leftovers(native))
            return failure("remove folder", path, code);
        // A list that names nothing that exists and the temporary files of
        // writers that are gone are no reason to keep the folder.
        remove_stale_temp_files(native);
        std::string list = join_path(native, HiddenList::file_name);
        // A missing list is fine, as the leftovers may have been temporary files alone. The second
        // rmdir still fails if something was added in the meantime, so new content is not lost.
        if ((unlink(list.c_str()) != 0 && errno != ENOENT) || rmdir(native.c_str()) != 0)
            return failure("remove folder", path, errno);
    }
    return forget_entry(native);
}

// Removes a file, link or other entry that is not a folder, then drops its name from the hidden
// list. A failure of that last step is returned although the entry is already gone.
Status remove_file(std::string_view path) {
    std::string native = native_path(path);
    struct stat st;
    if (!look(native, st)) return failure("remove", path, ENOENT);
    if (S_ISDIR(st.st_mode)) return failure("remove", path, EISDIR);
    if (unlink(native.c_str()) != 0) return failure("remove", path, errno);
    return forget_entry(native);
}

Status rename_path(std::string_view from, std::string_view to) {
    std::string native_from = native_path(from);
    std::string native_to = native_path(to);
    struct stat st;
    if (!look(native_from, st)) return failure("rename", from, ENOENT);
    // Read before the rename, because the state is kept by name and the old name is forgotten
    // afterwards.
    bool was_listed = is_listed(native_from);
    if (int code = rename_without_replacing(native_from, native_to); code != 0) return failure("rename", from, code);
    // Both list updates are made even if the first fails, and the first failure is the one
    // returned. The rename is not undone in either case.
    Status s = forget_entry(native_from);
    Status t = set_listed(native_to, was_listed);
    return s ? t : s;
}

namespace {

// Splits nanoseconds since the epoch into seconds and a remainder. Division rounds toward zero, so
// a time before 1970 leaves a negative remainder, which the system refuses: -1 gives 0 s and -1
// ns, corrected to -1 s and 999999999 ns.
struct timespec to_timespec(FileTime t) {
    struct timespec out;
    out.tv_sec = static_cast<time_t>(t / 1000000000);
    out.tv_nsec = static_cast<long>(t % 1000000000);
    if (out.tv_nsec < 0) {
        out.tv_nsec += 1000000000;
        out.tv_sec -= 1;
    }
    return out;
}

}  // namespace

Status set_write_time(std::string_view path, FileTime t) {
    struct timespec times[2];
    times[0].tv_sec = 0;
    // UTIME_OMIT leaves the access time as it is; tv_sec is ignored with it.
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = to_timespec(t);
    if (utimensat(AT_FDCWD, native_path(path).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        return failure("set the time of", path, errno);
    return success();
}

Status set_file_times(std::string_view path, FileTime access, FileTime write) {
    const struct timespec times[2] = {to_timespec(access), to_timespec(write)};
    if (utimensat(AT_FDCWD, native_path(path).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        return failure("set the times of", path, errno);
    return success();
}

// Works on an open descriptor, so the type that is checked and the mode that is changed belong to
// the same file even if the name is given to another meanwhile. The open needs read permission.
Status set_executable(std::string_view path) {
    const int fd = open(native_path(path).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // O_NOFOLLOW reports a final link as ELOOP; it is passed on as EPERM, the same code as for
    // other entries that are not regular files.
    if (fd < 0) return failure("make executable", path, errno == ELOOP ? EPERM : errno);
    struct stat st;
    int code = 0;
    if (fstat(fd, &st) != 0)
        code = errno;
    else if (!S_ISREG(st.st_mode))
        code = EPERM;
    else if (fchmod(fd, (st.st_mode & 07777) | ((st.st_mode & 0444) >> 2)) != 0)
        code = errno;
    close(fd);
    if (code != 0) return failure("make executable", path, code);
    return success();
}

Status set_hidden(std::string_view path, bool on) {
    std::string native = native_path(path);
    struct stat st;
    if (!look(native, st)) return failure("change the hidden state of", path, ENOENT);
    std::string name = split_path(native).name;
    if (name.empty() || name == "." || name == "..") return failure("change the hidden state of", path, EINVAL);
    // A leading dot hides a name by itself, so hiding it needs no list entry, and showing it fails
    // because only a rename could do that.
    if (name.front() == '.') return on ? success() : failure("show", path, EINVAL);
    return set_listed(native, on);
}

Status set_read_only(std::string_view path, bool on) {
    std::string native = native_path(path);
    struct stat st;
    if (!look(native, st)) return failure("change the read-only state of", path, ENOENT);
    // chmod follows links and would change the target's mode instead, so a link is refused.
    if (S_ISLNK(st.st_mode)) return failure("change the read-only state of", path, EPERM);
    mode_t mode = st.st_mode & 07777;
    // Switching on clears the write bit for everyone, switching off gives it back to the owner
    // alone: 0664 becomes 0444 and then 0644, not 0664 again.
    mode_t wanted = on ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
    if (wanted != mode && chmod(native.c_str(), wanted) != 0)
        return failure("change the read-only state of", path, errno);
    return success();
}

namespace {

// Whole megabytes are shortened, anything else stays exact: 4194304 gives "4 MB", 1500000 gives
// "1500000 bytes".
std::string size_text(std::uint64_t bytes) {
    return bytes >= (1u << 20) && bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MB"
                                                          : std::to_string(bytes) + " bytes";
}

}  // namespace

Status read_file(std::string_view path, std::string& out, FinalLink link, std::uint64_t most_bytes) {
    return read_file_head(path, out, SIZE_MAX, link, most_bytes);
}

Status read_file_head(std::string_view path, std::string& out, std::size_t head_bytes, FinalLink link,
                      std::uint64_t most_bytes) {
    // head_bytes ends the read early without an error, while most_bytes is a limit that fails with
    // EFBIG. The limit is also held against the file's full size, so a short head of a file that
    // is too large is refused as well.
    const int code = read_native(native_path(path), out, link, most_bytes, head_bytes);
    if (code == kNotRegularFile) return failure_because("read", path, code, "it is not a regular file");
    if (code == EFBIG)
        return failure_because("read", path, code,
                               "it is larger than " + size_text(most_bytes) + ", the most read here");
    if (code != 0) return failure("read", path, code);
    return success();
}

Status write_file_atomic(std::string_view path, std::string_view data) {
    std::string native = native_path(path);
    if (native.empty()) return failure("write", path, ENOENT);
    // The native path is used for the work, the caller's own path only for the messages.
    return write_native_atomic(native, data, path);
}

// Called when a folder is visited anew: writes skip the search for stale temporary files in
// folders noted as tidy, and this makes them search again.
void begin_folder_visit() { forget_stale_searches(); }

}  // namespace platform::fs
