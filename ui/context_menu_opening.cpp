// Opening the context menu of the right-clicked target, or of files dropped
// from the file manager.
#include <string>

#include "controls/hold_popup.h"
#include "platform/win/window_system.h"
#include "shelf/shelf.h"
#include "store/file_helpers.h"
#include "ui/context_menus.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

namespace {

bool is_image_file_name(const std::string& path) { return store::file_kind(path) == store::FileKind::image; }

// A folder is offered "back to a normal folder" while it stands as a book;
// a jump bookend asks its target folder.
bool shown_as_book(const shelf::CHoldTana& tana, int index, menus::TargetKind kind) {
    if (!tana.valid_index(index)) return false;
    const shelf::CHoldBind& item = tana.item(index);
    if (kind == menus::TargetKind::folder) return item.is_book() != 0;
    if (kind != menus::TargetKind::jump_bookend) return false;
    const std::string folder = tana.item_folder(index);
    return !folder.empty() && store::is_file(folder + "spine.spi");
}

}  // namespace

menus::MenuContext CHoldWind::menu_context(menus::TargetKind kind) {
    menus::MenuContext context;
    context.grade = current_grade();
    context.book_type = shown_as_book(*m_tana, m_mouse.menu_index(), kind);
    context.ctrl_and_alt = win::is_key_held(win::Key::control) && win::is_key_held(win::Key::alt);
    context.back_open_sw = m_tana->back_open_sw();
    context.seita_touka_sw = m_tana->seita_touka_sw();
    context.haikei_sw = m_tana->haikei_sw();
    if (kind == menus::TargetKind::dropped && is_image_file_name(m_mouse.drop_path())) {
        const int hit = hit_test(m_mouse.menu_point());
        if (m_tana->valid_index(hit) && m_tana->item(hit).item_class() != shelf::kClassFolder) {
            context.dropped_image_on_item = true;
            m_mouse.set_current_index(hit);
        }
        context.dropped_image_on_background = hit == shelf::kHitOutside || hit == shelf::kHitFrame;
    }
    return context;
}

void CHoldWind::open_context_menu(win::Point screen) {
    if (m_input_row->is_open() || !m_popup) return;
    if (m_popup->shown()) m_popup->hide();
    m_popup->clear();
    const menus::TargetKind kind = menus::target_kind(*m_tana, m_mouse.menu_index());
    // The old menu is hidden and cleared before this test, so a target without a menu also closes
    // the one that was open.
    if (kind == menus::TargetKind::none) return;
    menus::fill_menu(*m_popup, menus::menu_rows(kind, menu_context(kind)));
    m_popup->show(1, screen.x, screen.y);
}

void CHoldWind::files_dropped(const std::string& first_path, win::Point screen) {
    close_input_row();
    // The keyboard is still with the program the files came from: what is
    // typed next belongs here (the new bookend's title).
    win::activate(m_hwnd);
    m_mouse.files_dropped(first_path, win::screen_to_client(m_hwnd, screen));
    open_context_menu(screen);
}

}  // namespace ui
