// The built-in single-line edit control. The text lives in the backend (a
// native editor, or memory in headless); this procedure reports Enter to the
// parent and, where the backend has no native editor, does the typing and
// draws the text so that images show it.
#include "platform/win/window_state.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/text/codec.h"

namespace platform::win {

namespace {

// Lead bytes of CP932 double-byte characters. The gap from 0xA0 to 0xDF holds the single-byte
// half-width katakana.
bool is_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Byte length of the longest prefix of at most `limit` bytes that does not
// split a double-byte character.
std::size_t whole_characters(std::string_view text, std::size_t limit) {
    std::size_t i = 0;
    while (i < text.size()) {
        // A lead byte at the very end has no partner and counts as one byte. With two double-byte
        // characters and a limit of 3, the first brings `i` to 2, the second would reach 4, and
        // the result is 2.
        const std::size_t step = is_lead_byte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        if (i + step > limit) break;
        i += step;
    }
    return i;
}

// Scans from the front because a trail byte can have the same value as a lead byte or an ASCII
// letter, so the last character's start can't be told from the end. Empty text stays empty.
std::string without_last_character(std::string_view text) {
    std::size_t i = 0, last = 0;
    while (i < text.size()) {
        last = i;
        i += is_lead_byte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    return std::string(text.substr(0, last));
}

std::string limited(const EditState& edit, std::string_view text) {
    // Zero or a negative maximum means no limit.
    if (edit.max_length <= 0) return std::string(text);
    return std::string(text.substr(0, whole_characters(text, static_cast<std::size_t>(edit.max_length))));
}

// The common path for setting and typing text: it drops the selection, applies the length limit,
// stores the text in the backend and requests a repaint.
void replace_text(Window window, WindowRecord& r, std::string_view text) {
    r.edit->all_selected = false;
    backend()->edit_set_text(window, limited(*r.edit, text));
    invalidate(window);
}

void paint_edit(Window window, WindowRecord& r, gfx::Canvas& canvas) {
    const double width = r.rect.width(), height = r.rect.height();
    canvas.fill_rect(gfx::RectF(0, 0, width, height), gfx::white);
    canvas.frame_rect(gfx::RectF(0, 0, width, height), gfx::make_color(0x80, 0x80, 0x80));
    // A native editor shows its own text, so only the background and frame are drawn for it.
    if (backend()->edit_is_native()) return;
    gfx::Font font;
    font.face = text::to_cp932("ＭＳ Ｐゴシック");
    // Leaves 3 pixels above and below the text, but never goes under 8: a height of 24 gives 18, a
    // height of 12 gives 8.
    font.height = std::max(8.0, height - 6);
    const std::string content = backend()->edit_text(window);
    if (r.edit->all_selected && !content.empty())
        canvas.fill_rect(gfx::RectF(2, 2, width - 4, height - 4), gfx::make_color(0xC0, 0xD8, 0xF0));
    canvas.draw_text(content, font, 3, 3, gfx::black);
}

Result edit_procedure(Window window, MessageId id, Param first, Param second) {
    WindowRecord* r = record(window);
    if (!r) return 0;
    Backend* b = backend();
    switch (id) {
    case msg::create:
        r->edit = std::make_unique<EditState>();
        b->edit_create(window, top_level(window));
        return 0;
    case msg::destroy: b->edit_destroy(window); return 0;
    case msg::left_press: set_focus(window); return 0;
    case msg::key_up:
        if (!is_shown(window) || edit_leaves_key(static_cast<Key>(first), modifiers_held()))
            return default_procedure(window, id, first, second);
        return 0;
    case msg::key_down:
        // Keys reach an editor only while the user can see it; the others,
        // and those it has no use for, go on to the window it stands on.
        if (!is_shown(window) || edit_leaves_key(static_cast<Key>(first), modifiers_held()))
            return default_procedure(window, id, first, second);
        if (static_cast<Key>(first) == Key::enter) {
            send(r->parent, msg::edit_enter, window_param(window));
            return 0;
        }
        if (!b->edit_is_native() && static_cast<Key>(first) == Key::back_space)
            replace_text(window, *r,
                         r->edit->all_selected ? std::string() : without_last_character(b->edit_text(window)));
        return 0;
    case msg::character:
        // A hidden editor neither changes nor reports its text.
        if (!is_shown(window)) return 0;
        if (!b->edit_is_native()) {
            const std::string* typed = param_pointer<const std::string>(first);
            const std::string before = r->edit->all_selected ? std::string() : b->edit_text(window);
            if (typed) replace_text(window, *r, before + *typed);
        }
        return 0;
    case msg::erase: return 1;
    case msg::paint:
        if (auto* canvas = param_pointer<gfx::Canvas>(first)) paint_edit(window, *r, *canvas);
        return 0;
    default: return default_procedure(window, id, first, second);
    }
}

WindowRecord* edit_record(Window window) {
    WindowRecord* r = record(window);
    return r && r->edit ? r : nullptr;
}

void place_edits_below(WindowRecord& r, Backend& b) {
    for (Window w : r.children) {
        WindowRecord* c = record(w);
        if (!c) continue;
        if (c->edit) {
            const Rect where = rect_in_top_level(*c);
            // An editor scrolled or clipped entirely out of its parents is hidden, though its
            // window still counts as shown.
            const bool shown = is_shown(w) && !where.empty();
            b.edit_place(w, where, shown ? Visibility::shown : Visibility::hidden);
        }
        // The search goes on below every child, since an edit control may be nested at any depth.
        place_edits_below(*c, b);
    }
}

}  // namespace

bool edit_leaves_key(Key key, Modifiers held) {
    if (held.alt) return true;
    // The editor has no undo of its own, nor a search or a zoom.
    if (held.control)
        return key == letter_key('Z') || key == letter_key('Y') || key == letter_key('F') || key == Key::plus ||
               key == Key::minus;
    const int code = static_cast<int>(key);
    if (code >= static_cast<int>(Key::f1) && code < static_cast<int>(Key::f1) + 12) return true;
    switch (key) {
    case Key::escape:
    case Key::up:
    case Key::down:
    case Key::page_up:
    case Key::page_down:
    case Key::menu: return true;
    default: return false;
    }
}

void register_edit_class() {
    register_class(edit_class, edit_procedure, ClassOptions{gfx::white, Cursor::arrow, DoubleClicks::as_presses});
}

void place_native_edits(WindowRecord& top) {
    Backend* b = backend();
    // Backends without a native editor have nothing to place, because paint_edit draws the text
    // into the window's surface.
    if (b && b->edit_is_native()) place_edits_below(top, *b);
}

void edit_set_text(Window edit, std::string_view cp932) {
    if (WindowRecord* r = edit_record(edit)) replace_text(edit, *r, cp932);
}

std::string edit_text(Window edit) { return edit_record(edit) ? backend()->edit_text(edit) : std::string(); }

void edit_select_all(Window edit) {
    WindowRecord* r = edit_record(edit);
    if (!r) return;
    // Kept here as well as in the backend, because painting, typing and Backspace consult this
    // flag when there is no native editor.
    r->edit->all_selected = true;
    backend()->edit_select_all(edit);
    invalidate(edit);
}

void edit_set_max_length(Window edit, int bytes) {
    WindowRecord* r = edit_record(edit);
    if (!r) return;
    // `limited` uses this copy for text set through this file, while the backend gets the limit
    // for its own editor. Text already present is not shortened here.
    r->edit->max_length = bytes;
    backend()->edit_set_max_length(edit, bytes);
}

}  // namespace platform::win
