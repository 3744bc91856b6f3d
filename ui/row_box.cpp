/*
 * Wraps a popup so that its caller can either poll it during a task or block on it. Rows are
 * filled first; showing then takes a snapshot, over which live texts are drawn and presented in
 * turn.
 */
#include "ui/row_box.h"

#include "controls/hold_popup.h"
#include "platform/win/window_system.h"

namespace ui {

namespace win = platform::win;

namespace {

constexpr std::string_view kSeparatorText = "----------";

}  // namespace

RowBox::RowBox(win::Window owner, const BoxLook& look) : m_popup(make_box(owner, look)) {}

RowBox::~RowBox() { m_popup->hide(); }

void RowBox::fill(const std::vector<BoxRow>& rows) {
    m_popup->clear();
    for (const BoxRow& row : rows) {
        const std::string_view text = row.id == kBoxSeparator ? kSeparatorText : std::string_view(row.text);
        // A row on the line of its predecessor advances by 0 lines, any other by 1.
        m_popup->add(row.id, -1, -1, row.x, row.same_row ? 0 : 1, 0, text);
    }
}

void RowBox::highlight(int id) { m_popup->set_highlighted_row(m_popup->find_row(id)); }

void RowBox::show_at(win::Point screen) {
    m_popup->show(1, screen.x, screen.y);
    m_popup->set_movable(true);
    m_popup->set_sticky(true);
    // Taken once the box is shown and before any live text is drawn, so the image holds the rows
    // alone.
    m_popup->snapshot();
}

void RowBox::hide() { m_popup->hide(); }

bool RowBox::shown() const { return m_popup->shown(); }

int RowBox::poll() {
    m_popup->pump();
    // Ids of 0 and below, such as -1 for a separator, are reported as no choice. Polling does not
    // clear the choice.
    return m_popup->last_choice() > 0 ? m_popup->last_choice() : 0;
}

int RowBox::run_at(win::Point screen) { return m_popup->run_box(screen.x, screen.y); }

void RowBox::restore() { m_popup->snapshot(); }

void RowBox::draw_text(int row, int column, std::string_view text, std::string_view face) {
    m_popup->text_on_snapshot_at(row, m_popup->row_text_x(column), text, face);
}

void RowBox::present() { m_popup->show_snapshot(); }

win::Point RowBox::top_left() const {
    const win::Rect r = win::window_rect(m_popup->window());
    return {r.left, r.top};
}

int RowBox::text_height() const { return m_popup->text_height(); }

win::Window RowBox::window() const { return m_popup->window(); }

}  // namespace ui
