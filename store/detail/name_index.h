// NameIndex: an open-addressing table from the hash of a name to the name's
// position in an array that the caller owns. The caller compares the names
// themselves, so the table holds no text and survives the array moving.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace store::detail {

class NameIndex {
public:
    // Empty, with room for `expected` names before the table grows.
    void reset(std::size_t expected);
    void clear();
    std::size_t size() const { return m_count; }

    // The position whose name is the one looked for (`is_name(position)`
    // says so), or -1.
    template <typename IsName>
    int find(std::uint32_t hash, IsName is_name) const {
        if (m_slots.empty()) return -1;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const Slot& s = m_slots[slot];
            if (s.position_plus_one == 0) return -1;
            if (s.hash == hash && is_name(s.position_plus_one - 1)) return static_cast<int>(s.position_plus_one - 1);
        }
    }

    // Adds a name the table does not hold yet.
    void insert(std::uint32_t hash, std::uint32_t position);

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t position_plus_one = 0;  // 0: free
    };
    void place(Slot slot);
    void grow();

    std::vector<Slot> m_slots;  // a power of two, at most half full
    std::size_t m_count = 0;
};

}  // namespace store::detail
