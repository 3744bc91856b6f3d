/*
 * Queues one pool task per child folder and hands the results back by index. The constructor fills
 * the first window, and each take tops it up, waits for its own task and moves the lists out. A
 * task writes through a bare pointer into its slot, so a slot has to live until its task is done;
 * take and the destructor both wait for that reason.
 */
#include "backup/child_listings.h"

namespace backup {

namespace {

ChildSide read_side(const SharedFolder& parent, const std::string& name) {
    ChildSide side;
    // A side that was not planned arrives as null and stays readable with an empty listing, so it
    // does not count as a failure.
    if (!parent) return side;
    platform::fs::Status status;
    platform::fs::FolderHandle child = parent->open_child(name, status);
    std::vector<platform::fs::FolderEntry> entries;
    bool hidden_list = false;
    if (!child.is_open() || !child.list(entries, &hidden_list)) {
        side.readable = false;
        return side;
    }
    side.listing.assign(std::move(entries), hidden_list);
    return side;
}

}  // namespace

struct ChildListings::Slot {
    TaskPool::TaskPtr task;
    ChildLists lists;
};

ChildListings::ChildListings(TaskPool& pool, SharedFolder from, SharedFolder to, std::vector<ChildPlan> plans,
                             std::size_t window)
    : m_pool(pool),
      m_from(std::move(from)),
      m_to(std::move(to)),
      m_plans(std::move(plans)),
      m_slots(m_plans.size()),
      m_window(pool.workers() > 0 ? window : 0) {
    // Newest-first workers take the last started first: start the window
    // from its end, so the first child is read first.
    const std::size_t first = std::min(m_window, m_plans.size());
    for (std::size_t i = first; i-- > 0;) start(i);
    m_started = first;
}

ChildListings::~ChildListings() {
    // Reads still under way finish before the folders they read go away.
    for (const std::shared_ptr<Slot>& slot : m_slots)
        if (slot && slot->task) m_pool.wait(slot->task);
}

void ChildListings::start(std::size_t index) {
    auto slot = std::make_shared<Slot>();
    const ChildPlan plan = m_plans[index];
    SharedFolder from = plan.list_from ? m_from : nullptr;
    SharedFolder to = plan.list_to ? m_to : nullptr;
    // The task holds its own references to the folders, so hold_folders(null, null) does not close
    // them under a waiting read. A start made while they are given up would list nothing, so they
    // must be back before the next take.
    slot->task = m_pool.submit(TaskPool::Urgency::next, [slot_ptr = slot.get(), from, to, name = plan.name] {
        slot_ptr->lists.from = read_side(from, name);
        slot_ptr->lists.to = read_side(to, name);
    });
    m_slots[index] = std::move(slot);
}

void ChildListings::hold_folders(SharedFolder from, SharedFolder to) {
    m_from = std::move(from);
    m_to = std::move(to);
}

// With a window of 16, take(0) finds 16 started and starts child 16; with a window of 0 it starts
// just the child asked for. The slot is moved out, so an index can be taken only once.
ChildLists ChildListings::take(std::size_t index) {
    while (m_started < m_plans.size() && m_started <= index + m_window) start(m_started++);
    std::shared_ptr<Slot> slot = std::move(m_slots[index]);
    m_pool.wait(slot->task);
    return std::move(slot->lists);
}

}  // namespace backup
