#include "platform/win/gtk/native_editor.h"

#include "platform/text/codec.h"
#include "platform/win/gtk/client_point.h"
#include "platform/win/gtk/cp932_limit.h"
#include "platform/win/gtk/event_sink.h"
#include "platform/win/gtk/key_mapping.h"
#include "platform/win/window_system.h"

#include <algorithm>

namespace platform::win::gtk {

namespace {

// The layer decides the editor's height; the theme's minimum must not.
void make_compact(GtkWidget* entry) {
    static GtkCssProvider* compact = [] {
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(provider, "entry { min-height: 0; padding-top: 0; padding-bottom: 0; }", -1,
                                        nullptr);
        return provider;
    }();
    gtk_style_context_add_provider(gtk_widget_get_style_context(entry), GTK_STYLE_PROVIDER(compact),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

NativeEditor::NativeEditor(Window top_level, GtkOverlay* layer, EventSink& sink)
    : m_top_level(top_level), m_sink(sink) {
    m_entry = gtk_entry_new();
    g_object_ref_sink(m_entry);
    make_compact(m_entry);
    // The layer gives the width; without this the theme asks for ~150 pixels.
    gtk_entry_set_width_chars(GTK_ENTRY(m_entry), 1);
    gtk_widget_set_halign(m_entry, GTK_ALIGN_START);
    gtk_widget_set_valign(m_entry, GTK_ALIGN_START);
    g_signal_connect(m_entry, "insert-text", G_CALLBACK(on_insert_text), this);
    g_signal_connect(m_entry, "activate", G_CALLBACK(on_activate), this);
    g_signal_connect(m_entry, "button-press-event", G_CALLBACK(on_button), this);
    g_signal_connect(m_entry, "button-release-event", G_CALLBACK(on_button), this);
    g_signal_connect(m_entry, "popup-menu", G_CALLBACK(on_popup_menu), this);
    // Before the entry's own handling, which would take Escape, Up and
    // Down for itself.
    g_signal_connect(m_entry, "key-press-event", G_CALLBACK(on_key_left), this);
    g_signal_connect(m_entry, "key-release-event", G_CALLBACK(on_key_left), this);
    g_signal_connect(m_entry, "preedit-changed", G_CALLBACK(on_preedit_changed), this);
    gtk_overlay_add_overlay(layer, m_entry);
}

NativeEditor::~NativeEditor() {
    g_signal_handlers_disconnect_by_data(m_entry, this);
    if (gtk_widget_get_parent(m_entry) != nullptr) gtk_widget_destroy(m_entry);
    g_object_unref(m_entry);
}

void NativeEditor::place(const Rect& where, Visibility visibility) {
    gtk_widget_set_margin_start(m_entry, std::max(where.left, 0));
    gtk_widget_set_margin_top(m_entry, std::max(where.top, 0));
    gtk_widget_set_size_request(m_entry, std::max(where.width(), 1), std::max(where.height(), 1));
    if (visibility == Visibility::shown && !where.empty())
        gtk_widget_show(m_entry);
    else
        gtk_widget_hide(m_entry);
    apply_focus();
}

void NativeEditor::set_text(std::string_view cp932) {
    gtk_entry_set_text(GTK_ENTRY(m_entry), text::to_utf8(cp932).c_str());
}

std::string NativeEditor::text() const { return text::to_cp932(gtk_entry_get_text(GTK_ENTRY(m_entry))); }

void NativeEditor::select_all() { gtk_editable_select_region(GTK_EDITABLE(m_entry), 0, -1); }

void NativeEditor::set_max_length(int bytes) { m_max_bytes = std::max(bytes, 0); }

void NativeEditor::focus(bool focused) {
    m_focused = focused;
    apply_focus();
}

// GTK lets a hidden entry hold the focus and edit its text with the keys
// it gets; so the entry has the focus only while shown and focused.
void NativeEditor::apply_focus() {
    GtkWidget* window = gtk_widget_get_toplevel(m_entry);
    if (!GTK_IS_WINDOW(window)) return;
    bool holds = gtk_window_get_focus(GTK_WINDOW(window)) == m_entry;
    if (m_focused && gtk_widget_get_visible(m_entry)) {
        if (!holds) gtk_widget_grab_focus(m_entry);
    } else if (holds) {
        gtk_window_set_focus(GTK_WINDOW(window), nullptr);
    }
}

void NativeEditor::on_insert_text(GtkEditable* editable, gchar* text, gint length, gint* position, gpointer self) {
    auto* editor = static_cast<NativeEditor*>(self);
    if (editor->m_max_bytes <= 0) return;
    std::string_view inserted(text,
                              length < 0 ? std::char_traits<char>::length(text) : static_cast<std::size_t>(length));
    std::size_t used = text::to_cp932(gtk_entry_get_text(GTK_ENTRY(editable))).size();
    std::size_t limit = static_cast<std::size_t>(editor->m_max_bytes);
    std::size_t room = used >= limit ? 0 : limit - used;
    std::string fitting(utf8_prefix_within(inserted, room));
    if (fitting.size() == inserted.size()) return;
    // Insert only what fits, in place of the whole.
    g_signal_handlers_block_by_func(editable, reinterpret_cast<gpointer>(on_insert_text), self);
    if (!fitting.empty())
        gtk_editable_insert_text(editable, fitting.data(), static_cast<gint>(fitting.size()), position);
    g_signal_handlers_unblock_by_func(editable, reinterpret_cast<gpointer>(on_insert_text), self);
    g_signal_stop_emission_by_name(editable, "insert-text");
}

void NativeEditor::on_activate(GtkEntry*, gpointer self) {
    auto* editor = static_cast<NativeEditor*>(self);
    GdkModifierType state{};
    gtk_get_current_event_state(&state);
    InputEvent enter;
    enter.kind = InputEvent::Kind::key_down;
    enter.window = editor->m_top_level;
    enter.key = Key::enter;
    enter.modifiers = modifiers_from_state(state);
    editor->m_sink.push(std::move(enter));
}

// The keys an editor leaves to its window (edit_leaves_key) go to the
// layer, as the window's own keys do, and the entry never sees them; while
// the input method composes a text, every key is its own (Escape drops
// what is being composed, Up and Down choose among the candidates).
gboolean NativeEditor::on_key_left(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* editor = static_cast<NativeEditor*>(self);
    if (editor->m_composing) return FALSE;
    return editor->report_key_left(*event) ? TRUE : FALSE;
}

void NativeEditor::on_preedit_changed(GtkEntry*, gchar* preedit, gpointer self) {
    static_cast<NativeEditor*>(self)->m_composing = preedit != nullptr && preedit[0] != '\0';
}

bool NativeEditor::report_key_left(const GdkEventKey& event) {
    const bool pressed = event.type == GDK_KEY_PRESS;
    const Key key = key_of_event(event);
    const Modifiers held = modifiers_after_key(modifiers_from_state(event.state), key, pressed);
    if (key == Key::none || !edit_leaves_key(key, held)) return false;
    InputEvent input;
    input.kind = pressed ? InputEvent::Kind::key_down : InputEvent::Kind::key_up;
    input.window = m_top_level;
    input.key = key;
    input.modifiers = held;
    m_sink.push(std::move(input));
    return true;
}

gboolean NativeEditor::on_button(GtkWidget*, GdkEventButton* event, gpointer self) {
    static_cast<NativeEditor*>(self)->report_button(*event);
    // The entry handles the click as well, but for the button that opens
    // its own (English) context menu: the program has menus of its own.
    return gdk_event_triggers_context_menu(reinterpret_cast<GdkEvent*>(event)) ? TRUE : FALSE;
}

// The Menu key and Shift+F10 would open the entry's own menu.
gboolean NativeEditor::on_popup_menu(GtkWidget*, gpointer) { return TRUE; }

// Clicks in the editor also reach the layer, so that its focus and the
// edit window's handling follow them.
void NativeEditor::report_button(const GdkEventButton& event) {
    std::optional<Button> button = button_from_number(event.button);
    if (!button || (event.type != GDK_BUTTON_PRESS && event.type != GDK_BUTTON_RELEASE)) return;
    m_pressed = event.type == GDK_BUTTON_PRESS;
    GtkWidget* window = gtk_widget_get_toplevel(m_entry);
    InputEvent input;
    input.kind = m_pressed ? InputEvent::Kind::button_press : InputEvent::Kind::button_release;
    input.window = m_top_level;
    input.button = *button;
    input.point =
        client_point(gtk_widget_get_window(window), event.window, event.x, event.y, event.x_root, event.y_root);
    input.modifiers = modifiers_from_state(event.state);
    m_sink.push(std::move(input));
}

}  // namespace platform::win::gtk
