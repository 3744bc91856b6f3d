/*
 * Steps through a text by whole characters, so three double-byte characters with a limit of 5 give
 * 4 bytes, not a split third.
 */
#include "controls/text_cut.h"

#include "store/text_helpers.h"

namespace controls {

std::string cut_text(std::string_view text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size() && text[end] != '\0') {
        const std::size_t step = store::char_step(text, end);
        if (end + step > limit || end + step > text.size()) break;
        end += step;
    }
    return std::string(text.substr(0, end));
}

}  // namespace controls
