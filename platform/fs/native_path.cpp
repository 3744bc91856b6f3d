/*
 * Splits, joins and converts path text, and builds the Status values the other pieces return.
 * Paths stay native UTF-8 within these pieces, while the path given to the failure functions must
 * already be CP932, since it goes into the message unchanged.
 */
#include "platform/fs/native_path.h"

#include "platform/text/codec.h"

#include <cstring>

namespace platform::fs::detail {

std::string native_path(std::string_view cp932_path) {
    std::string native = platform::text::to_utf8(cp932_path);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    return native;
}

PathParts split_path(const std::string& native) {
    std::size_t slash = native.rfind('/');
    if (slash == std::string::npos) return {".", native};
    // The root keeps its slash, which the last case would cut to an empty folder: "/a" gives "/"
    // and "a", "/" gives "/" and an empty name, "x/y/z" gives "x/y" and "z".
    if (slash == 0) return {"/", native.substr(1)};
    return {native.substr(0, slash), native.substr(slash + 1)};
}

std::string join_path(const std::string& folder, std::string_view name) {
    std::string path = folder;
    // An empty folder yields the bare name; an empty name yields the folder with a trailing '/'.
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

Status success() { return Status{}; }

Status failure(std::string_view action, std::string_view cp932_path, int code) {
    char buffer[256];
    // GNU strerror_r may return a static text instead of filling the buffer.
    const char* reason = strerror_r(code, buffer, sizeof buffer);
    Status s;
    s.ok = false;
    s.code = code;
    s.message = "cannot " + std::string(action) + " " + std::string(cp932_path) + ": " + reason;
    return s;
}

Status failure_because(std::string_view action, std::string_view cp932_path, int code, std::string_view reason) {
    Status s;
    s.ok = false;
    s.code = code;
    s.message = "cannot " + std::string(action) + " " + std::string(cp932_path) + ": " + std::string(reason);
    return s;
}

bool look(const std::string& native, struct stat& st) { return !native.empty() && lstat(native.c_str(), &st) == 0; }

FileTime file_time(const struct timespec& t) { return static_cast<FileTime>(t.tv_sec) * 1000000000 + t.tv_nsec; }

}  // namespace platform::fs::detail
