/*
 * Forks, runs the body in the child and turns its wait status into one int; the mount variant
 * detaches the child's mount namespace inside that same fork before the body starts.
 */
#include "tests/support/child_run.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace testing_support {

int run_in_child(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return kCrashed;
    // _exit skips the exit handlers and stdio buffers inherited from the parent; the mask turns a
    // body's -1 into 255, which stays distinct from kCrashed.
    if (child == 0) _exit(body() & 0xff);
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return kCrashed;
    return WIFEXITED(status) ? WEXITSTATUS(status) : kCrashed;
}

int run_with_own_mounts(const std::function<int()>& body) {
    return run_in_child([&] {
        if (unshare(CLONE_NEWNS) != 0) return kSkipped;
        // Nothing mounted here reaches the test process or the system.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kSkipped;
        return body();
    });
}

bool bind_mount(const std::string& folder, const std::string& at, Mount mode) {
    if (mount(folder.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    // A bind mount ignores MS_RDONLY when first made, so read-only takes this second, remounting
    // call.
    return mode == Mount::read_write ||
           mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

}  // namespace testing_support
