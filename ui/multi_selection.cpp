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
    const int previous = has_target ? tana.item(target).selected() : 0;
    int others = 0;
    for (int i = 0; i < tana.item_count(); ++i)
        if (i != target && tana.item(i).selected()) ++others;

    if (others == 0) {
        if (has_target) tana.select_item(target, true);
        return previous;
    }
    if (has_target && !previous) {
        tana.select_item(target, true);
        draw_shelf();
    }
    // "全部" answers yes, "一個だけ" no.
    const int answer = ask_multi_selection(others + (has_target ? 1 : 0), title, m_hwnd, box_look());
    if (answer == shelf::kAnswerYes) return 1;
    if (answer == shelf::kAnswerNo) {
        tana.clear_selection();
        if (has_target) tana.select_item(target, true);
        draw_shelf();
        return previous;
    }
    if (has_target && !previous) {
        tana.select_item(target, false);
        draw_shelf();
    }
    return -1;
}

}  // namespace ui
