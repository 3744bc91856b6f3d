// File-system operations on CP932 paths; names are converted at this boundary.
//
// Paths are native ('/' separates; a trailing '/' on a folder is accepted).
// Hidden is the folder's ".hidden" list (or a leading '.'); read-only is "no
// write permission bits". A symbolic link as the last part of a path is never
// followed, except by read_file where the caller allows it and by list_folder
// (which lists the folder the caller named): a link is reported, removed and
// copied as a link, and no write goes through one. Entries of a listing are
// never followed, so walking a tree through is_folder never leaves it.
//
// The ".hidden" file is attribute storage: listings never report it, and it is
// removed once it names nothing that still exists. Nor do listings report the
// program's temporary files (".quirelta-tmp-<pid>-<n>"), which the next write
// in their folder removes once their writer is gone.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fs {

// Nanoseconds since 1970-01-01 UTC.
using FileTime = std::int64_t;

struct Entry {
    std::string name;        // CP932, bare name without folder part
    bool is_folder = false;  // a real folder (never a link to one)
    bool is_link = false;    // a symbolic link (to anything)
    // A symbolic link that leads to a folder, through any number of links
    // (a loop or a dangling link leads nowhere).
    bool links_to_folder = false;
    std::uint64_t size = 0;    // bytes, regular files only (0 for folders and links)
    FileTime write_time = 0;   // last write (mtime)
    FileTime create_time = 0;  // birth time where known, else mtime
    bool hidden = false;
    bool read_only = false;
};

// Result of an operation that can fail: ok, or the errno and a message that
// names the path ("cannot remove /x/y: Permission denied").
struct Status {
    bool ok = true;
    int code = 0;
    std::string message;
    explicit operator bool() const { return ok; }
};

// Lists a folder (without ".", "..", ".hidden" and the program's temporary
// files). Order: as the system lists.
Status list_folder(std::string_view folder, std::vector<Entry>& out);

// Looks at one path without following a final link. False when missing.
bool stat_path(std::string_view path, Entry& out);
bool exists(std::string_view path);     // anything, links included
bool is_folder(std::string_view path);  // a real folder, not a link to one
bool is_file(std::string_view path);    // a regular file (not a folder, not a link)
bool is_link(std::string_view path);    // a symbolic link (to anything, or dangling)

Status make_folder(std::string_view path);  // one level
// Empty folders only; a ".hidden" naming nothing that exists does not count.
// Updates the parent's ".hidden".
Status remove_folder(std::string_view path);
Status remove_file(std::string_view path);  // a file or a link itself; updates ".hidden"
// Moves a file, a folder with everything in it, or a link itself (never what
// it names) to the desktop's trash, from where the user can restore it.
// Updates ".hidden". Where the file system has no trash the code is
// kNoTrash and nothing changed.
constexpr int kNoTrash = EOPNOTSUPP;
Status move_to_trash(std::string_view path);
// Carries the hidden state. Refuses (EEXIST) to replace an existing `to`.
Status rename_path(std::string_view from, std::string_view to);
// Copies content and last-write time (and the hidden state). A link is copied
// as a link. Writes under a temporary name and renames into place, replacing
// an existing `to`; a failed copy leaves `to` as it was. Permission bits follow
// the source.
Status copy_file(std::string_view from, std::string_view to);
Status set_write_time(std::string_view path, FileTime t);
// The last-access and the last-write time together (a birth time cannot be
// set on this system). A link's own times.
Status set_file_times(std::string_view path, FileTime access, FileTime write);
// Makes a regular file (never through a link) executable by those who may
// read it.
Status set_executable(std::string_view path);

bool is_hidden(std::string_view path);
// A name beginning with '.' cannot be unhidden (EINVAL).
Status set_hidden(std::string_view path, bool on);
bool is_read_only(std::string_view path);
// Not for links (the permission bits of a link are not its own): EPERM.
Status set_read_only(std::string_view path, bool on);

// The most a whole-file read takes: key files, lists and descriptions;
// pictures (their decoder bounds the pixels); files the program wrote and
// keeps itself (rescue copies, downloads checked before use).
constexpr std::uint64_t kMostTextBytes = std::uint64_t{64} << 20;
constexpr std::uint64_t kMostPictureBytes = std::uint64_t{256} << 20;
constexpr std::uint64_t kMostOwnFileBytes = std::uint64_t{256} << 20;

// Whether a read goes through a symbolic link at the end of the path. A read
// whose content is written back (the merge before a save) refuses: it would
// copy what the link names into the folder. A refused link fails with ELOOP.
enum class FinalLink { follow, refuse };

// Whole-file reads and writes. write_file_atomic writes beside the file,
// flushes and renames over it, keeping the old file's permission bits; a link
// at the path is replaced, never written through. Where the rename (or a file
// beside it) is refused it falls back to writing in place, keeping a synced
// rescue copy of the old content in the user's cache folder until the new
// content is synced; a link is refused there. A failure, a full disk
// included, leaves the old content and is reported.
//
// read_file reads regular files only: a folder, a FIFO, a socket or a
// device is refused without waiting (as unreadable; a missing file gives
// ENOENT), and so is a file larger than `most_bytes`, before anything is
// allocated for it. Each kind of file has its limit below.
Status read_file(std::string_view path, std::string& out, FinalLink link = FinalLink::follow,
                 std::uint64_t most_bytes = kMostTextBytes);
// The first `head_bytes` of what read_file would read (all of a shorter
// file), refused as read_file refuses: for a look at a header.
Status read_file_head(std::string_view path, std::string& out, std::size_t head_bytes,
                      FinalLink link = FinalLink::follow, std::uint64_t most_bytes = kMostTextBytes);
Status write_file_atomic(std::string_view path, std::string_view data);
// A write looks for the temporary files that stopped writers left in its
// folder once per visit: a folder shown anew begins a visit of every folder.
void begin_folder_visit();

// A write in place that was cut off (the program stopped while it overwrote
// a file where it stands), found by restore_interrupted_writes.
struct InterruptedWrite {
    std::string path;       // CP932: the file that was being written
    bool restored = false;  // its previous content is back
    std::string message;    // when not restored: why, and where that content is kept
};
// Finds the rescue copies of cut-off writes to files in or below the folder
// and puts the previous content back where the file was left half written.
// A file that holds the whole new content, or that was changed since, is left
// as it is and not reported.
std::vector<InterruptedWrite> restore_interrupted_writes(std::string_view folder);

std::string current_folder();  // CP932, trailing '/'
Status set_current_folder(std::string_view path);
bool is_executable_file(std::string_view path);  // regular file with an x bit
// A folder in which this process may create and remove files.
bool is_writable_folder(std::string_view path);
// The target of a symbolic link (CP932), or empty when the path is not a link.
std::string link_target(std::string_view path);

}  // namespace platform::fs
