// The program's temporary files: written beside a file and renamed over it.
// A process stopped between the two leaves one behind; they are never shown
// or counted as entries, and the next write in their folder removes those
// whose writer is gone.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <string>
#include <string_view>

namespace platform::fs::detail {

// ".quirelta-tmp-<pid>-<n>" (the leading '.' hides it while it exists); the
// copies of a backup are named ".quirelta-tmp-<pid>-c<n>".
std::string temp_name(pid_t pid, unsigned n);
// The lock file copies of the program make while they save a folder
// (FileLock); it counts as one of the temporary files.
inline constexpr std::string_view kLockFileName = ".quirelta-tmp-lock";
// Whether a bare entry name has the form temp_name makes, or is the lock
// file's.
bool is_temp_name(std::string_view name);

// Whether a live process has that number, and not one that got the number
// of a writer gone before its file was last written (`written`): on a busy
// machine process numbers come round again within minutes.
bool writer_is_alive(pid_t pid, time_t written);

// Removes the temporary files of the folder whose writer is no live process
// or that are older than any write takes. Files of live writers (this process
// included) stay. Returns how many were removed; failures are ignored.
int remove_stale_temp_files(const std::string& native_folder);
// One entry met while listing an open folder: removed when it is a stale
// temporary file. True when it was removed.
bool remove_if_stale_temp(int folder_fd, const char* name);

// The search for stale temporary files is made once per visit of a folder,
// and again only where the folder changed since this process wrote there
// last: a folder listing is the costliest part of a save in a large folder,
// and a stopped writer's file changes the folder as it is made.
// Whether the folder (native, as split_path gives it) is to be searched.
bool stale_search_due(const std::string& native_folder);
// After a write in the folder that found no stale file there (or did not
// look): the folder as it is now needs no search.
void note_tidy_folder(const std::string& native_folder);
// After a search that removed stale files: the next write searches again.
void note_untidy_folder(const std::string& native_folder);
// What a folder was at one moment: any entry made or removed there since
// changes its write time.
struct FolderStamp {
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec write_time = {};
    bool operator==(const FolderStamp& other) const {
        return device == other.device && inode == other.inode && write_time.tv_sec == other.write_time.tv_sec &&
               write_time.tv_nsec == other.write_time.tv_nsec;
    }
};
// Of an open folder; false when it cannot be looked at.
bool stamp_folder(int folder_fd, FolderStamp& out);
// After a whole listing of the folder, begun when it was as `before`, met
// no temporary file: the folder as it was then needs no search (a file
// made during the listing changed it since).
void note_tidy_listing(const std::string& native_folder, const FolderStamp& before);
// A new visit: every folder is searched again at its next write.
void forget_stale_searches();

// Whether the folder holds nothing but a ".hidden" list and stale temporary
// files (and at least one of them): such a folder holds nothing of the user's.
bool holds_only_program_leftovers(const std::string& native_folder);

}  // namespace platform::fs::detail
