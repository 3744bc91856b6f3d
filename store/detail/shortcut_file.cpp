#include "store/detail/shortcut_file.h"

#include <algorithm>

namespace store::detail {

std::string shortcut_base_path(std::string_view data) {
    static constexpr std::string_view marker("\x10\0\0\0", 4);
    for (std::size_t at = data.find(marker, 128); at != std::string_view::npos; at = data.find(marker, at + 1)) {
        std::size_t label_end = data.find('\0', at + marker.size());
        if (label_end == std::string_view::npos) break;
        std::size_t start = label_end + 1;
        std::size_t end = std::min(data.find('\0', start), data.size());
        std::size_t length = end - start;
        if (length > 0 && length < 512) return std::string(data.substr(start, length));
    }
    return {};
}

}  // namespace store::detail
