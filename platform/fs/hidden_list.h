// The ".hidden" file of one folder: one exact entry name per line, LF ends.
// Lines of other programs are kept as they stand; the file is removed once
// none of its names exists any more, so it never keeps a folder from being
// removed.
#pragma once

#include "platform/fs/fs.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform::fs::detail {

class HiddenList {
public:
    static constexpr std::string_view file_name = ".hidden";

    explicit HiddenList(std::string native_folder);

    // A missing file is an empty list.
    Status load();
    bool contains(std::string_view name) const;
    std::unordered_set<std::string> names() const;
    // Lists or unlists a name; true when the list changed.
    bool set(std::string_view name, bool listed);
    // Writes the list back when it changed, or removes the file when it
    // names nothing that exists.
    Status store();

private:
    std::string file_path() const;
    bool names_an_existing_entry() const;

    std::string m_folder;
    std::vector<std::string> m_lines;
    bool m_present = false;
    bool m_changed = false;
};

// Updates the ".hidden" of a native path's folder for that entry.
Status set_listed(const std::string& native, bool listed);
// Whether the entry is listed in its folder's ".hidden".
bool is_listed(const std::string& native);
// Listed, or the name begins with '.'.
bool is_hidden_entry(const std::string& native);
// After an entry left its folder: drops its line, tidies the file.
Status forget_entry(const std::string& native);

}  // namespace platform::fs::detail
