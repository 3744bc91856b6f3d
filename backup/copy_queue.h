// File copies handed to the pool's workers: they finish in any order and
// are taken back in the order they were handed over, so the counts and the
// failure list come out as if one thread had copied them one after the
// other. At most `window` copies are under way; handing over one more
// first takes back the oldest.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "backup/child_listings.h"
#include "backup/task_pool.h"
#include "platform/fs/folder_handle.h"

namespace backup {

struct CopyOrder {
    SharedFolder from;  // the folders the file is copied between; a null
    SharedFolder to;    // `to` fails without trying
    std::string name;   // CP932
    platform::fs::CopyMode mode = platform::fs::CopyMode::new_entry;
    bool refused = false;  // fails without trying (a fifo, a device)
};

class CopyQueue {
public:
    // Called for every copy as it is taken back, with whether it succeeded.
    using Finished = std::function<void(const CopyOrder& order, bool ok, void* tag)>;

    CopyQueue(TaskPool& pool, std::size_t window, Finished finished);
    ~CopyQueue();  // drains
    CopyQueue(const CopyQueue&) = delete;
    CopyQueue& operator=(const CopyQueue&) = delete;

    // `tag` comes back with the outcome.
    void copy(CopyOrder order, void* tag);
    // Runs `action` once every copy handed over before it has been taken back.
    void after_earlier(std::function<void()> action);
    // Takes back what has finished, without waiting.
    void take_finished();
    // Waits for and takes back every copy.
    void drain();

private:
    struct Entry;
    void take_front();

    TaskPool& m_pool;
    std::size_t m_window;
    Finished m_finished;
    std::deque<std::shared_ptr<Entry>> m_entries;
    std::size_t m_copies = 0;  // copies among the entries
};

}  // namespace backup
