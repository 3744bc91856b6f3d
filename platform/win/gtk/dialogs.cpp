/*
 * Builds a GTK dialog for each request, runs it until the user answers, and turns the answer into
 * the program's own form: CP932 paths and packed colours. The file and folder choosers share one
 * routine and differ in action, filters and starting place. A dialog that is cancelled gives an
 * empty optional, and each dialog is destroyed before its result is returned.
 */
#include "platform/win/gtk/dialogs.h"

#include "platform/text/codec.h"
#include "platform/win/gtk/chooser_start.h"
#include "platform/win/gtk/file_filters.h"

#include <cmath>

namespace platform::win::gtk {

namespace {

// Opens the chooser where the initial text points (see chooser_start).
void start_at(GtkFileChooser* chooser, std::string_view initial_cp932) {
    const ChooserStart start = chooser_start(text::to_utf8(initial_cp932));
    // With neither field set, GTK picks the starting folder itself.
    if (!start.file.empty())
        gtk_file_chooser_set_filename(chooser, start.file.c_str());
    else if (!start.folder.empty())
        gtk_file_chooser_set_current_folder(chooser, start.folder.c_str());
}

void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
    for (const FileFilter& filter : filters) {
        GtkFileFilter* native = gtk_file_filter_new();
        gtk_file_filter_set_name(native, text::to_display_utf8(filter.label).c_str());
        for (const std::string& glob : glob_patterns(filter.pattern)) gtk_file_filter_add_pattern(native, glob.c_str());
        gtk_file_chooser_add_filter(chooser, native);  // takes the floating reference
    }
}

// Titles and paths come in as CP932 and are converted for GTK; an empty filter list adds no
// filter, as the folder chooser needs.
std::optional<std::string> run_chooser(GtkWindow* parent, std::string_view title, GtkFileChooserAction action,
                                       const std::vector<FileFilter>& filters, std::string_view initial) {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        text::to_display_utf8(title).c_str(), parent, action, "_Cancel", GTK_RESPONSE_CANCEL,
        action == GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER ? "_Select" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // Only local files have a file name for the call below to return.
    gtk_file_chooser_set_local_only(chooser, TRUE);
    add_filters(chooser, filters);
    start_at(chooser, initial);
    std::optional<std::string> chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (gchar* file = gtk_file_chooser_get_filename(chooser)) {
            // The name is GTK's allocation: it is copied into the result first, then freed here.
            chosen = text::to_cp932(file);
            g_free(file);
        }
    }
    gtk_widget_destroy(dialog);
    return chosen;
}

// Rounds to the nearest step, so that a channel divided by 255 on the way in comes back unchanged:
// 128 / 255.0 gives 128 again, where cutting off the fraction could give 127.
int channel(double value) { return static_cast<int>(std::lround(value * 255.0)); }

}  // namespace

std::optional<std::string> run_file_chooser(GtkWindow* parent, const FileRequest& request) {
    return run_chooser(parent, request.title, GTK_FILE_CHOOSER_ACTION_OPEN, request.filters, request.initial);
}

std::optional<std::string> run_folder_chooser(GtkWindow* parent, std::string_view title,
                                              std::string_view initial_folder) {
    return run_chooser(parent, title, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, {}, initial_folder);
}

std::optional<Color> run_colour_chooser(GtkWindow* parent, Color initial) {
    GtkWidget* dialog = gtk_color_chooser_dialog_new(nullptr, parent);
    GtkColorChooser* chooser = GTK_COLOR_CHOOSER(dialog);
    gtk_color_chooser_set_use_alpha(chooser, FALSE);
    // Red is in the lowest byte, then green, then blue: 0x0080FF starts as red 255, green 128,
    // blue 0. The alpha is fixed at 1, and the result below is packed in the same order.
    GdkRGBA start{(initial & 0xFF) / 255.0, ((initial >> 8) & 0xFF) / 255.0, ((initial >> 16) & 0xFF) / 255.0, 1.0};
    gtk_color_chooser_set_rgba(chooser, &start);
    std::optional<Color> chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
        GdkRGBA picked;
        gtk_color_chooser_get_rgba(chooser, &picked);
        chosen = static_cast<Color>(channel(picked.red) | (channel(picked.green) << 8) | (channel(picked.blue) << 16));
    }
    gtk_widget_destroy(dialog);
    return chosen;
}

}  // namespace platform::win::gtk
