// Queries and listings.
#include "platform/fs/fs.h"

#include "platform/fs/entry_reader.h"
#include "platform/fs/hidden_list.h"
#include "platform/fs/native_path.h"
#include "platform/fs/rescue_copies.h"
#include "platform/fs/temp_files.h"
#include "platform/text/codec.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace platform::fs {

using namespace detail;

namespace {

// Lets the unique_ptr close the listing on every return path.
struct FolderCloser {
    void operator()(DIR* d) const { closedir(d); }
};

bool starts_with_dot(std::string_view name) { return !name.empty() && name.front() == '.'; }

}  // namespace

// Opens the folder once, then looks at each name relative to that handle; name and hidden are
// filled in here, after read_entry. When reading breaks off midway, the call fails but out keeps
// the entries gathered so far.
Status list_folder(std::string_view folder, std::vector<Entry>& out) {
    out.clear();
    std::string native = native_path(folder);
    std::unique_ptr<DIR, FolderCloser> dir(opendir(native.c_str()));
    if (!dir) return failure("list", folder, errno);
    // One read of the hidden list serves every entry.
    HiddenList hidden_list(native);
    hidden_list.load();
    std::unordered_set<std::string> hidden_names = hidden_list.names();
    // Borrowed from dir, which closes it; it must not be closed separately.
    int fd = dirfd(dir.get());
    // readdir returns null both at the end and on an error, and only errno tells them apart.
    errno = 0;
    while (dirent* d = readdir(dir.get())) {
        std::string_view name = d->d_name;
        if (name == "." || name == ".." || name == HiddenList::file_name || is_temp_name(name)) continue;
        Entry e;
        if (!read_entry(fd, d->d_name, e)) continue;  // vanished meanwhile
        e.hidden = starts_with_dot(name) || hidden_names.count(std::string(name)) != 0;
        e.name = platform::text::to_cp932(name);
        out.push_back(std::move(e));
        errno = 0;
    }
    if (errno != 0) return failure("list", folder, errno);
    return success();
}

bool stat_path(std::string_view path, Entry& out) {
    std::string native = native_path(path);
    // AT_FDCWD makes a relative path start from the current folder.
    if (native.empty() || !read_entry(AT_FDCWD, native.c_str(), out)) return false;
    out.name = platform::text::to_cp932(split_path(native).name);
    out.hidden = is_hidden_entry(native);
    return true;
}

bool exists(std::string_view path) {
    struct stat st;
    return look(native_path(path), st);
}

bool is_folder(std::string_view path) {
    struct stat st;
    return look(native_path(path), st) && S_ISDIR(st.st_mode);
}

bool is_file(std::string_view path) {
    struct stat st;
    return look(native_path(path), st) && S_ISREG(st.st_mode);
}

bool is_link(std::string_view path) {
    struct stat st;
    return look(native_path(path), st) && S_ISLNK(st.st_mode);
}

// One execute bit of the three is enough: 0744 & 0111 leaves 0100. This does not show that the
// calling user may run it.
bool is_executable_file(std::string_view path) {
    struct stat st;
    return look(native_path(path), st) && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

bool is_writable_folder(std::string_view path) {
    const std::string native = native_path(path);
    struct stat st;
    // Making or removing entries needs both write and search permission; access asks for the
    // calling process's real user, which mode bits alone cannot answer.
    return look(native, st) && S_ISDIR(st.st_mode) && access(native.c_str(), W_OK | X_OK) == 0;
}

// A path with nothing there is not hidden, even when its name starts with a dot.
bool is_hidden(std::string_view path) {
    std::string native = native_path(path);
    struct stat st;
    return look(native, st) && is_hidden_entry(native);
}

// True only when owner, group and others all lack the write bit: 0444 passes, 0644 does not.
// Whether the calling user could write is not asked.
bool is_read_only(std::string_view path) {
    struct stat st;
    return look(native_path(path), st) && !S_ISLNK(st.st_mode) && (st.st_mode & 0222) == 0;
}

std::string link_target(std::string_view path) {
    std::string native = native_path(path);
    std::string target(256, '\0');
    for (;;) {
        ssize_t n = readlink(native.c_str(), target.data(), target.size());
        if (n < 0) return {};
        // readlink cuts a long target silently and adds no terminator, so a full buffer may mean a
        // cut one. A target of 255 bytes is accepted at once; one of 256 is read again with 512.
        // Failure gives an empty string.
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            return platform::text::to_cp932(target);
        }
        target.resize(target.size() * 2);
    }
}

std::vector<InterruptedWrite> restore_interrupted_writes(std::string_view folder) {
    return settle_rescue_copies_below(native_path(folder));
}

std::string current_folder() {
    std::string buffer(4096, '\0');
    while (!getcwd(buffer.data(), buffer.size())) {
        // ERANGE means the buffer was too small, so it doubles; other errors give an empty string.
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    // The result ends in exactly one '/', the root included, so a name can be appended directly.
    if (buffer.empty() || buffer.back() != '/') buffer += '/';
    return platform::text::to_cp932(buffer);
}

Status set_current_folder(std::string_view path) {
    // The current folder belongs to the whole process: this changes where relative paths lead in
    // every thread.
    if (chdir(native_path(path).c_str()) != 0) return failure("enter", path, errno);
    return success();
}

}  // namespace platform::fs
