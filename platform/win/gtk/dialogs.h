// GTK's file, folder and colour choosers, run modally over a parent window.
#pragma once

#include "platform/win/backend.h"

#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::win::gtk {

std::optional<std::string> run_file_chooser(GtkWindow* parent, const FileRequest& request);
std::optional<std::string> run_folder_chooser(GtkWindow* parent, std::string_view title,
                                              std::string_view initial_folder);
std::optional<Color> run_colour_chooser(GtkWindow* parent, Color initial);

}  // namespace platform::win::gtk
