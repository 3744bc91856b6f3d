/*
 * Converts paths between the native and the stored form through the store's helpers, and cuts
 * native paths at their last '/' or '.'. The cutting functions work on the text alone and return
 * new strings.
 */
#include "shelf/detail/stored_paths.h"

#include <cctype>

#include "store/path_helpers.h"
#include "store/text_helpers.h"

namespace shelf::detail {

namespace {

// std::tolower is undefined for negative values other than EOF, which bytes above 0x7F would be
// where char is signed.
unsigned char byte_at(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

}  // namespace

bool is_lead_byte(std::string_view text, std::size_t index) {
    return index < text.size() && store::char_class(text, index) == 2;
}

bool equals_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(byte_at(a, i)) != std::tolower(byte_at(b, i))) return false;
    }
    return true;
}

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equals_nocase(text.substr(0, prefix.size()), prefix);
}

std::string to_stored_relative(std::string_view target, std::string_view base) {
    // An empty target stays empty instead of becoming a path to the base; resolve_stored turns
    // that empty text into the base itself.
    if (target.empty()) return {};
    return store::to_stored_path(store::relative_path(target, base, store::PathStyle::posix));
}

std::string resolve_stored(std::string_view stored, std::string_view base) {
    if (stored.empty()) return std::string(base);
    return store::absolute_path(store::from_stored_path(stored), base, store::PathStyle::posix);
}

std::string folder_of(std::string_view path) {
    std::size_t slash = path.rfind('/');
    // A bare name gives "", so putting another name behind the result keeps it relative.
    if (slash == std::string_view::npos) return {};
    return std::string(path.substr(0, slash + 1));
}

std::string last_component(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    std::size_t slash = path.rfind('/');
    // "/" comes back whole, while "/a/b//" gives "b".
    if (slash == std::string_view::npos || path.size() == 1) return std::string(path);
    return std::string(path.substr(slash + 1));
}

std::string extension_of(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    // A dot before the last '/' belongs to a folder: "/a.b/c" has its dot at 2 and its slash at 4,
    // so the result is empty.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return std::string(path.substr(dot));
}

}  // namespace shelf::detail
