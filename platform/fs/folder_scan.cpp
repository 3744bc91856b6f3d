#include "platform/fs/folder_scan.h"

#include "platform/fs/entry_reader.h"
#include "platform/fs/hidden_list.h"
#include "platform/fs/native_path.h"
#include "platform/fs/parallel_blocks.h"
#include "platform/fs/temp_files.h"
#include "platform/text/codec.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

namespace platform::fs {

using namespace detail;

namespace {

// Below this many entries the threads would cost more than they save.
constexpr std::size_t kParallelFrom = 512;
// Threads looking at entries, the calling one included. The calls are short
// system calls whose lookups scale with few threads; more only contend.
constexpr unsigned kMostThreads = 4;
// Entries a thread takes at a time, so that a slow part of the folder does
// not keep one thread busy while the others wait.
constexpr std::size_t kBlock = 128;

struct FolderCloser {
    void operator()(DIR* d) const { closedir(d); }
};

struct Looked {
    Entry entry;
    bool found = false;  // false: vanished between the listing and the look
    bool holds_inner = false;
};

// Looks at the listed names [begin, end) of the folder open at `fd`.
void look_at(int fd, const std::vector<std::string>& names, const std::string& inner, std::size_t begin,
             std::size_t end, std::vector<Looked>& out) {
    std::string below;
    for (std::size_t i = begin; i < end; ++i) {
        Looked& looked = out[i];
        looked.found = read_entry(fd, names[i].c_str(), looked.entry);
        if (!looked.found || !looked.entry.is_folder || inner.empty()) continue;
        below.assign(names[i]).append("/").append(inner);
        struct stat st;
        looked.holds_inner = fstatat(fd, below.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    }
}

}  // namespace

Status scan_folder(std::string_view folder, std::string_view inner, FolderScan& out) {
    out.entries.clear();
    out.holds_inner.clear();
    const std::string native = native_path(folder);
    std::unique_ptr<DIR, FolderCloser> dir(opendir(native.c_str()));
    if (!dir) return failure("list", folder, errno);
    HiddenList hidden_list(native);
    hidden_list.load();
    const std::unordered_set<std::string> hidden_names = hidden_list.names();
    const int fd = dirfd(dir.get());
    // A listing that meets no temporary file spares the first save in the
    // folder its own search for stale ones.
    FolderStamp before;
    const bool stamped = stamp_folder(fd, before);
    bool met_temporary = false;

    std::vector<std::string> names;
    errno = 0;
    while (dirent* d = readdir(dir.get())) {
        const std::string_view name = d->d_name;
        if (is_temp_name(name)) met_temporary = true;
        if (name == "." || name == ".." || name == HiddenList::file_name || is_temp_name(name)) continue;
        names.emplace_back(name);
        errno = 0;
    }
    if (errno != 0) return failure("list", folder, errno);
    if (stamped && !met_temporary) note_tidy_listing(native, before);

    std::string inner_native = platform::text::to_utf8(inner);
    while (!inner_native.empty() && inner_native.back() == '/') inner_native.pop_back();
    std::vector<Looked> looked(names.size());
    in_parallel_blocks(names.size(), kBlock, kParallelFrom, kMostThreads, [&](std::size_t begin, std::size_t end) {
        look_at(fd, names, inner_native, begin, end, looked);
    });

    out.entries.reserve(names.size());
    out.holds_inner.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!looked[i].found) continue;  // vanished meanwhile
        Entry& e = looked[i].entry;
        e.hidden = names[i].front() == '.' || hidden_names.count(names[i]) != 0;
        e.name = platform::text::to_cp932(names[i]);
        out.entries.push_back(std::move(e));
        out.holds_inner.push_back(looked[i].holds_inner ? 1 : 0);
    }
    return success();
}

}  // namespace platform::fs
