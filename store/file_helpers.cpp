#include "store/file_helpers.h"
#include "store/detail/shortcut_file.h"

#include "store/text_helpers.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace store {

namespace fs = platform::fs;

namespace {

// The order is the search order: with both "a.png" and "a.jpg" present, the ".png" wins. ".jpeg"
// counts as an image in file_kind but is not tried as a companion.
constexpr std::array<std::string_view, 5> companion_image_extensions = {".png", ".jpg", ".bmp", ".gif", ".tif"};
constexpr std::array<std::string_view, 6> image_extensions = {".png", ".jpg", ".jpeg", ".bmp", ".gif", ".tif"};

// A text as characters: a double-byte character as one value (first byte
// above 0x80, so never equal to a single byte), ASCII letters folded.
std::vector<std::uint16_t> folded_characters(std::string_view text) {
    std::vector<std::uint16_t> chars;
    chars.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        if (char_step(text, i) == 2 && i + 1 < text.size()) {
            chars.push_back(static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(text[i + 1])));
            i += 2;
        } else {
            chars.push_back(b >= 'A' && b <= 'Z' ? static_cast<std::uint16_t>(b + ('a' - 'A')) : b);
            i += 1;
        }
    }
    return chars;
}

bool equal_nocase(std::string_view a, std::string_view b) { return folded_characters(a) == folded_characters(b); }

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    std::vector<std::uint16_t> t = folded_characters(text), p = folded_characters(prefix);
    return p.size() <= t.size() && std::equal(p.begin(), p.end(), t.begin());
}

std::string_view without_trailing_slashes(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return path;
}

// The name after the last '/' (CP932 second bytes are never '/').
std::string_view name_part(std::string_view path) {
    path = without_trailing_slashes(path);
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Everything up to and including the last '/'; empty for a bare name.
std::string_view folder_part(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

// The extension with its dot, ASCII letters in lower case; empty when none.
std::string extension_of(std::string_view path) {
    std::string_view name = name_part(path);
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    std::string ext(name.substr(dot));
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    }
    return ext;
}

bool is_image_extension(const std::string& ext) {
    return std::find(image_extensions.begin(), image_extensions.end(), ext) != image_extensions.end();
}

bool has_wildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

std::string with_trailing_slash(std::string_view folder) {
    std::string f(folder);
    if (!f.empty() && f.back() != '/') f += '/';
    return f;
}

bool glob_match(const std::vector<std::uint16_t>& p, const std::vector<std::uint16_t>& n) {
    std::size_t pi = 0, ni = 0, star = std::string::npos, resume = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            resume = ni;
        } else if (star != std::string::npos) {
            pi = star + 1;
            ni = ++resume;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

ProgramLookup& program_lookup() {
    static ProgramLookup lookup;
    return lookup;
}

// Until the shell layer says otherwise, only a program opens itself.
std::string default_program_for(std::string_view file) {
    return fs::is_executable_file(file) ? std::string(file) : std::string();
}

// The first entry of the folder matching the wildcard name.
bool stat_first_match(std::string_view path, fs::Entry& out) {
    std::string_view folder = folder_part(path);
    std::string_view pattern = path.substr(folder.size());
    std::vector<fs::Entry> entries;
    if (!fs::list_folder(folder.empty() ? std::string_view("./") : folder, entries)) return false;
    for (fs::Entry& e : entries) {
        if (matches_pattern(pattern, e.name)) {
            out = std::move(e);
            return true;
        }
    }
    return false;
}

bool looks_up(std::string_view path, fs::Entry& out) {
    if (path.empty()) return false;
    if (has_wildcard(name_part(path)) && path.back() != '/') return stat_first_match(path, out);
    return fs::stat_path(path, out);
}

}  // namespace

bool file_info(std::string_view path, unsigned* attributes, fs::FileTime* write_time) {
    fs::Entry e;
    if (!looks_up(path, e)) return false;
    if (attributes) {
        *attributes = (e.read_only ? attribute_read_only : 0u) | (e.hidden ? attribute_hidden : 0u) |
                      (e.is_folder ? attribute_folder : 0u) | (e.is_link ? attribute_link : 0u);
    }
    if (write_time) *write_time = e.write_time;
    return !e.is_folder;
}

bool is_file(std::string_view path) { return file_info(path); }

std::int64_t file_size(std::string_view path) {
    fs::Entry e;
    if (!looks_up(path, e)) return -1;
    return static_cast<std::int64_t>(e.size);
}

FolderEnsured ensure_folder(std::string_view path) {
    if (path.empty()) return FolderEnsured::no_path;
    std::string_view folder = without_trailing_slashes(path);
    if (fs::is_folder(folder)) return FolderEnsured::existed;
    return fs::make_folder(folder) ? FolderEnsured::created : FolderEnsured::failed;
}

bool folder_exists(std::string_view folder) { return !folder.empty() && fs::is_folder(folder); }

bool remove_folder(std::string_view folder) {
    if (!fs::is_folder(folder) && fs::exists(folder)) return false;
    fs::remove_folder(folder);  // a folder that is not empty stays, unreported
    return true;
}

int delete_files_in(std::string_view folder) {
    std::string base = with_trailing_slash(folder);
    std::vector<std::string> names = list_folder("*.*", base, 0);
    for (const std::string& name : names) {
        std::string path = base + name;
        if (fs::is_file(path) && fs::is_read_only(path)) fs::set_read_only(path, false);
        fs::remove_file(path);
    }
    return static_cast<int>(names.size());
}

void delete_tree(std::string_view folder) {
    std::string_view self = without_trailing_slashes(folder);
    if (self.empty()) return;
    if (fs::is_link(self)) {
        fs::remove_file(self);  // the link goes, what it names stays
        return;
    }
    if (!fs::is_folder(self)) return;
    // A read-only folder here would keep its entries; it is being removed anyway.
    if (fs::is_read_only(self)) fs::set_read_only(self, false);
    std::string base = with_trailing_slash(folder);
    for (const std::string& sub : list_folder("*.*", base, 1)) delete_tree(base + sub);
    delete_files_in(base);
    fs::remove_folder(self);
}

bool as_folder_path(std::string& path) {
    if (path.empty()) return false;
    if (path.back() == '/') return true;
    if (is_file(path)) {
        std::string_view folder = folder_part(path);
        path = folder.empty() ? std::string("./") : std::string(folder);
    } else {
        path += '/';
    }
    return true;
}

bool set_read_only(std::string_view path, bool on) {
    if (fs::is_read_only(path) == on) return false;
    if (!fs::set_read_only(path, on)) return false;
    return fs::is_read_only(path) == on;
}

bool hide_if_named(std::string_view name, std::string_view path) {
    if (!name.empty() && !equal_nocase(name_part(path), name)) return false;
    if (fs::is_hidden(path)) return false;
    fs::set_hidden(path, true);
    return true;
}

bool unhide_if_named(std::string_view name, std::string_view path) {
    if (!name.empty() && !equal_nocase(name_part(path), name)) return false;
    if (!fs::is_hidden(path)) return false;
    return static_cast<bool>(fs::set_hidden(path, false));
}

bool hide_file(std::string_view path) {
    if (fs::is_hidden(path)) return true;
    fs::set_hidden(path, true);
    return false;
}

bool matches_pattern(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*" || pattern == "*") return true;
    return glob_match(folded_characters(pattern), folded_characters(name));
}

std::vector<std::string> list_folder(std::string_view pattern, std::string_view folder, int kind,
                                     std::uint64_t* total_size, std::string_view excluded_prefix) {
    if (total_size) *total_size = 0;
    std::vector<std::string> names;
    std::vector<fs::Entry> entries;
    if (!fs::list_folder(folder.empty() ? std::string_view("./") : folder, entries)) return names;
    for (fs::Entry& e : entries) {
        if (!excluded_prefix.empty() && starts_with_nocase(e.name, excluded_prefix)) continue;
        if ((kind == 0 && e.is_folder) || (kind == 1 && !e.is_folder)) continue;
        if (!matches_pattern(pattern, e.name)) continue;
        if (kind == 0 && total_size) *total_size += e.size;
        names.push_back(std::move(e.name));
    }
    return names;
}

void sort_names(std::vector<std::string>& names) {
    // std::string compares as unsigned bytes, without a locale.
    std::sort(names.begin(), names.end());
}

bool enter_folder_of(std::string_view path) {
    std::string_view folder = folder_part(path);
    if (folder.size() > 1) folder.remove_suffix(1);
    if (folder.empty()) return false;
    return static_cast<bool>(fs::set_current_folder(folder));
}

FileKind file_kind(std::string_view path) {
    std::string ext = extension_of(path);
    if (is_image_extension(ext)) return FileKind::image;
    if (ext == ".exe" || fs::is_executable_file(path)) return FileKind::program;
    return FileKind::document;
}

FileKind read_link_target(std::string_view path, std::string& out) {
    out.clear();
    if (fs::is_link(path)) {
        std::string target = fs::link_target(path);
        if (target.empty()) return FileKind::none;
        std::string resolved =
            target.front() == '/' ? target : std::string(folder_part(without_trailing_slashes(path))) + target;
        out = std::move(target);
        return extension_of(out) == ".exe" || fs::is_executable_file(resolved) ? FileKind::program : FileKind::document;
    }
    // A Windows shortcut file.
    std::int64_t size = file_size(path);
    std::string data;
    if (size <= 0 || !fs::read_file(path, data) || static_cast<std::int64_t>(data.size()) != size)
        return FileKind::none;
    out = detail::shortcut_base_path(data);
    if (out.empty()) return FileKind::none;
    return extension_of(out) == ".exe" ? FileKind::program : FileKind::document;
}

void set_program_lookup(ProgramLookup lookup) { program_lookup() = std::move(lookup); }

FileKind find_program_for(std::string& out, std::string_view file) {
    out.clear();
    std::string target(file);
    FileKind kind = FileKind::none;
    if (fs::is_link(file) || extension_of(file) == ".lnk") {
        kind = read_link_target(file, target);
        if (kind == FileKind::none) return kind;
    } else {
        kind = file_kind(file);
    }
    const ProgramLookup& lookup = program_lookup();
    out = lookup ? lookup(target) : default_program_for(target);
    return kind;
}

std::string find_image_beside(std::string_view name, std::string_view folder) {
    std::string base = std::string(folder) + std::string(name);
    for (std::string_view ext : companion_image_extensions) {
        std::string path = base + std::string(ext);
        if (is_file(path)) return path;
    }
    return {};
}

bool find_image_for(std::string* out, std::string_view path_without_extension) {
    for (std::string_view ext : companion_image_extensions) {
        std::string path = std::string(path_without_extension) + std::string(ext);
        if (is_file(path)) {
            if (out) *out = std::move(path);
            return true;
        }
    }
    return false;
}

std::string read_line(std::string_view text, std::size_t offset, std::int64_t& next) {
    next = -1;
    if (offset >= text.size()) return {};
    auto line_end = [](char c) { return c == '\r' || c == '\n'; };
    std::size_t i = offset;
    while (i < text.size() && !line_end(text[i]) && text[i] != '\0') ++i;
    std::string line(text.substr(offset, i - offset));
    if (i < text.size() && line_end(text[i])) {
        ++i;
        if (i < text.size() && line_end(text[i])) ++i;
        if (i < text.size() && text[i] != '\0') next = static_cast<std::int64_t>(i);
    }
    return line;
}

}  // namespace store
