// Stops a saving process at a chosen moment: a child process saves over and
// over until the parent kills it with SIGKILL, as a crash or a kill -9 would.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// save(n) is called with n = 0, 1, 2, ... until the child is killed after
// `delay`, counted from when `begun` (asked over and over, for at most a
// second) first holds, or from the start. False when the child could not be
// started or was not killed.
inline bool kill_while_saving(const std::function<void(unsigned)>& save, std::chrono::microseconds delay,
                              const std::function<bool()>& begun = {}) {
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        for (unsigned n = 0;; ++n) save(n);
    }
    if (begun) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!begun() && std::chrono::steady_clock::now() < give_up) {}
    }
    // Short delays are waited out busily: a sleep overshoots them by far.
    const auto moment = std::chrono::steady_clock::now() + delay;
    if (delay > std::chrono::milliseconds(2)) std::this_thread::sleep_until(moment);
    while (std::chrono::steady_clock::now() < moment) {}
    kill(child, SIGKILL);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// How long one call of save takes, the middle of a few.
inline std::chrono::microseconds time_of_one(const std::function<void()>& save) {
    std::vector<std::chrono::microseconds> times;
    for (int i = 0; i < 5; ++i) {
        auto start = std::chrono::steady_clock::now();
        save();
        times.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Every entry of a native folder, the program's own files included (the
// listing of platform::fs leaves some out); empty when it cannot be read.
inline std::vector<std::string> raw_entries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* d = readdir(dir)) {
            std::string name = d->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testing_support
