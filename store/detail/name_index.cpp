/*
 * Open-addressing hash table from name hashes to positions; insert grows it before more than half
 * the slots fill, so probing always meets a free one.
 */
#include "store/detail/name_index.h"

namespace store::detail {

void NameIndex::reset(std::size_t expected) {
    std::size_t slots = 16;
    while (slots < expected * 2) slots *= 2;
    m_slots.assign(slots, Slot{});
    m_count = 0;
}

void NameIndex::clear() {
    m_slots.clear();
    m_count = 0;
}

void NameIndex::place(Slot slot) {
    // Works only because slot counts are powers of two: with 16 slots, hash 35 starts at slot 3.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = slot.hash & mask;
    while (m_slots[at].position_plus_one != 0) at = (at + 1) & mask;
    m_slots[at] = slot;
}

void NameIndex::grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    for (const Slot& slot : old)
        if (slot.position_plus_one != 0) place(slot);
}

void NameIndex::insert(std::uint32_t hash, std::uint32_t position) {
    if ((m_count + 1) * 2 > m_slots.size()) grow();
    // Stored plus one, since 0 marks a free slot.
    place(Slot{hash, position + 1});
    ++m_count;
}

}  // namespace store::detail
