/*
 * Keeps the process-wide shell behind a mutex, making a GioShell when one is asked for and none is
 * set.
 */
#include "platform/shell/shell.h"

#include <mutex>

#include "platform/shell/gio_shell.h"

namespace platform::shell {
namespace {

struct Current {
    std::mutex mutex;
    std::unique_ptr<Shell> shell;
};

Current& current() {
    static Current c;
    return c;
}

}  // namespace

// The reference outlives the lock, so it is valid only until the shell that set_shell() hands back
// is destroyed.
Shell& shell() {
    Current& c = current();
    std::lock_guard lock(c.mutex);
    if (!c.shell) c.shell = std::make_unique<GioShell>();
    return *c.shell;
}

std::unique_ptr<Shell> set_shell(std::unique_ptr<Shell> replacement) {
    Current& c = current();
    std::lock_guard lock(c.mutex);
    std::unique_ptr<Shell> previous = std::move(c.shell);
    c.shell = std::move(replacement);
    return previous;
}

}  // namespace platform::shell
