// Arrangement undo and redo. Every item keeps its own ring of five
// snapshots (so the history travels with the record when the array is
// sorted); the shelf keeps the three ring positions shared by all items.

#include "shelf/shelf.h"

namespace shelf {

namespace {

int ring(int position) { return ((position % kUndoSlots) + kUndoSlots) % kUndoSlots; }

void save_into(std::vector<CHoldBind>& items, int slot) {
    for (CHoldBind& item : items) {
        UndoSlot s;
        s.pos_x = item.pos_x();
        s.pos_y = item.pos_y();
        s.dan = item.dan();
        s.selected = item.selected();
        s.valid = 1;
        item.set_undo_slot(static_cast<size_t>(slot), s);
    }
}

// Items made after the slot was saved have no valid entry there and stay.
void restore_from(std::vector<CHoldBind>& items, int slot) {
    for (CHoldBind& item : items) {
        const UndoSlot& s = item.undo()[static_cast<size_t>(slot)];
        if (!s.valid) continue;
        item.set_pos_x(s.pos_x);
        item.set_pos_y(s.pos_y);
        item.set_dan(s.dan);
        item.set_selected(s.selected);
    }
}

}  // namespace

void CHoldTana::undo_snapshot() {
    m_undo_pos = ring(m_undo_pos + 1);
    save_into(m_items, m_undo_pos);
    m_undo_newest = m_undo_pos;
    if (m_undo_newest == m_undo_oldest) m_undo_oldest = ring(m_undo_oldest + 1);
}

bool CHoldTana::undo_possible() const { return m_undo_pos != m_undo_oldest && m_undo_newest != ring(m_undo_pos - 1); }

bool CHoldTana::redo_possible() const { return m_undo_newest != m_undo_pos; }

void CHoldTana::undo() {
    if (!undo_possible()) return;
    save_into(m_items, ring(m_undo_pos + 1));  // where redo comes back to
    restore_from(m_items, m_undo_pos);
    m_undo_pos = ring(m_undo_pos - 1);
    if (m_undo_pos == m_undo_newest) m_undo_pos = ring(m_undo_pos + 1);
}

void CHoldTana::redo() {
    if (!redo_possible()) return;
    restore_from(m_items, ring(m_undo_pos + 2));
    m_undo_pos = ring(m_undo_pos + 1);
}

// Called for every drawing of the shelf: the button rectangles follow the
// appearance values, UNDO and REDO the ring positions.
void CHoldTana::update_undo_buttons() {
    layout_shelf_buttons();
    m_undo_enabled = undo_possible();
    m_redo_enabled = redo_possible();
    for (ShelfButton& b : m_buttons) {
        if (b.id == kButtonUndo)
            b.enabled = m_undo_enabled;
        else if (b.id == kButtonRedo)
            b.enabled = m_redo_enabled;
    }
}

}  // namespace shelf
