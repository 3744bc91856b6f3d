// Helpers shared by the pieces of platform/fs: native paths and statuses.
#pragma once

#include "platform/fs/fs.h"

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace platform::fs::detail {

// CP932 path -> native UTF-8 path without trailing '/' (except the root
// itself), so that a final link is never followed through a trailing slash.
std::string native_path(std::string_view cp932_path);

// The folder (native, "." for a bare name) and the entry name of a native path.
struct PathParts {
    std::string folder;
    std::string name;
};
PathParts split_path(const std::string& native);

// folder + '/' + name, without doubling the '/'.
std::string join_path(const std::string& folder, std::string_view name);

Status success();
// "cannot <action> <path>: <system message>"
Status failure(std::string_view action, std::string_view cp932_path, int code);

// "cannot <action> <path>: <reason>", with errno code.
Status failure_because(std::string_view action, std::string_view cp932_path, int code, std::string_view reason);

// Looks at a native path without following a final link.
bool look(const std::string& native, struct stat& st);

FileTime file_time(const struct timespec& t);

}  // namespace platform::fs::detail
