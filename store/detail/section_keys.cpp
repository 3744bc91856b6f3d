#include "store/detail/section_keys.h"

#include "store/detail/text_hash.h"

#include <algorithm>

namespace store::detail {

namespace {

constexpr std::size_t kLinearLimit = 32;

}  // namespace

int SectionKeys::find(std::string_view key) {
    const std::size_t count = m_entries.size();
    int at = -1;
    if (count > kLinearLimit) {
        // In-order reads of a large section end here without hashing the key or building the
        // index. The cursor may equal count after the last key, hence the bounds test.
        if (m_cursor < count && m_entries[m_cursor].key == key) return static_cast<int>(m_cursor++);
        if (!m_indexed) build_index();
        at = m_index.find(text_hash(key), [&](std::uint32_t p) { return m_entries[p].key == key; });
    } else {
        // From the key after the last one found, round to it again: reads in
        // or near file order end after a look or two.
        std::size_t i = m_cursor < count ? m_cursor : 0;
        for (std::size_t n = 0; n < count; ++n, i = (i + 1 == count ? 0 : i + 1)) {
            if (m_entries[i].key == key) {
                at = static_cast<int>(i);
                break;
            }
        }
    }
    if (at >= 0) m_cursor = static_cast<std::size_t>(at) + 1;
    return at;
}

int SectionKeys::find_shared(std::string_view key, std::uint32_t hash) const {
    if (m_indexed) return m_index.find(hash, [&](std::uint32_t p) { return m_entries[p].key == key; });
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].hash == hash && m_entries[i].key == key) return static_cast<int>(i);
    }
    return -1;
}

void SectionKeys::prepare_shared_finds() {
    if (m_entries.size() > kLinearLimit && !m_indexed) build_index();
}

void SectionKeys::add_read(const std::vector<Entry>& run) {
    if (run.empty()) return;
    if (m_entries.empty() && run.size() <= kLinearLimit) {
        // A fresh small section. A key whose hash bit is new cannot be a
        // repeat; when no bit came twice the run is taken whole.
        std::uint64_t seen[4] = {0, 0, 0, 0};
        bool maybe_repeated = false;
        for (const Entry& entry : run) {
            std::uint64_t& word = seen[(entry.hash >> 6) & 3];
            const std::uint64_t bit = std::uint64_t{1} << (entry.hash & 63);
            maybe_repeated |= (word & bit) != 0;
            word |= bit;
        }
        if (!maybe_repeated) {
            m_entries.assign(run.begin(), run.end());
            return;
        }
        m_entries.reserve(run.size());
        for (const Entry& entry : run) {
            bool repeated = false;
            for (const Entry& kept : m_entries) {
                if (kept.hash == entry.hash && kept.key == entry.key) {
                    repeated = true;
                    break;
                }
            }
            if (!repeated) m_entries.push_back(entry);
        }
        return;
    }
    if (!m_indexed) build_index();
    // Grown by the vector's own steps: a section repeated in many places
    // of a file must not copy its keys again for every repeat.
    const std::size_t wanted = m_entries.size() + run.size();
    if (wanted > m_entries.capacity()) m_entries.reserve(std::max(wanted, 2 * m_entries.capacity()));
    for (const Entry& entry : run) {
        const auto same = [&](std::uint32_t p) { return m_entries[p].key == entry.key; };
        if (m_index.find(entry.hash, same) >= 0) continue;
        m_index.insert(entry.hash, static_cast<std::uint32_t>(m_entries.size()));
        m_entries.push_back(entry);
    }
}

void SectionKeys::append(std::string_view key, std::string_view value, bool reads_back) {
    const Entry entry{key, value, text_hash(key), reads_back};
    if (m_indexed) m_index.insert(entry.hash, static_cast<std::uint32_t>(m_entries.size()));
    m_entries.push_back(entry);
}

void SectionKeys::erase(std::size_t at) {
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
    m_index.clear();
    m_indexed = false;  // positions moved: built again when needed
    // The key after the erased one now stands at this position, so reading on in order still hits
    // at once.
    m_cursor = at;
}

void SectionKeys::build_index() {
    m_index.reset(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) m_index.insert(m_entries[i].hash, static_cast<std::uint32_t>(i));
    m_indexed = true;
}

}  // namespace store::detail
