// Things a stranger can leave in a folder where the program expects one of
// its files: each made at a path, replacing what was there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

enum class HostileKind {
    fifo,          // waits for a writer when opened for reading
    sparse_huge,   // 64 GiB that take no room on the disk
    folder,        // a folder of the file's name
    link_to_zero,  // a link to /dev/zero, endless
    empty,
    binary,  // random bytes, some NUL
};

// Every kind, in a fixed order.
const std::vector<HostileKind>& hostile_kinds();
std::string_view hostile_name(HostileKind kind);

// Removes what is at `native_path` (a folder with its content) and puts the
// hostile kind there. False when it could not be made.
bool make_hostile(const std::string& native_path, HostileKind kind);

// Removes a file, a link or a folder tree at the path, never following links.
void remove_any(const std::string& native_path);

// Whether memory figures mean what they say in this build: under
// AddressSanitizer its shadow memory adds to every figure, and limits of
// the address space stop its own allocator.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasured = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryIsMeasured = false;
#else
constexpr bool kMemoryIsMeasured = true;
#endif
#else
constexpr bool kMemoryIsMeasured = true;
#endif

// The peak resident memory of this process so far, in bytes.
std::uint64_t peak_resident_bytes();

// Runs `work` in a child process and gives the child's peak resident
// memory in bytes, or 0 when it did not end normally with status 0.
std::uint64_t peak_memory_of_child(const std::function<void()>& work);

}  // namespace testing_support
