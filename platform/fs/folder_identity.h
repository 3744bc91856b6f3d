// What a folder is, whatever name leads to it: its device and inode. Two
// names of one folder (a symbolic link, a bind mount, another spelling on
// a disk that ignores letter case) give the same identity, so questions of
// "is this folder inside that one" are answered by identities, never by
// comparing names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fs {

struct FolderId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FolderId&) const = default;
};

// A folder and the folders above it, by ".." from the folder itself (the
// ancestors the system sees, not the ones its name spells), up to the root.
struct FolderLineage {
    bool exists = false;        // the path names a folder now
    std::vector<FolderId> ids;  // [0]: the folder, or its nearest existing
                                // ancestor when it does not exist yet
    bool holds(const FolderId& id) const;
};

// Where an entry is mounted: its device, and whether a mount begins at it
// (a bind mount of a folder of the same disk too, where the system tells).
struct MountPlace {
    std::uint64_t device = 0;
    bool mount_root = false;
};
// Of the entry at a path (CP932), a final link not followed; false when
// there is nothing to look at.
bool mount_place(std::string_view path, MountPlace& out);
// Whether the folder at `path` is on another file system than `start`, or
// is where another mount (a bind mount included) begins below it.
bool on_other_mount(std::string_view path, const MountPlace& start);

// Where a path lies within its file system, whichever mount shows it: the
// device as the mount table names it and the path from the file system's
// own root (native, no trailing '/' but for the root). A folder and a bind
// mount of it give the same place; so does a path beyond them not made yet.
struct FileSystemPlace {
    std::string device;
    std::string path;
};
// False when the mount table cannot be read or names no mount for it.
bool file_system_place(std::string_view path, FileSystemPlace& out);
// Whether one place is the other or lies inside it.
bool places_overlap(const FileSystemPlace& a, const FileSystemPlace& b);

// Of the folder a path (CP932, absolute) names; a link the path names is
// followed, as the caller named it. Empty ids when nothing of it exists.
FolderLineage folder_lineage(std::string_view path);
// Of an open folder; `fd` stays open.
std::vector<FolderId> folder_lineage_of(int fd);
// The identity of an open file or folder; false when it cannot be looked at.
bool identity_of(int fd, FolderId& out);

}  // namespace platform::fs
