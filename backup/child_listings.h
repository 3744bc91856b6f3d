// The listings of the subfolders a pass is about to walk, read ahead on the
// pool's workers while the pass works through the folder above them. A
// window of children is read ahead; taking one reads the next. Each child
// is read from both sides as planned; a child nobody read yet is read by
// the thread that takes it. A pool without workers reads nothing ahead:
// what it would read ahead waits, holding its folders open, until taken.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "backup/folder_listing.h"
#include "backup/task_pool.h"
#include "platform/fs/folder_handle.h"

namespace backup {

struct ChildPlan {
    std::string name;        // CP932
    bool list_from = false;  // read the source side
    bool list_to = false;    // read the destination side
};

// A side's listing of one child folder. `readable` is false when the
// folder was there to be read (planned) but could not be opened or listed.
struct ChildSide {
    FolderListing listing;
    bool readable = true;
};

struct ChildLists {
    ChildSide from;
    ChildSide to;
};

using SharedFolder = std::shared_ptr<const platform::fs::FolderHandle>;

class ChildListings {
public:
    ChildListings(TaskPool& pool, SharedFolder from, SharedFolder to, std::vector<ChildPlan> plans, std::size_t window);
    ~ChildListings();
    ChildListings(const ChildListings&) = delete;
    ChildListings& operator=(const ChildListings&) = delete;

    std::size_t size() const { return m_plans.size(); }
    const ChildPlan& plan(std::size_t index) const { return m_plans[index]; }
    // The listings of child `index`; children are taken in plan order.
    ChildLists take(std::size_t index);
    // The walk gives up its handles of the two folders while it is deep
    // below them (null, null) and hands them over again when it is back;
    // reads already started keep theirs.
    void hold_folders(SharedFolder from, SharedFolder to);

private:
    struct Slot;
    void start(std::size_t index);

    TaskPool& m_pool;
    SharedFolder m_from;
    SharedFolder m_to;
    std::vector<ChildPlan> m_plans;
    std::vector<std::shared_ptr<Slot>> m_slots;
    std::size_t m_window;
    std::size_t m_started = 0;
};

}  // namespace backup
