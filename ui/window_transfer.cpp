// The window-to-window transfer (see ui/window_transfer.h): offering a
// released selection to the program window under the pointer, and taking
// the items another program window offers.
#include "ui/window_transfer.h"

#include <memory>
#include <new>
#include <optional>

#include "platform/win/peer_link.h"
#include "platform/win/window_drawing.h"
#include "platform/win/window_system.h"
#include "shelf/shelf.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

namespace transfer {

namespace {

// A copy of what a record line carries of an item.
void copy_record_fields(const shelf::CHoldBind& from, shelf::CHoldBind& to) {
    to.set_dan(from.dan());
    to.set_pos_x(from.pos_x());
    to.set_width(from.width());
    to.set_height(from.height());
    to.set_image(from.image());
    to.set_title(from.title());
    to.set_box_color(from.box_color());
    to.set_text_color(from.text_color());
    to.set_bunrui_code(from.bunrui_code());
    to.set_link(from.link());
    to.link_path() = from.link_path();
    to.set_guid(from.guid());
    to.set_mark_sw(from.mark_sw());
    to.set_comment(from.comment());
    to.set_alarm(from.alarm());
    to.set_target_read_only(from.target_read_only());
    to.set_mamager(from.mamager());
    to.set_date_from(from.date_from());
    to.set_date_to(from.date_to());
}

bool is_one_line(std::string_view line) {
    return !line.empty() && line.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

}  // namespace

std::vector<std::string> export_lines(shelf::CHoldTana& tana) {
    std::vector<std::string> lines;
    for (const shelf::CHoldBind& item : tana.items()) {
        if (!item.selected() || item.type() == shelf::kTypeParentBookend) continue;
        shelf::CHoldBind copy(&tana);
        copy_record_fields(item, copy);
        if (item.type() == shelf::kTypeFolder) {
            // It arrives as a jump bookend to the folder.
            copy.set_link(shelf::capped(tana.list_folder() + item.name() + "/", shelf::kCapText));
            shelf::assign_capped(copy.link_path(), copy.link(), shelf::kCapPath);
        }
        // A picture named relative to this shelf's data directory would not
        // be found from the other one.
        if (!item.image_path().empty()) copy.set_image(item.image_path());
        std::string line;
        copy.to_record_line(line, true);
        lines.push_back(std::move(line));
    }
    return lines;
}

bool read_arrived_line(std::string_view line, shelf::CHoldTana& tana, shelf::CHoldBind& out) {
    if (!is_one_line(line)) return false;
    return shelf::CHoldBind::parse_record_line(line, &tana, out);
}

}  // namespace transfer

// ---- the sending window ----------------------------------------------------------

bool CHoldWind::offer_to_other_window() {
    shelf::CHoldTana& tana = *m_tana;
    // Only a move of items is offered; a resize, a Ctrl or Shift click and a
    // drag of the view end where they are.
    if (!tana.valid_index(m_mouse.press_index()) || m_mouse.resizing() || m_mouse.ctrl_or_shift_at_press())
        return false;
    const win::Point screen = win::client_to_screen(m_hwnd, m_mouse.release_point());
    const std::optional<win::PeerWindow> peer = win::peer_at(screen);
    if (!peer || peer->address == win::peer_address(m_frame_hwnd)) return false;
    const std::unique_ptr<win::PeerConnection> link = win::PeerConnection::open(*peer);
    if (!link) return false;

    m_mouse.set_transfer_state(-1);
    const std::optional<win::Result> answer = link->send(wind_msg::transfer, 1, 0, {}, transfer::kAnswerSeconds);
    if (answer && *answer == transfer::kTaken) win::send(m_hwnd, wind_msg::transfer, 2, 0);
    if (m_mouse.transfer_state() != 1) {
        m_mouse.set_transfer_state(0);
        return false;
    }

    // A transfer copies: everything goes back to where the press found it.
    for (int n = 0; n < tana.item_count(); ++n) {
        shelf::ItemDrawing& drawn = tana.drawing(n);
        drawn.glide_x = 0;
        drawn.glide_y = 0;
        tana.place_item(n, drawn.drag_dan, drawn.drag_x);
    }
    {
        win::WindowDrawing drawing(m_hwnd);
        m_mouse.follow_settled(m_mouse.press_index(), settle(drawing.canvas(), m_mouse.press_index()));
    }

    // The lines are made before any is sent: what arrives for this window
    // while it waits must not change what it sends.
    const std::vector<std::string> lines = transfer::export_lines(tana);
    const win::Param at = win::pack_point(screen);
    for (const std::string& line : lines)
        if (!link->send(wind_msg::transfer, 3, at, line, transfer::kStepSeconds)) break;
    m_mouse.set_transfer_state(0);
    link->send(wind_msg::transfer, 4, 0, {}, transfer::kStepSeconds);
    return true;
}

// ---- the receiving window (and step 2 on the sending one) ------------------------

win::Result CHoldWind::on_transfer(win::Param step, win::Param second) {
    switch (step) {
    case 1:
        if (m_mouse.transfer_state() != 0) return 0;
        m_tana->clear_selection();
        m_mouse.begin_receiving();
        return transfer::kTaken;
    case 2:
        if (m_mouse.transfer_state() == -1) m_mouse.set_transfer_state(1);
        return 0;
    // The items and the end of a transfer come only on the connection whose
    // step 1 this window took.
    case 3:
        if (!win::peer_connection_opened()) return 0;
        try {
            return receive_transferred_item(win::unpack_point(second), win::peer_payload()) ? 1 : 0;
        } catch (const std::bad_alloc&) {
            return 0;  // refused, as a damaged line is; the sender goes on
        }
    case 4: {
        if (!win::peer_connection_opened()) return 0;
        win::WindowDrawing drawing(m_hwnd);
        const int current = m_mouse.current_index();
        const int settled = settle(drawing.canvas(), current);
        if (m_tana->valid_index(current)) m_mouse.set_current_index(settled);
        return 1;
    }
    default: return 0;
    }
}

bool CHoldWind::receive_transferred_item(win::Point screen, std::string_view line) {
    shelf::CHoldTana& tana = *m_tana;
    if (!m_mouse.count_received_line()) return false;
    shelf::CHoldBind arrived(&tana);
    if (!transfer::read_arrived_line(line, tana, arrived)) return false;

    const WorldPoint at = client_to_world(win::screen_to_client(m_hwnd, screen));
    const int index = tana.add_bookend(tana.tier_at(at.y, 0), nullptr, at.x);
    if (index < 0) {
        m_mouse.note_receiving_full();
        return false;
    }
    const shelf::CHoldBind& added = tana.item(index);
    // The arrival is a bookend of this shelf with the attributes it
    // brought, under an id of its own.
    arrived.set_guid(shelf::new_guid());
    arrived.set_name(added.name());
    arrived.set_shelf(added.shelf());
    arrived.set_pos_x(added.pos_x());
    arrived.drawing().drag_x = added.pos_x();
    arrived.set_dan(added.dan());
    arrived.drawing().drag_dan = added.dan();
    arrived.drawing().drag_y = added.dan() * tana.appearance().m_dan_height;
    tana.replace_item(index, std::move(arrived));
    tana.select_item(index, true);
    return true;
}

}  // namespace ui
