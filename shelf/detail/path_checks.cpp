#include "shelf/detail/path_checks.h"

#include <cctype>

#include "platform/fs/fs.h"
#include "shelf/detail/stored_paths.h"

namespace shelf::detail {

namespace {

// Longer chains are treated as broken, as the system does with loops.
constexpr int kMaxLinkHops = 16;

// The path at the end of the chain of links starting at `path`, or empty
// when the chain is broken or too long.
std::string resolve_links(std::string path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        if (!platform::fs::is_link(path)) return path;
        std::string target = platform::fs::link_target(path);
        if (target.empty()) return {};
        path = target.front() == '/' ? target : folder_of(path) + target;
    }
    return {};
}

bool same_letter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool match_from(std::string_view name, std::string_view pattern) {
    // Iterative matching with one backtrack point for the last '*'.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t star = std::string_view::npos;
    std::size_t star_name = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same_letter(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_name = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++star_name;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

bool names_file(const std::string& path) {
    if (path.empty()) return false;
    std::string end = resolve_links(path);
    return !end.empty() && platform::fs::is_file(end);
}

bool names_folder(const std::string& path) {
    if (path.empty()) return false;
    std::string end = resolve_links(path);
    return !end.empty() && platform::fs::is_folder(end);
}

bool matches_pattern(std::string_view name, std::string_view pattern) {
    if (match_from(name, pattern)) return true;
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos) {
        return match_from(name, pattern.substr(0, pattern.size() - 2));
    }
    return false;
}

}  // namespace shelf::detail
