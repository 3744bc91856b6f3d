// SectionKeys: the keys and values of one key file section, in file order,
// each key at most once. The texts are views owned by the store: into the
// file as read, or into the texts it keeps for what was written since.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "store/detail/name_index.h"

namespace store::detail {

class SectionKeys {
public:
    struct Entry {
        std::string_view key;
        std::string_view value;
        std::uint32_t hash = 0;  // text_hash(key)
        // The line "key=value" reads back as this very key and value (see
        // CHoldini::flush).
        bool reads_back = true;
    };

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const Entry& operator[](std::size_t at) const { return m_entries[at]; }

    // Position of the key, or -1.
    int find(std::string_view key);
    // The same without changing anything, for readers on several threads:
    // after prepare_shared_finds, until the keys next change.
    int find_shared(std::string_view key, std::uint32_t hash) const;
    void prepare_shared_finds();
    // Adds keys read from a file, in order. A key the section already holds,
    // or one repeated in `run`, is dropped: the first occurrence wins.
    void add_read(const std::vector<Entry>& run);
    // Appends a key that the section does not hold.
    void append(std::string_view key, std::string_view value, bool reads_back);
    void set_value(std::size_t at, std::string_view value, bool reads_back) {
        m_entries[at].value = value;
        m_entries[at].reads_back = reads_back;
    }
    void erase(std::size_t at);

private:
    void build_index();

    std::vector<Entry> m_entries;
    // Built for a large section only: a few dozen keys are found faster by
    // looking at each of them.
    NameIndex m_index;
    bool m_indexed = false;
    // Keys are mostly read in the order they were written, so a lookup first
    // tries the key after the one found last.
    std::size_t m_cursor = 0;
};

}  // namespace store::detail
