/*
 * Reads and rebuilds the packed block behind an item's texts. No offsets are stored, so both get
 * and set find a text by adding up the lengths before it. A set never edits in place: it gathers
 * views of the texts that stay, writes a new block, then swaps it in and derives the key bits from
 * it.
 */
#include "shelf/item_texts.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace shelf {

namespace {

constexpr std::size_t kEntryBytes = 3;
// The longest text a block holds: every field of an item is shorter.
constexpr std::size_t kLongest = 0xFFFF;

struct Entry {
    TextKey key;
    std::string_view text;
};

// The mask has 16 bits, so a key's value must stay below 16.
constexpr std::uint16_t bit_of(TextKey key) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(key)); }

std::size_t count_of(const char* block) { return block ? static_cast<unsigned char>(block[0]) : 0; }

// Low byte first, read unsigned so that bytes above 127 don't turn negative: 0x2C, 0x01 gives 300.
std::size_t length_at(const char* block, std::size_t i) {
    const unsigned char* e = reinterpret_cast<const unsigned char*>(block + 1 + i * kEntryBytes);
    return static_cast<std::size_t>(e[1]) | (static_cast<std::size_t>(e[2]) << 8);
}

}  // namespace

std::string_view ItemTexts::get(TextKey key) const {
    if (!(m_keys & bit_of(key))) return {};
    const char* block = m_block.get();
    const std::size_t n = count_of(block);
    // With two texts the bytes start at 1 + 2 * 3 = 7; a first length of 4 puts the second at 11.
    std::size_t offset = 1 + n * kEntryBytes;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t length = length_at(block, i);
        if (static_cast<TextKey>(block[1 + i * kEntryBytes]) == key) return {block + offset, length};
        offset += length;
    }
    return {};
}

void ItemTexts::set(TextKey key, std::string_view text) {
    text = text.substr(0, std::min(text.size(), kLongest));
    // Removing an absent key leaves the block, and views of it, untouched.
    if (text.empty() && !(m_keys & bit_of(key))) return;
    std::array<Entry, 32> entries{};
    std::size_t n = 0;
    const char* old = m_block.get();
    const std::size_t old_count = count_of(old);
    std::size_t offset = 1 + old_count * kEntryBytes;
    for (std::size_t i = 0; i < old_count; ++i) {
        const std::size_t length = length_at(old, i);
        const TextKey k = static_cast<TextKey>(old[1 + i * kEntryBytes]);
        // These views point into the old block, which must live until the copying is done.
        if (k != key) entries[n++] = {k, {old + offset, length}};
        offset += length;
    }
    // A replaced text moves to the end.
    if (!text.empty()) entries[n++] = {key, text};
    if (n == 0) {
        m_block.reset();
        m_keys = 0;
        return;
    }
    std::size_t size = 1 + n * kEntryBytes;
    for (std::size_t i = 0; i < n; ++i) size += entries[i].text.size();
    // Built beside the old block: `text` may be a view of it.
    std::unique_ptr<char[]> block(new char[size]);
    block[0] = static_cast<char>(n);
    char* out = block.get() + 1 + n * kEntryBytes;
    for (std::size_t i = 0; i < n; ++i) {
        char* e = block.get() + 1 + i * kEntryBytes;
        const std::size_t length = entries[i].text.size();
        e[0] = static_cast<char>(entries[i].key);
        e[1] = static_cast<char>(length & 0xFF);
        e[2] = static_cast<char>(length >> 8);
        std::memcpy(out, entries[i].text.data(), length);
        out += length;
    }
    m_block = std::move(block);
    m_keys = 0;
    for (std::size_t i = 0; i < n; ++i) m_keys |= bit_of(entries[i].key);
}

}  // namespace shelf
