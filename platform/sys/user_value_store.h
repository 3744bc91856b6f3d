// The per-user value store: named values under key paths such as
// "Software\Tesvano\quirelts4817", kept in a small text file:
//
//   [Software\Tesvano\quirelts4817]
//   gdiout=1
//
// Every write reads the file, changes one value and replaces the file
// atomically, so two program windows never lose each other's values.
#pragma once

#include <string>
#include <string_view>

#include "platform/fs/fs.h"

namespace platform::sys {

class UserValueStore {
public:
    // The store of the current user: config_folder() + "quirelta4817/values.txt".
    UserValueStore();
    explicit UserValueStore(std::string file_path);  // CP932

    const std::string& file_path() const { return m_file_path; }

    // The stored value, or `fallback` when the file, key or value is missing
    // (or, for numbers, when the text is not a whole decimal number).
    int read_int(std::string_view key, std::string_view name, int fallback) const;
    std::string read_text(std::string_view key, std::string_view name, std::string_view fallback = {}) const;

    // Key paths may not hold ']' or line breaks, names not '=' or line
    // breaks nor begin with '['; such a write is refused. Values may hold
    // anything.
    fs::Status write_int(std::string_view key, std::string_view name, int value);
    fs::Status write_text(std::string_view key, std::string_view name, std::string_view value);

    static std::string default_file_path();

private:
    std::string m_file_path;
};

}  // namespace platform::sys
