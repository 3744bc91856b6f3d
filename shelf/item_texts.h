// ItemTexts: the texts of an item that most items leave empty (a memo, a
// link, an alarm...), kept together in one allocation sized to what they
// hold, so that an item without them costs one pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace shelf {

enum class TextKey : std::uint8_t {
    comment,
    mamager,
    date_from,
    date_to,
    bunrui_code,
    link,
    guid,
    alarm,
    image,
    created_date,
    written_date,
    stage_color,
    result_color,
    kind_color,
    stored_title,
};

class ItemTexts {
public:
    ItemTexts() = default;
    ItemTexts(ItemTexts&& other) noexcept : m_block(std::move(other.m_block)), m_keys(other.m_keys) {
        other.m_keys = 0;
    }
    ItemTexts& operator=(ItemTexts&& other) noexcept {
        m_block = std::move(other.m_block);
        m_keys = other.m_keys;
        other.m_keys = 0;
        return *this;
    }

    // The text kept under `key`; empty when there is none. The view lasts
    // until the next set.
    std::string_view get(TextKey key) const;
    // Keeps `text` under `key`; an empty text takes the key out. `text` may
    // be a view of this block.
    void set(TextKey key, std::string_view text);

private:
    // A count of texts, then per text its key (1 byte) and length (2
    // bytes), then the texts' bytes one after the other.
    std::unique_ptr<char[]> m_block;
    // One bit per key kept, so that asking for a text the item does not
    // have never reads the block.
    std::uint16_t m_keys = 0;
};

}  // namespace shelf
