// The left press, the drag and the left release on the shelf: selecting
// with Ctrl and Shift, gathering and lifting a selection, moving it with the
// pointer, and handing the release to another program window under it
// (ui/window_transfer.cpp), the drop, the resize end or the end of a
// background drag.
#include "ui/selection_drag.h"

#include <algorithm>

#include "controls/hold_popup.h"
#include "platform/win/window_drawing.h"
#include "platform/win/window_system.h"
#include "shelf/shelf.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

namespace {

// The lifted look of a picked-up selection: raised by 10 units.
constexpr double kLift = 10;

bool is_item(const shelf::CHoldTana& tana, int index) { return tana.valid_index(index); }

bool is_background(int hit) { return hit == shelf::kHitShelf || hit == shelf::kHitFrame; }

int selected_count(const shelf::CHoldTana& tana) {
    return static_cast<int>(std::count_if(tana.items().begin(), tana.items().end(),
                                          [](const shelf::CHoldBind& item) { return item.selected(); }));
}

void clear_selection(shelf::CHoldTana& tana) { tana.clear_selection(); }

// The first of the items that directly precede `index` on its tier.
int run_start_before(const shelf::CHoldTana& tana, int index) {
    const int tier = tana.item(index).dan();
    int j = index - 1;
    while (j >= 0 && tana.item(j).dan() == tier) --j;
    return j + 1;
}

// The selection side by side from the item's place, in array order, on its
// tier; settling spaces them out.
void gather_at(shelf::CHoldTana& tana, const shelf::CHoldBind& item) {
    const int tier = item.dan();
    const double x = item.pos_x() + item.drawing().glide_x;
    tana.put_down_selected(tier, x);
    for (int n = 0; n < tana.item_count(); ++n) {
        const shelf::CHoldBind& other = tana.item(n);
        if (!other.selected()) continue;
        tana.drawing(n).glide_x = 0;
        tana.drawing(n).glide_y = 0;
    }
}

// The pointer's world point with the view's pan left out.
WorldPoint world_without_pan(const CHoldWind& wind, win::Point client) {
    WorldPoint p = wind.client_to_world(client);
    p.x -= wind.tana().pan_x();
    p.y -= wind.tana().pan_y();
    return p;
}

}  // namespace

void CHoldWind::on_left_press(win::Point, PressKeys keys) {
    shelf::CHoldTana& tana = *m_tana;
    const int pressed = m_mouse.press_index();
    if (!is_item(tana, pressed)) {
        if (pressed == shelf::kHitShelf && !keys.ctrl && !keys.shift) {
            clear_selection(tana);
            m_mouse.set_current_index(kEmptyShelfClicked);
            end_attr_edit();
            m_mouse.set_anchor_index(-1);
            draw_shelf();
        }
        return;
    }

    const double pitch = tana.appearance().m_dan_height;
    m_mouse.set_current_index(pressed);
    for (int n = 0; n < tana.item_count(); ++n) {
        const shelf::CHoldBind& item = tana.item(n);
        tana.drawing(n).drag_x = item.pos_x();
        tana.drawing(n).drag_y = item.dan() * pitch;
        tana.drawing(n).drag_dan = item.dan();
    }
    const shelf::CHoldBind& item = tana.item(pressed);

    if (!keys.ctrl && !keys.shift) {
        if (item.selected() && drag::has_handles(item)) drag::press_on_handles(*this, pressed);
        if (!m_mouse.resizing()) {
            const WorldPoint at = m_mouse.press_world();
            const int column = face_column(tana, item, at.x, at.y);
            if (!item.selected()) {
                clear_selection(tana);
                begin_attr_edit(pressed, column);
            } else {
                begin_attr_edit(pressed, column);
                if (selected_count(tana) > 1) {
                    tana.undo_snapshot();
                    gather_at(tana, item);
                    // Settling sorts the items: `item` names another record now.
                    win::WindowDrawing drawing(m_hwnd);
                    m_mouse.follow_settled(pressed, settle(drawing.canvas(), pressed));
                }
            }
            for (int n = 0; n < tana.item_count(); ++n) {
                const shelf::CHoldBind& other = tana.item(n);
                if (!other.selected()) continue;
                tana.drawing(n).glide_x = 0;
                tana.drawing(n).glide_y = kLift;
            }
        }
    } else if (keys.ctrl && !keys.shift) {
        tana.drawing(pressed).glide_x = 0;
        tana.drawing(pressed).glide_y = 0;
        m_mouse.set_anchor_index(pressed);
        if (item.selected()) {
            tana.select_item(pressed, false);
            m_mouse.set_press_index(-1);
            end_attr_edit();
        } else {
            const WorldPoint at = m_mouse.press_world();
            begin_attr_edit(pressed, face_column(tana, item, at.x, at.y));
        }
    } else if (keys.shift && !keys.ctrl) {
        tana.drawing(pressed).glide_x = 0;
        tana.drawing(pressed).glide_y = 0;
        if (m_mouse.anchor_index() < 0) m_mouse.set_anchor_index(run_start_before(tana, pressed));
        const int anchor = std::min(m_mouse.anchor_index(), tana.item_count() - 1);
        const int low = std::min(anchor, pressed);
        const int high = std::max(anchor, pressed);
        for (int i = 0; i < tana.item_count(); ++i) tana.select_item(i, i >= low && i <= high);
    }
    draw_shelf();
}

void CHoldWind::on_mouse_move(win::Point client) {
    shelf::CHoldTana& tana = *m_tana;
    const int pressed = m_mouse.press_index();
    if (is_item(tana, pressed)) {
        const WorldPoint c = world_without_pan(*this, client);
        if (m_mouse.resizing()) {
            drag::resize_step(*this, c.x, c.y);
            return;
        }
        if (m_mouse.ctrl_or_shift_at_press()) return;
        const double pitch = tana.appearance().m_dan_height;
        const int tier = tana.tier_at(c.y, 0);
        const double press_x = m_mouse.press_world().x;
        int dragged = 0;
        for (int n = 0; n < tana.item_count(); ++n) {
            const shelf::CHoldBind& item = tana.item(n);
            if (!item.selected()) continue;
            tana.drawing(n).glide_x = c.x - press_x;
            tana.drawing(n).glide_y = (tier - item.dan()) * pitch + kLift;
            ++dragged;
        }
        m_mouse.set_dragged_count(dragged);
        draw_shelf();
        return;
    }
    if (is_background(pressed)) {
        win::WindowDrawing drawing(m_hwnd);
        drag::background_drag_step(*this, drawing.canvas(), client);
    }
}

// Ends the press first, then offers the release to another window, and only if that declines acts
// on what was pressed here.
void CHoldWind::on_left_release(win::Point client) {
    if (m_popup && m_popup->shown()) {
        win::bring_to_top(m_popup->window());
        return;
    }
    // A release whose press was not tracked here has nothing to finish.
    if (!m_mouse.left_down()) return;
    win::release_capture();
    const bool moved = m_mouse.end_left_press();
    if (m_popup && m_popup->shown()) {
        m_popup->hide();
        return;
    }
    m_mouse.set_release_point(client);
    // Comes before the local drop, because a release taken by another window must not also settle
    // the selection on this shelf.
    if (offer_to_other_window()) {
        m_mouse.clear_press_keys();
        return;
    }
    const double seconds = elapsed_seconds();

    shelf::CHoldTana& tana = *m_tana;
    const int pressed = m_mouse.press_index();
    if (is_item(tana, pressed)) {
        // A resize or a selecting press has already done its work, so there is nothing to drop.
        if (!m_mouse.resizing() && !m_mouse.ctrl_or_shift_at_press()) {
            win::WindowDrawing drawing(m_hwnd);
            drag::drop_selection(*this, drawing.canvas());
        }
    } else if (is_background(pressed)) {
        win::WindowDrawing drawing(m_hwnd);
        drag::end_background_drag(*this, drawing.canvas(), seconds, moved);
    } else if (pressed > kShelfButtonCodes) {
        release_on_shelf_button(client);
    }
    // Cleared last, since the drop test above still reads the keys held at the press.
    m_mouse.clear_press_keys();
}

}  // namespace ui
