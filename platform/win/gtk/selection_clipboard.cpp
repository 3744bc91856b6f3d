/*
 * Passes texts through the desktop clipboard, converting between CP932 and UTF-8, and raw bytes
 * through one X selection per private format name. set_data keeps a copy of the bytes on the heap,
 * which give_bytes serves on each request until GTK calls drop_bytes.
 */
#include "platform/win/gtk/selection_clipboard.h"

#include "platform/text/codec.h"

#include <gtk/gtk.h>

namespace platform::win::gtk {

namespace {

// What the selection owner hands out; freed when the selection changes hands.
void give_bytes(GtkClipboard*, GtkSelectionData* selection, guint, gpointer bytes) {
    const std::string& held = *static_cast<std::string*>(bytes);
    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                           reinterpret_cast<const guchar*>(held.data()), static_cast<gint>(held.size()));
}

void drop_bytes(GtkClipboard*, gpointer bytes) { delete static_cast<std::string*>(bytes); }

GtkClipboard* desktop_clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

GtkClipboard* private_clipboard(std::string_view format) {
    std::string name = SelectionClipboard::selection_name(format);
    return gtk_clipboard_get(gdk_atom_intern(name.c_str(), FALSE));
}

}  // namespace

// Turns lower case into upper case and other characters outside A-Z and 0-9 into underscores:
// "Sub-char 1" becomes "SUB_CHAR_1". Names that differ just in such characters share a selection,
// but the target keeps the exact name.
std::string SelectionClipboard::selection_name(std::string_view format) {
    std::string name;
    for (char c : format) {
        bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (c >= 'a' && c <= 'z')
            name += static_cast<char>(c - 'a' + 'A');
        else
            name += alnum ? c : '_';
    }
    return name;
}

bool SelectionClipboard::set_text(std::string_view cp932) {
    std::string utf8 = text::to_display_utf8(cp932);
    gtk_clipboard_set_text(desktop_clipboard(), utf8.data(), static_cast<gint>(utf8.size()));
    return true;
}

std::optional<std::string> SelectionClipboard::text() {
    // Runs the main loop until the selection's owner answers, so other handlers may run during
    // this call.
    gchar* utf8 = gtk_clipboard_wait_for_text(desktop_clipboard());
    if (utf8 == nullptr) return std::nullopt;
    std::string cp932 = text::to_cp932(utf8);
    g_free(utf8);
    return cp932;
}

bool SelectionClipboard::set_data(std::string_view format, std::string_view bytes) {
    if (format.empty()) return false;
    std::string target(format);
    GtkTargetEntry entry{target.data(), 0, 0};
    auto* held = new std::string(bytes);
    if (!gtk_clipboard_set_with_data(private_clipboard(format), &entry, 1, give_bytes, drop_bytes, held)) {
        // On failure GTK calls neither callback, so the copy is still ours to delete; on success
        // drop_bytes does it.
        delete held;
        return false;
    }
    return true;
}

std::optional<std::string> SelectionClipboard::data(std::string_view format) {
    if (format.empty()) return std::nullopt;
    std::string target(format);
    GtkSelectionData* selection =
        gtk_clipboard_wait_for_contents(private_clipboard(format), gdk_atom_intern(target.c_str(), FALSE));
    if (selection == nullptr) return std::nullopt;
    std::optional<std::string> bytes;
    gint length = gtk_selection_data_get_length(selection);
    // A negative length means the owner could not deliver; zero is a valid, empty value.
    if (length >= 0) {
        const guchar* data = gtk_selection_data_get_data(selection);
        bytes = std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    }
    gtk_selection_data_free(selection);
    return bytes;
}

}  // namespace platform::win::gtk
