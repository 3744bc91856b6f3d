// What the differential copy copies, skips and compares: the program's own
// data, the skip list of build by-products, ".svn", and the comparison of
// last-write times in whole seconds with five seconds of tolerance.
#pragma once

#include <string_view>

#include "platform/fs/fs.h"

namespace backup {

// How a source entry's last-write time stands to the destination's.
enum class TimeOrder { newer, older, same };

// Whole seconds of each (rounded down); more than five seconds apart counts
// as newer or older, up to five as the same.
TimeOrder compare_write_times(platform::fs::FileTime source, platform::fs::FileTime destination);

// A name beginning with "quirelta4817" (ASCII letters in any case): the
// state files, the data folders, the monitor list and the executable.
bool is_program_data(std::string_view name);
// The program's executable: "quirelta4817.exe", or a file named
// "quirelta4817" (its name on Linux), in any case.
bool is_program_executable(std::string_view name, bool is_file);
// An extension (from the last dot, at least one character after it) on the
// skip list of build by-products and temporary files, in any case.
bool skipped_by_extension(std::string_view name);
// ".svn" in any case.
bool is_svn(std::string_view name);

}  // namespace backup
