/*
 * Rewrites path texts between their '\' and '/' forms and resolves one path against another by
 * text alone; the disk is never asked whether a path exists. absolute_path and relative_path
 * follow the same course: bring the inputs to the style's separators, end the base with a
 * separator, join or compare, then pass the outcome through normalize_path unless the target is
 * returned early. Scans for separators step with char_step, because '\' can be the second byte of
 * a double-byte character. No state is kept between calls.
 */
#include "store/path_helpers.h"

#include "store/text_helpers.h"

namespace store {

namespace {

constexpr std::size_t kScanLimit = 64000;

char separator_of(PathStyle style) { return style == PathStyle::windows ? '\\' : '/'; }

char fold_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (fold_ascii(text[i]) != fold_ascii(prefix[i])) return false;
    return true;
}

void replace_byte(std::string& text, char from, char to) {
    for (std::size_t p = 0; p < text.size(); p += char_step(text, p))
        if (text[p] == from) text[p] = to;
}

// Text in the style's separators: Windows reads '/' as '\'.
std::string in_style(std::string_view path, PathStyle style) {
    std::string s(path);
    if (style == PathStyle::windows) to_backslashes(s);
    return s;
}

void add_separator(std::string& folder, PathStyle style) {
    // trailing_backslash gives 0 for a lone separator, so "/" does not become "//". An empty
    // folder stays empty; otherwise joining "a.txt" to it would give the rooted "/a.txt".
    if (!folder.empty() && trailing_backslash(folder, style) < 0) folder += separator_of(style);
}

// Last separator at a character boundary before end, or -1.
int last_separator_before(std::string_view text, std::size_t end, char separator) {
    int last = -1;
    // Goes forward from the start, since a byte met from behind does not tell whether it is a
    // character or the second half of one.
    for (std::size_t p = 0; p < end; p += char_step(text, p))
        if (text[p] == separator) last = static_cast<int>(p);
    return last;
}

// Expects '\' separators, so "C:/x" must be converted first. "C:x", without a separator after the
// colon, does not count.
bool is_drive_path(std::string_view path) { return path.size() >= 3 && path[1] == ':' && path[2] == '\\'; }
bool is_network_path(std::string_view path) { return path.starts_with("\\\\"); }

}  // namespace

std::string to_backslashes(std::string_view text) {
    std::string s(text);
    to_backslashes(s);
    return s;
}

void to_backslashes(std::string& text) { replace_byte(text, '/', '\\'); }
void to_slashes(std::string& text) { replace_byte(text, '\\', '/'); }

int trailing_backslash(std::string_view text, PathStyle style) {
    text = text.substr(0, std::min(text.size(), kScanLimit));
    if (text.empty()) return 0;
    std::size_t last = 0;
    for (std::size_t p = 0; p < text.size(); p += char_step(text, p)) last = p;
    if (text[last] == separator_of(style) && char_class(text, last) != 2) return static_cast<int>(last);
    // A negative result means that no separator ends the text: "C:\dir" gives -6, while "C:\dir\"
    // gives 6.
    return -static_cast<int>(text.size());
}

int strip_trailing_backslash(std::string& text, PathStyle style) {
    const int result = trailing_backslash(text, style);
    // At index 0 the separator is the whole text, a root, and stays.
    if (result > 0) text.erase(static_cast<std::size_t>(result));
    return result;
}

std::string normalize_path(std::string_view path, PathStyle style) {
    const char sep = separator_of(style);
    std::string s = in_style(path, style);
    const std::string up = std::string(1, sep) + ".." + sep;
    const std::string here = std::string(1, sep) + "." + sep;

    for (;;) {
        const int a = find_text(s, 0, up);
        if (a <= 0) break;
        // b is the separator before the folder that ".." cancels. In "a\b\..\c" a is 3 and b is 1,
        // so "a\" and the text from index 7 join to "a\c".
        const int b = last_separator_before(s, static_cast<std::size_t>(a), sep);
        // A rooted POSIX path resolves "/x/../" against the root as well.
        const bool resolvable = b > 0 || (style == PathStyle::posix && b == 0);
        if (resolvable) {
            s = s.substr(0, static_cast<std::size_t>(b) + 1) + s.substr(static_cast<std::size_t>(a) + 4);
        } else if (style == PathStyle::windows && a == 2 && s[1] == ':') {
            s.erase(3, 3);  // "C:\..\x" -> "C:\x"
        } else {
            // Without leaving here, the same unresolved ".." would be found again for ever.
            break;
        }
    }
    // Searches from the front after each replacement, because the separator put in can begin the
    // next match: "a\.\.\b" becomes "a\.\b", then "a\b".
    for (int at = find_text(s, 0, here); at >= 0; at = find_text(s, 0, here))
        s.replace(static_cast<std::size_t>(at), 3, 1, sep);
    if (s.size() >= 2 && s[0] == '.' && s[1] == sep) s.erase(0, 2);
    return s;
}

bool is_absolute_path(std::string_view path, PathStyle style) {
    if (starts_with_nocase(path, "http:") || starts_with_nocase(path, "file:")) return true;
    if (style == PathStyle::posix) return path.starts_with('/');
    const std::string s = to_backslashes(path);
    return is_network_path(s) || is_drive_path(s);
}

std::string absolute_path(std::string_view rel, std::string_view base, PathStyle style) {
    std::string folder = in_style(base, style);
    add_separator(folder, style);
    std::string r(rel);
    if (style == PathStyle::windows) to_backslashes(r);
    if (starts_with_nocase(r, "http:")) {
        to_slashes(r);
        return r;
    }
    if (is_absolute_path(r, style)) return r;
    // Done only after the test for absolute paths, since '\' is an ordinary character in a POSIX
    // file name and a rooted path must keep it. With base "/d", "sub\f" becomes "/d/sub/f".
    if (style == PathStyle::posix) to_slashes(r);  // stored relative paths use '\'
    std::string out = normalize_path(folder + r, style);
    // The address can come from the base, whose '/' in_style turned into '\' in the Windows style.
    if (starts_with_nocase(out, "http:")) to_slashes(out);
    return out;
}

std::string absolute_path(const std::string* rel, std::string_view base, PathStyle style) {
    if (rel == nullptr) return std::string(base);
    return absolute_path(std::string_view(*rel), base, style);
}

std::string relative_path(std::string_view target, std::string_view base, PathStyle style) {
    if (target.empty()) return {};
    const char sep = separator_of(style);
    const bool fold_case = style == PathStyle::windows;
    std::string b = in_style(base, style);
    add_separator(b, style);
    const std::string t = in_style(target, style);
    const std::size_t length = b.size();
    const std::string here = std::string(".") + sep;

    std::string result;
    const bool inside = fold_case ? starts_with_nocase(t, b) : std::string_view(t).starts_with(b);
    // Tested before `inside`, which is true for an empty base because every text starts with an
    // empty one.
    if (length == 0) {
        result = t;
    } else if (inside) {
        result = here + t.substr(length);
    } else {
        // Walk both texts while they agree, remembering the last common
        // separator past the root ("\\" of a network path, "/" of POSIX).
        const std::size_t first_folder = style == PathStyle::windows ? 2 : 1;
        bool matched = false;
        int common = -1;
        std::size_t p = 0;
        while (p < length && p < t.size()) {
            const std::size_t step = char_step(b, p);
            bool same;
            // Both bytes must be equal without folding: the second byte can have the value of an
            // ASCII letter while the pair is a different character.
            if (step == 2)
                same = p + 1 < t.size() && b[p] == t[p] && b[p + 1] == t[p + 1];
            else if (fold_case && char_class(b, p) == 1)
                same = fold_ascii(b[p]) == fold_ascii(t[p]);
            else
                same = b[p] == t[p];
            if (!same) break;
            matched = true;
            if (step == 1 && b[p] == sep && p >= first_folder) common = static_cast<int>(p);
            p += step;
        }
        // With no shared folder the target stays whole: "D:\x" differs from "C:\a\" at once, and
        // "/a/f" shares only the root with "/b/".
        if (!matched || common < 0) {
            result = t;
        } else {
            // Each separator left in the base is one folder to climb. For "C:\a\c\f" against
            // "C:\a\b\" common is 4, the rest "b\" gives one "..\", and the result is "..\c\f".
            for (std::size_t q = static_cast<std::size_t>(common) + 1; q < length; q += char_step(b, q))
                if (b[q] == sep) result += std::string("..") + sep;
            result += t.substr(static_cast<std::size_t>(common) + 1);
        }
    }
    result = normalize_path(result, style);
    if (style == PathStyle::windows) {
        const bool web_target = starts_with_nocase(t, "http:");
        const bool plain_target = !is_network_path(t) && !starts_with_nocase(t, "file:") && !is_drive_path(t);
        if (web_target || (plain_target && starts_with_nocase(b, "http:"))) to_slashes(result);
    }
    // A target equal to the base with its separator became ".\" above and was emptied by
    // normalize_path; an empty result would read as no path.
    if (result.empty()) result = here;
    return result;
}

std::string to_stored_path(std::string_view native_path) {
    if (is_absolute_path(native_path, PathStyle::posix)) return std::string(native_path);
    return to_backslashes(native_path);
}

std::string from_stored_path(std::string_view stored_path) {
    std::string s(stored_path);
    // Absolute Windows paths are kept too, so that "C:\d\f" does not turn into "C:/d/f"; only
    // relative texts have their separators changed.
    if (is_absolute_path(s, PathStyle::posix) || is_absolute_path(s, PathStyle::windows)) return s;
    to_slashes(s);
    return s;
}

}  // namespace store
