/*
 * Splits a filter at its semicolons, trims the spaces round each piece and rewrites it as a glob
 * that ignores the case of ASCII letters.
 */
#include "platform/win/gtk/file_filters.h"

namespace platform::win::gtk {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Each letter becomes a set of its two cases: "*.jpg" gives "*.[jJ][pP][gG]".
std::string either_case(std::string_view pattern) {
    std::string glob;
    for (char c : pattern) {
        bool lower = c >= 'a' && c <= 'z';
        bool upper = c >= 'A' && c <= 'Z';
        if (!lower && !upper) {
            glob += c;
            continue;
        }
        char other = static_cast<char>(lower ? c - 'a' + 'A' : c - 'A' + 'a');
        glob += '[';
        glob += c;
        glob += other;
        glob += ']';
    }
    return glob;
}

}  // namespace

std::vector<std::string> glob_patterns(std::string_view patterns) {
    std::vector<std::string> globs;
    while (true) {
        std::size_t end = patterns.find(';');
        std::string_view one = trimmed(patterns.substr(0, end));
        // As a glob, "*.*" would miss names without a dot.
        if (one == "*.*")
            globs.emplace_back("*");
        else if (!one.empty())
            globs.push_back(either_case(one));
        // The last piece has no semicolon after it; empty pieces, as in "*.jpg;;*.png", add
        // nothing.
        if (end == std::string_view::npos) break;
        patterns.remove_prefix(end + 1);
    }
    return globs;
}

}  // namespace platform::win::gtk
