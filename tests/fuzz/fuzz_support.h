// Shared by the fuzz harnesses: a scratch folder on a memory file system
// (the stores write atomically with a flush, which a disk makes slow) and a
// check that stops the run with a message, so a broken promise counts as a
// finding like a sanitizer report.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// A folder of this process, ending with '/', removed at exit.
const std::string& scratch_folder();
// Writes the bytes to the file, dated long ago so that no reader waits for
// the file to settle as if another program were still writing it.
void put_old_file(const std::string& path, std::string_view bytes);
// The file's bytes into `out`; false when it cannot be read.
bool read_whole(const std::string& path, std::string& out);

}  // namespace fuzz

#define FUZZ_CHECK(condition)                                                                    \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)
