// Runs a part of a test in a forked child, for what must not touch the test
// process itself: bind mounts (in a mount namespace of the child's own, so
// none outlives it), lowered resource limits. The child's exit code comes
// back; kSkipped says the system refused what the part needs.
#pragma once

#include <functional>
#include <string>

namespace testing_support {

inline constexpr int kSkipped = 77;
inline constexpr int kCrashed = -1;

// The body's result (0..255), kCrashed when the child died by a signal.
int run_in_child(const std::function<int()>& body);

// run_in_child in a private mount namespace; kSkipped when the system
// allows none (no privilege, a container that forbids it).
int run_with_own_mounts(const std::function<int()>& body);
// Binds `folder` at `at` (both native paths) inside such a namespace, for
// reading only when asked; false when refused.
enum class Mount { read_write, read_only };
bool bind_mount(const std::string& folder, const std::string& at, Mount mode = Mount::read_write);

}  // namespace testing_support
