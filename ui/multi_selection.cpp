// A command asked for one item acts on every selected item, on that item
// only, or not at all: the user decides when others are selected.
#include <string>

#include "shelf/shelf.h"
#include "ui/hold_wind.h"
#include "ui/message_boxes.h"

namespace ui {

int CHoldWind::choose_all_or_one(const std::string& title, int target) {
    shelf::CHoldTana& tana = *m_tana;
    const bool has_target = tana.valid_index(target);
    shelf::CHoldBind* item = has_target ? &tana.m_items[static_cast<std::size_t>(target)] : nullptr;
    const int previous = item ? item->selected() : 0;
    int others = 0;
    for (int i = 0; i < tana.item_count(); ++i)
        if (i != target && tana.m_items[static_cast<std::size_t>(i)].selected()) ++others;

    if (others == 0) {
        if (item) item->set_selected(1);
        return previous;
    }
    if (item && !previous) {
        item->set_selected(1);
        draw_shelf();
    }
    // "全部" answers yes, "一個だけ" no.
    const int answer = ask_multi_selection(others + (item ? 1 : 0), title, m_hwnd, box_look());
    if (answer == shelf::kAnswerYes) return 1;
    if (answer == shelf::kAnswerNo) {
        for (shelf::CHoldBind& each : tana.m_items) each.set_selected(0);
        if (item) item->set_selected(1);
        draw_shelf();
        return previous;
    }
    if (item && !previous) {
        item->set_selected(0);
        draw_shelf();
    }
    return -1;
}

}  // namespace ui
