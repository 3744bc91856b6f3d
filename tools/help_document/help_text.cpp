/*
 * Cuts the text at newlines, trims each line and turns each one that is not blank into a block of
 * its own, in source order. Consecutive plain lines are not joined into one paragraph.
 */
#include "tools/help_document/help_text.h"

namespace help_document {

namespace {

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

}  // namespace

std::vector<Block> parse_help_text(std::string_view utf8) {
    std::vector<Block> blocks;
    std::size_t start = 0;
    // Using <= lets a last line without a newline through; the start then moves past the size and
    // ends the loop.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        const std::string_view line = trimmed(utf8.substr(start, end - start));
        start = end + 1;
        if (line.empty()) continue;
        // Markers are matched on the trimmed line, so indented ones count, but a bare "##" has
        // lost its blank and becomes a paragraph.
        auto marked = [&line](std::string_view marker) { return line.substr(0, marker.size()) == marker; };
        if (marked("## "))
            blocks.push_back({BlockKind::section, std::string(trimmed(line.substr(3)))});
        else if (marked("# "))
            blocks.push_back({BlockKind::part, std::string(trimmed(line.substr(2)))});
        else if (marked("- "))
            blocks.push_back({BlockKind::entry, std::string(trimmed(line.substr(2)))});
        else
            blocks.push_back({BlockKind::paragraph, std::string(line)});
    }
    return blocks;
}

}  // namespace help_document
