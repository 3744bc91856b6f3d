// Tells when the entries of a few folders change on disk: made, removed,
// renamed or written, by this program or any other. The desktop's file
// monitor (GIO) runs on a thread of its own; the program's temporary files
// and its lock file are not news.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::fs {

class FolderWatch {
public:
    // Called on the watch's thread (or in rearm), once per change until
    // the next rearm(): it may only post (the one thread-safe call of the
    // window system).
    using Report = std::function<void()>;

    FolderWatch();
    ~FolderWatch();  // stops
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches these folders (CP932 paths; missing ones are left out) in
    // place of those watched before, armed.
    void watch(const std::vector<std::string>& folders, Report report);
    void stop();
    // Lets the next change be reported; one that came since the last
    // report is reported at once (on the calling thread).
    void rearm();
    // How many changes were reported since the watch began (for tests that
    // wait for one).
    int reports() const;

    struct State;
    struct Run;

private:
    std::shared_ptr<State> m_state;
    std::unique_ptr<Run> m_run;
};

}  // namespace platform::fs
