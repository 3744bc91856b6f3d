/*
 * Stores a record of a file before it is overwritten in place, and later compares the file with
 * that record to tell a cut-off write from a finished one or a foreign change. keep_rescue_copy
 * encodes the record under a name hashed from the target path, and drop_rescue_copy deletes it.
 * The settling functions decode what they find and let settle decide, which may rewrite or delete
 * the target itself. Targets must be spelled as absolute_target gives them, because the hash and
 * the comparison with the stored path work on the exact text.
 */
#include "platform/fs/rescue_copies.h"

#include "platform/fs/file_writer.h"
#include "platform/fs/native_path.h"
#include "platform/fs/whole_writes.h"
#include "platform/text/codec.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace platform::fs::detail {

namespace {

constexpr std::string_view kMagic = "quirelta4817 rescue copy 1\n";
constexpr std::string_view kSuffix = ".rescue";

struct FolderCloser {
    void operator()(DIR* d) const { closedir(d); }
};

// A rescue copy as stored: the header line, then the lengths, then the
// target path, the previous content and the new content.
struct Record {
    std::string target;
    Previous previous;
    std::string next;
};

// A relative value counts as unset: it would make the rescue folder depend on the current folder,
// and copies could not be found again from elsewhere.
std::string absolute_env(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : std::string();
}

std::string home() {
    std::string folder = absolute_env("HOME");
    if (!folder.empty()) return folder;
    char buffer[16384];
    passwd entry{};
    passwd* found = nullptr;
    // pw_dir points into the local buffer, so it has to be copied into the returned string before
    // this function ends.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::string cache_home() {
    std::string folder = absolute_env("XDG_CACHE_HOME");
    if (!folder.empty()) return folder;
    std::string h = home();
    return h.empty() ? std::string() : join_path(h, ".cache");
}

// Creates the folder when missing: 0 when it is a folder now (a link to one
// included: the cache may live elsewhere), else the errno.
int ensure_private_folder(const std::string& native) {
    // An existing entry is no failure yet; the stat below tells whether it is a folder. The mode
    // applies to a new folder only, an existing one keeps its bits.
    if (mkdir(native.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    struct stat st;
    if (stat(native.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

// The result names files that outlive the process. With a different calculation settle_rescue_copy
// would no longer find copies already stored, though the folder scan, which goes by suffix, still
// would.
std::uint64_t path_hash(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// A target has one fixed file name, 16 hex digits and the suffix. Two paths may share a hash,
// which is why the record also holds the full path.
std::string rescue_path_of(const std::string& folder, const std::string& target) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(path_hash(target)));
    return join_path(folder, std::string(name) + std::string(kSuffix));
}

// Lengths go first, so path and contents may hold any bytes, line ends included. Target "/a/b",
// old "xy" and new "xyz" give the line "4 1 2 3" followed by "/a/bxyxyz".
std::string encode(const Record& r) {
    std::string out(kMagic);
    out += std::to_string(r.target.size()) + " " + (r.previous.present ? "1" : "0") + " " +
           std::to_string(r.previous.content.size()) + " " + std::to_string(r.next.size()) + "\n";
    out += r.target;
    out += r.previous.content;
    out += r.next;
    return out;
}

// Takes a decimal number and the one character that must follow it; from "12 7" with end ' ' it
// yields 12 and leaves "7". The view moves on only on success, and a number too large for size_t
// is refused.
bool read_number(std::string_view& text, char end, std::size_t& out) {
    auto [p, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc() || p == text.data() + text.size() || *p != end) return false;
    text.remove_prefix(static_cast<std::size_t>(p - text.data()) + 1);
    return true;
}

bool decode(std::string_view bytes, Record& out) {
    if (bytes.substr(0, kMagic.size()) != kMagic) return false;
    bytes.remove_prefix(kMagic.size());
    std::size_t path_size = 0, present = 0, old_size = 0, new_size = 0;
    if (!read_number(bytes, ' ', path_size) || !read_number(bytes, ' ', present) ||
        !read_number(bytes, ' ', old_size) || !read_number(bytes, '\n', new_size) || present > 1)
        return false;
    // The three parts must fill the rest exactly, so a copy that was cut short or has bytes
    // appended is refused.
    if (bytes.size() != path_size + old_size + new_size) return false;
    out.target.assign(bytes.substr(0, path_size));
    out.previous.present = present == 1;
    out.previous.content.assign(bytes.substr(path_size, old_size));
    out.next.assign(bytes.substr(path_size + old_size, new_size));
    return true;
}

bool read_fd(int fd, std::string& out) {
    out.clear();
    char buffer[65536];
    for (off_t at = 0;;) {
        // Reads at an explicit position, which leaves the descriptor's own offset untouched for a
        // later write through it.
        ssize_t n = pread(fd, buffer, sizeof buffer, at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
}

// Whether the file is what a write in place from `before` to `after` can
// leave when it is cut off: never shorter than before until it is cut to the
// new length at the end, never longer than the longer of the two, and every
// byte the previous one, the new one or a zero of reserved space.
bool is_cut_off_write(std::string_view now, const Previous& before, std::string_view after) {
    std::string_view old = before.present ? std::string_view(before.content) : std::string_view();
    std::size_t longest = std::max(old.size(), after.size());
    // With old "abcd" and new "xy", "xycd" passes, while "xyc" fails: it is shorter than the old
    // content yet not of the new length. With old "ab" and new "wxyz", "wx" followed by two zero
    // bytes passes.
    if (now.size() > longest || (now.size() < old.size() && now.size() != after.size())) return false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        char c = now[i];
        bool from_old = i < old.size() && c == old[i];
        bool from_new = i < after.size() && c == after[i];
        if (!from_old && !from_new && c != '\0') return false;
    }
    return true;
}

Settled settle(const Record& r, std::string& reason) {
    int fd = open(r.target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is the previous state if the write was to create it. Otherwise someone
        // removed it since, and it is not brought back.
        if (errno == ENOENT) return r.previous.present ? Settled::superseded : Settled::restored;
        if (errno == ELOOP) return Settled::superseded;  // a link now: never written through
        reason = failure("restore", platform::text::to_cp932(r.target), errno).message;
        return Settled::failed;
    }
    struct stat st;
    std::string now;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !read_fd(fd, now)) {
        close(fd);
        return Settled::superseded;
    }
    Settled result = Settled::superseded;
    // This test must come first: is_cut_off_write accepts the complete new content as well, and a
    // finished write would then be rolled back.
    if (now == r.next) {
        result = Settled::finished;
    } else if (is_cut_off_write(now, r.previous, r.next)) {
        result = Settled::restored;
        // Content that already equals the previous one needs no write and still counts as
        // restored. A file that did not exist before is deleted instead.
        bool back = r.previous.present ? (now == r.previous.content || replace_content(fd, r.previous.content))
                                       : unlink(r.target.c_str()) == 0;
        if (!back) {
            reason = failure("restore", platform::text::to_cp932(r.target), errno).message;
            result = Settled::failed;
        }
    }
    close(fd);
    return result;
}

Settled settle_file(const std::string& rescue_path, const Record& record, std::string& reason) {
    Settled result = settle(record, reason);
    // After a failure the copy stays, as it may hold the only whole previous content, and a later
    // call can try again.
    if (result != Settled::failed) drop_rescue_copy(rescue_path);
    return result;
}

}  // namespace

std::string rescue_folder() {
    std::string cache = cache_home();
    return cache.empty() ? std::string() : join_path(join_path(cache, "quirelta4817"), "rescue");
}

// Different ways to reach a folder must give one spelling: if "notes" links to "/data/n",
// "notes/a.txt" becomes "/data/n/a.txt". The file itself need not exist, but its folder must;
// otherwise the result is empty.
std::string absolute_target(const std::string& native) {
    PathParts parts = split_path(native);
    char* real = realpath(parts.folder.c_str(), nullptr);
    if (!real) return {};
    std::string folder = real;
    std::free(real);
    return join_path(folder, parts.name);
}

Status keep_rescue_copy(const std::string& target, const Previous& previous, std::string_view new_content,
                        std::string& rescue_path) {
    std::string folder = rescue_folder();
    if (folder.empty()) return failure("find the cache folder for", platform::text::to_cp932(target), ENOENT);
    std::string cache = split_path(split_path(folder).folder).folder;
    // Outermost first, since mkdir creates one level at a time; the folder above the cache folder
    // must already exist.
    for (const std::string& level : {cache, split_path(folder).folder, folder}) {
        if (int code = ensure_private_folder(level); code != 0)
            return failure("create folder", platform::text::to_cp932(level), code);
    }
    rescue_path = rescue_path_of(folder, target);
    Record record{target, previous, std::string(new_content)};
    return write_native_atomic(rescue_path, encode(record), platform::text::to_cp932(rescue_path),
                               Placement::replace_only);
}

void drop_rescue_copy(const std::string& rescue_path) {
    if (unlink(rescue_path.c_str()) == 0) {
        // Syncing the folder makes the removal itself durable. Otherwise a dropped copy could
        // reappear after a power loss and be settled against a file that was written completely.
        int fd = open(split_path(rescue_path).folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            fsync(fd);
            close(fd);
        }
    }
}

Settled settle_rescue_copy(const std::string& target, std::string& reason) {
    std::string folder = rescue_folder();
    if (folder.empty()) return Settled::none;
    std::string path = rescue_path_of(folder, target);
    std::string bytes;
    if (read_native(path, bytes, FinalLink::refuse, kMostOwnFileBytes) != 0) return Settled::none;
    Record record;
    if (!decode(bytes, record) || record.target != target)
        return Settled::none;  // damaged, or another file's: not this one's to settle
    return settle_file(path, record, reason);
}

std::vector<InterruptedWrite> settle_rescue_copies_below(const std::string& native_folder) {
    std::vector<InterruptedWrite> found;
    std::string folder = rescue_folder();
    char* real = folder.empty() ? nullptr : realpath(native_folder.c_str(), nullptr);
    if (!real) return found;
    // The empty name adds a trailing '/', so for "/a/b" the prefix "/a/b/" does not match a target
    // such as "/a/bc/x". The root stays "/".
    std::string prefix = join_path(real, "");
    std::free(real);
    std::unique_ptr<DIR, FolderCloser> dir(opendir(folder.c_str()));
    if (!dir) return found;
    // Names are collected before anything is settled, because settling deletes files from this
    // folder, and whether readdir still reports entries changed during a scan is unspecified.
    std::vector<std::string> names;
    while (dirent* d = readdir(dir.get())) {
        std::string_view name = d->d_name;
        if (name.size() > kSuffix.size() && name.substr(name.size() - kSuffix.size()) == kSuffix)
            names.emplace_back(name);
    }
    for (const std::string& name : names) {
        std::string path = join_path(folder, name);
        std::string bytes;
        Record record;
        // Copies that cannot be read or decoded, or whose target lies elsewhere, are passed over
        // and stay in the folder.
        if (read_native(path, bytes, FinalLink::refuse, kMostOwnFileBytes) != 0 || !decode(bytes, record) ||
            record.target.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::string reason;
        Settled result = settle_file(path, record, reason);
        // For finished and superseded writes settle_file has already dropped the copy, so there is
        // nothing to tell the caller.
        if (result != Settled::restored && result != Settled::failed) continue;
        InterruptedWrite w;
        w.path = platform::text::to_cp932(record.target);
        w.restored = result == Settled::restored;
        if (!w.restored) w.message = reason + "; " + platform::text::to_cp932(path) + " keeps its previous content";
        found.push_back(std::move(w));
    }
    return found;
}

}  // namespace platform::fs::detail
