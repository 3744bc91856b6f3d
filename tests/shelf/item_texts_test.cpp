// The compact forms of an item's seldom used texts give back exactly what
// was put in: the text block, and the fields kept as "the usual value" or
// "the same as another field" until they differ.
#include <gtest/gtest.h>

#include <string>

#include "shelf/item_texts.h"
#include "shelf/shelf_item.h"

namespace {

using shelf::CHoldBind;
using shelf::ItemTexts;
using shelf::StoredColor;
using shelf::TextKey;

TEST(ItemTexts, KeepsEachTextApartAndDropsEmptyOnes) {
    ItemTexts texts;
    EXPECT_EQ(texts.get(TextKey::comment), "");
    texts.set(TextKey::comment, "memo");
    texts.set(TextKey::link, "/elsewhere/");
    texts.set(TextKey::stored_title, std::string(1023, 'x'));
    EXPECT_EQ(texts.get(TextKey::comment), "memo");
    EXPECT_EQ(texts.get(TextKey::link), "/elsewhere/");
    EXPECT_EQ(texts.get(TextKey::stored_title), std::string(1023, 'x'));
    texts.set(TextKey::comment, "longer memo");
    EXPECT_EQ(texts.get(TextKey::comment), "longer memo");
    // A text of the block itself, taken under another key.
    texts.set(TextKey::alarm, texts.get(TextKey::link));
    EXPECT_EQ(texts.get(TextKey::alarm), "/elsewhere/");
    texts.set(TextKey::link, "");
    EXPECT_EQ(texts.get(TextKey::link), "");
    EXPECT_EQ(texts.get(TextKey::comment), "longer memo");
    EXPECT_EQ(texts.get(TextKey::alarm), "/elsewhere/");

    ItemTexts moved = std::move(texts);
    EXPECT_EQ(moved.get(TextKey::comment), "longer memo");
}

TEST(CompactFields, DatesFollowTheFolderUntilItsDatesChange) {
    CHoldBind item;
    item.set_created_date("2024/01/01");
    item.set_written_date("2024/02/01");
    item.set_date_from("2024/01/01");
    item.set_date_to("2023/12/31");
    // The folder's dates read anew: a date that was the same keeps its value.
    item.set_created_date("2025/05/05");
    item.set_written_date("2025/06/06");
    EXPECT_EQ(item.date_from(), "2024/01/01");
    EXPECT_EQ(item.date_to(), "2023/12/31");
    EXPECT_EQ(item.created_date(), "2025/05/05");
    item.set_date_from("");
    EXPECT_EQ(item.date_from(), "");
}

TEST(CompactFields, TheStoredTitleOutlivesARetitle) {
    CHoldBind item;
    EXPECT_FALSE(item.stored_title());
    EXPECT_EQ(item.stored_match_title(), "");
    item.set_title("old");
    item.set_stored_title(item.title());
    item.set_title("new");
    EXPECT_EQ(item.title(), "new");
    EXPECT_EQ(item.stored_title(), "old");
    EXPECT_EQ(item.stored_match_title(), "old");
    item.take_title("newer");
    EXPECT_EQ(item.stored_title(), "old");
    item.set_stored_title(std::nullopt);
    EXPECT_FALSE(item.stored_title());
    EXPECT_EQ(item.stored_match_title(), "newer");
}

TEST(CompactFields, CodesColoursAndCountsReadBackAsPut) {
    CHoldBind item;
    EXPECT_EQ(item.bunrui_code(), "");
    for (const char* code : {"0000", "", "00000", "0100"}) {
        item.set_bunrui_code(code);
        EXPECT_EQ(item.bunrui_code(), code);
    }
    EXPECT_EQ(item.stage_color().text, "-1");
    EXPECT_EQ(item.stage_color().value, -1);
    for (const char* text : {"80.100.160", "-1", "9", "1.2.3", "200.225.255"}) {
        const StoredColor colour{shelf::parse_color_text(text), text};
        item.set_stage_color(colour);
        item.set_result_color(colour);
        item.set_kind_color(colour);
        for (const StoredColor& back : {item.stage_color(), item.result_color(), item.kind_color()}) {
            EXPECT_EQ(back.text, text);
            EXPECT_EQ(back.value, colour.value);
        }
    }
    EXPECT_EQ(item.surface_paper_count(), 0);  // a new record counts nothing
    item.set_surface_paper_count(-1);
    EXPECT_EQ(item.surface_paper_count(), -1);
    EXPECT_EQ(item.deep_dir_count(), 0);
    item.set_deep_paper_size(5'000'000'000.5);
    EXPECT_EQ(item.deep_paper_size(), 5'000'000'000.5);
    EXPECT_EQ(item.surface_paper_count(), -1);
}

}  // namespace
