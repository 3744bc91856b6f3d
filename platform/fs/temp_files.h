// The program's temporary files: written beside a file and renamed over it.
// A process stopped between the two leaves one behind; they are never shown
// or counted as entries, and the next write in their folder removes those
// whose writer is gone.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform::fs::detail {

// ".quirelta-tmp-<pid>-<n>" (the leading '.' hides it while it exists).
std::string temp_name(pid_t pid, unsigned n);
// The lock file copies of the program make while they save a folder
// (FileLock); it counts as one of the temporary files.
inline constexpr std::string_view kLockFileName = ".quirelta-tmp-lock";
// Whether a bare entry name has the form temp_name makes, or is the lock
// file's.
bool is_temp_name(std::string_view name);

// Removes the temporary files of the folder whose writer is no live process
// or that are older than any write takes. Files of live writers (this process
// included) stay. Returns how many were removed; failures are ignored.
int remove_stale_temp_files(const std::string& native_folder);

// Whether the folder holds nothing but a ".hidden" list and stale temporary
// files (and at least one of them): such a folder holds nothing of the user's.
bool holds_only_program_leftovers(const std::string& native_folder);

}  // namespace platform::fs::detail
