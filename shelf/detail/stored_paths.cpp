#include "shelf/detail/stored_paths.h"

#include <cctype>
#include <vector>

namespace shelf::detail {

namespace {

unsigned char byte_at(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

std::string with_slashes(std::string_view path) {
    std::string out(path);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (is_lead_byte(out, i)) {
            ++i;
            continue;
        }
        if (out[i] == '\\') out[i] = '/';
    }
    return out;
}

std::vector<std::string> components(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '/') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

}  // namespace

bool is_lead_byte(std::string_view text, std::size_t index) {
    if (index + 1 >= text.size()) return false;
    unsigned char b = byte_at(text, index);
    unsigned char n = byte_at(text, index + 1);
    bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    bool trail = (n >= 0x40 && n <= 0x7E) || (n >= 0x80 && n <= 0xFC);
    return lead && trail;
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

bool is_absolute_stored(std::string_view path) {
    if (path.empty()) return false;
    if (path[0] == '/') return true;
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') return true;
    if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) return true;
    return starts_with_nocase(path, "file:") || starts_with_nocase(path, "http:") ||
           starts_with_nocase(path, "https:");
}

std::string normalise_native(std::string_view path) {
    bool absolute = !path.empty() && path[0] == '/';
    bool folder = !path.empty() && path.back() == '/';
    std::vector<std::string> kept;
    for (const std::string& part : components(path)) {
        if (part == ".") continue;
        if (part == ".." && !kept.empty() && kept.back() != "..") {
            kept.pop_back();
            continue;
        }
        if (part == ".." && absolute) continue;  // nothing above the root
        kept.push_back(part);
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) out += '/';
        out += kept[i];
    }
    if (folder && !kept.empty()) out += '/';
    if (out.empty()) out = absolute ? "/" : "./";
    return out;
}

std::string to_stored_relative(std::string_view target, std::string_view base) {
    if (target.empty()) return {};
    if (base.empty() || target[0] != '/' || base[0] != '/') return std::string(target);
    std::string base_folder(base);
    if (base_folder.back() != '/') base_folder += '/';
    bool target_is_folder = target.back() == '/';
    std::vector<std::string> t = components(target);
    std::vector<std::string> b = components(base_folder);
    std::size_t common = 0;
    while (common < t.size() && common < b.size() && t[common] == b[common]) ++common;
    // Sharing only the root counts as sharing nothing.
    if (common == 0) return std::string(target);
    std::string out;
    if (common == b.size()) {
        if (common == t.size()) return ".\\";
    } else {
        for (std::size_t i = common; i < b.size(); ++i) out += "..\\";
    }
    for (std::size_t i = common; i < t.size(); ++i) {
        out += t[i];
        if (i + 1 < t.size() || target_is_folder) out += '\\';
    }
    return out;
}

std::string resolve_stored(std::string_view stored, std::string_view base) {
    if (stored.empty()) return std::string(base);
    if (is_absolute_stored(stored)) return std::string(stored);
    std::string joined(base);
    if (!joined.empty() && joined.back() != '/') joined += '/';
    joined += with_slashes(stored);
    return normalise_native(joined);
}

std::string folder_of(std::string_view path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    return std::string(path.substr(0, slash + 1));
}

std::string last_component(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || path.size() == 1) return std::string(path);
    return std::string(path.substr(slash + 1));
}

std::string extension_of(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return std::string(path.substr(dot));
}

}  // namespace shelf::detail
