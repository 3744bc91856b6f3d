// Texts on the desktop clipboard; private formats on selections of their own
// (named after the format, e.g. "QUIRELTA_SUB_CHAR"), so that handing data
// to another window of this program leaves the user's clipboard as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::win::gtk {

class SelectionClipboard {
public:
    bool set_text(std::string_view cp932);
    std::optional<std::string> text();
    // False for an empty format name.
    bool set_data(std::string_view format, std::string_view bytes);
    std::optional<std::string> data(std::string_view format);

    // The X selection that carries a private format.
    static std::string selection_name(std::string_view format);
};

}  // namespace platform::win::gtk
