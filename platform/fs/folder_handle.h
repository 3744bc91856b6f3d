// An open folder, for walks over whole trees (the differential backup):
// its entries are listed, opened, made, copied and removed by name relative
// to one handle, so a walk never resolves a long path again and never
// passes through a symbolic link below the folder it started from. Names
// are CP932 like the rest of fs.
//
//   Status s;
//   FolderHandle from = FolderHandle::open("/home/me/work", s);
//   FolderHandle to = FolderHandle::open("/mnt/backup/work", s);
//   std::vector<FolderEntry> entries;
//   from.list(entries);
//   CopyBuffer buffer;
//   to.copy_entry_from(from, "a.txt", CopyMode::new_entry, buffer);
//
// Handles may be used from several threads at once; each thread copies
// with a CopyBuffer of its own.
#pragma once

#include "platform/fs/folder_identity.h"
#include "platform/fs/fs.h"

#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace platform::fs {

enum class EntryKind {
    file,    // a regular file
    folder,  // a real folder (never a link to one)
    link,    // a symbolic link, to anything
    other,   // a fifo, a socket or a device
};

struct FolderEntry {
    std::string name;  // CP932
    EntryKind kind = EntryKind::file;
    FileTime write_time = 0;  // of the entry itself (a link's own time); 0 for folders
    std::uint64_t size = 0;   // bytes of a regular file; a link's own size (its target's length)
};

// What a copy meets at its destination.
enum class CopyMode {
    new_entry,  // nothing of that name was there when the folder was listed
    replace,    // an entry of that name is replaced; the new copy is on the
                // disk before it takes the old one's place
};

// Space for copying file contents where the system cannot copy them itself;
// one per thread, reused for every file.
class CopyBuffer {
public:
    CopyBuffer();
    char* data() { return m_bytes.get(); }
    static constexpr std::size_t size = 1 << 17;

private:
    std::unique_ptr<char[]> m_bytes;
};

// For tests: called on the copying thread after each part of a file's
// content is written to its copy, with the entry's native name and the
// bytes copied so far. Set it while no copy runs; null for none.
using CopyProgressHook = std::function<void(std::string_view name, std::uint64_t copied)>;
void set_copy_progress_hook(CopyProgressHook hook);

// What a copy whose source kept changing while it was read fails with.
inline constexpr int kSourceKeptChanging = EAGAIN;

class FolderHandle {
public:
    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // The folder a path names (a link named by the path itself is followed,
    // as the caller named it). Not open on failure.
    static FolderHandle open(std::string_view path, Status& status);
    // A real folder below this one; a link is refused (ELOOP or ENOTDIR).
    FolderHandle open_child(std::string_view name, Status& status) const;
    // The folder above this one (".."), named by this one's path without its
    // last part. A walk that gave up a handle opens it again this way; it
    // checks by identity() that the folder is still the one it left.
    FolderHandle open_parent(Status& status) const;

    bool is_open() const { return m_fd >= 0; }
    // CP932, as opened (for messages).
    const std::string& path() const { return m_path; }
    // What the folder is (device and inode); all zero when not open.
    FolderId identity() const;
    // The folder and the folders above it, as the system sees them.
    std::vector<FolderId> lineage() const;

    // Every entry but ".", ".." and ".hidden", in the order the system lists
    // them. `hidden_list` (optional) tells whether a ".hidden" is there. The
    // program's temporary files are left out, and those whose writer is gone
    // (or that are older than any write takes) are removed.
    Status list(std::vector<FolderEntry>& out, bool* hidden_list = nullptr) const;
    // The names (CP932) listed in this folder's ".hidden".
    std::unordered_set<std::string> hidden_names() const;

    // One level.
    Status make_child(std::string_view name) const;
    // Copies the entry `name` of `source` here under the same name: a
    // regular file with its content, permission bits and last-write time, a
    // link as a link with its own time. The copy is complete before it
    // appears under the name; a failed copy leaves what was there and no
    // temporary file. A file that changes while it is read (its size, write
    // or change time differ afterwards) is read again a few times, then
    // fails with kSourceKeptChanging rather than leave a copy of content
    // that never existed. Anything else (a folder, a fifo, a device) is
    // refused.
    Status copy_entry_from(const FolderHandle& source, std::string_view name, CopyMode mode, CopyBuffer& buffer) const;
    // A file or a link itself.
    Status remove_entry(std::string_view name) const;
    // An empty folder below this one; a ".hidden" inside that names nothing
    // that still exists does not count.
    Status remove_child_folder(std::string_view name) const;
    // Lists (true) or unlists (false) names in this folder's ".hidden" in
    // one rewrite; the file is removed once it names nothing that exists.
    Status update_hidden(const std::vector<std::pair<std::string, bool>>& changes) const;

private:
    FolderHandle(int fd, std::string path, std::string native);

    int m_fd = -1;
    std::string m_path;
    std::string m_native;
};

}  // namespace platform::fs
