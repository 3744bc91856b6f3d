// The native single-line editor of an edit-control window: a GtkEntry laid
// over the top-level window, so that the desktop's input method works in it.
#pragma once

#include "platform/win/types.h"

#include <gtk/gtk.h>

#include <string>
#include <string_view>

namespace platform::win::gtk {

class EventSink;

class NativeEditor {
public:
    // `layer` is the overlay of the top-level's native window.
    NativeEditor(Window top_level, GtkOverlay* layer, EventSink& sink);
    ~NativeEditor();
    NativeEditor(const NativeEditor&) = delete;
    NativeEditor& operator=(const NativeEditor&) = delete;

    Window top_level() const { return m_top_level; }
    // True while a button pressed in the editor is held: the editor then
    // keeps the pointer itself.
    bool pressed() const { return m_pressed; }

    void place(const Rect& where, Visibility visibility);
    void set_text(std::string_view cp932);
    std::string text() const;
    void select_all();
    void set_max_length(int bytes);
    // The layer's focus. The native entry holds the keyboard only while it
    // is shown as well; hidden, it takes no keys.
    void focus(bool focused);

private:
    static void on_insert_text(GtkEditable* editable, gchar* text, gint length, gint* position, gpointer self);
    static void on_activate(GtkEntry* entry, gpointer self);
    static gboolean on_button(GtkWidget* widget, GdkEventButton* event, gpointer self);
    static gboolean on_popup_menu(GtkWidget* widget, gpointer self);
    static gboolean on_key_left(GtkWidget* widget, GdkEventKey* event, gpointer self);
    static void on_preedit_changed(GtkEntry* entry, gchar* preedit, gpointer self);
    // Reports a key the editor leaves to its window (edit_leaves_key);
    // false for the editor's own keys.
    bool report_key_left(const GdkEventKey& event);

    void report_button(const GdkEventButton& event);
    void apply_focus();

    Window m_top_level;
    GtkWidget* m_entry = nullptr;  // referenced: valid until the destructor
    EventSink& m_sink;
    int m_max_bytes = 0;
    bool m_pressed = false;
    bool m_composing = false;  // the input method shows a text being composed
    bool m_focused = false;    // the layer's focus is on this editor
};

}  // namespace platform::win::gtk
