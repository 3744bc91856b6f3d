/*
 * Finds folders from environment variables, the password database and /proc/self/exe. The helpers
 * work on the system's native bytes; the public functions convert to CP932 and, for folders, see
 * to the closing slash. A failed lookup travels through as an empty string.
 */
#include "platform/sys/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/text/codec.h"

namespace platform::sys {
namespace {

std::string with_slash(std::string folder) {
    // Empty stays empty: a lone slash would turn "not found" into the root folder.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// An environment variable that holds an absolute path, else empty.
std::string absolute_env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

std::string native_home() {
    std::string home = absolute_env("HOME");
    if (!home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

}  // namespace

std::string executable_path() {
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // readlink cuts a long path without saying so, so a completely filled buffer counts as cut
        // and is tried again at twice the size.
        if (static_cast<std::size_t>(n) < buffer.size())
            return text::to_cp932(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        buffer.resize(buffer.size() * 2);
    }
}

std::string executable_folder() {
    std::string path = executable_path();
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return path.substr(0, slash + 1);
}

std::string temp_folder() {
    std::string folder = absolute_env("TMPDIR");
    if (folder.empty()) folder = "/tmp";
    return with_slash(text::to_cp932(folder));
}

std::string home_folder() { return with_slash(text::to_cp932(native_home())); }

std::string config_folder() {
    std::string folder = absolute_env("XDG_CONFIG_HOME");
    if (!folder.empty()) return with_slash(text::to_cp932(folder));
    std::string home = home_folder();
    // Without this check the result would be ".config/", a path relative to the working folder.
    if (home.empty()) return {};
    return home + ".config/";
}

}  // namespace platform::sys
