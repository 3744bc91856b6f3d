/*
 * Decides whether an executable is this very program, comparing the last path components first
 * and, when they differ, the real files behind both paths. A bare name goes through a PATH search
 * before its links are followed.
 */
#include "platform/shell/folder_handler.h"

#include <unistd.h>
#include <climits>
#include <cstdlib>

namespace platform::shell {

namespace {

std::string base_name(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A bare name as the desktop would start it: the first executable of PATH.
std::string resolved(std::string_view executable) {
    if (executable.find('/') != std::string_view::npos) return std::string(executable);
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        // An empty PATH entry, which a shell reads as the current folder, is skipped.
        if (folder.empty()) continue;
        std::string candidate = std::string(folder) + "/" + std::string(executable);
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::string(executable);
}

std::string real(const std::string& path) {
    char buffer[PATH_MAX];
    // Where realpath fails the path is compared as written, so a name not found in PATH can still
    // be checked.
    return realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

}  // namespace

bool is_own_program(std::string_view executable, std::string_view own) {
    // Without a name on either side nothing can match, and the answer is false.
    if (executable.empty() || own.empty()) return false;
    if (base_name(executable) == base_name(own)) return true;
    return real(resolved(executable)) == real(std::string(own));
}

}  // namespace platform::shell
