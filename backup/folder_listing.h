// One side's listing of one folder during a pass: its entries in name order
// (bytes compared exactly, so names that differ only in letter case are two
// entries), found by name through a binary search, so a folder of 100,000
// entries costs what 100 folders of 1,000 cost.
#pragma once

#include <string_view>
#include <vector>

#include "platform/fs/folder_handle.h"

namespace backup {

class FolderListing {
public:
    FolderListing() = default;
    // Reads the folder; a folder that cannot be listed gives an empty listing.
    explicit FolderListing(const platform::fs::FolderHandle& folder);

    const std::vector<platform::fs::FolderEntry>& entries() const { return m_entries; }
    // The entry of exactly that name, or null.
    const platform::fs::FolderEntry* find(std::string_view name) const;
    // The folder keeps a ".hidden" list.
    bool has_hidden_list() const { return m_hidden_list; }
    // Sorts entries given by hand (tests, the parts of a pass that list
    // nothing).
    void assign(std::vector<platform::fs::FolderEntry> entries, bool hidden_list);

private:
    std::vector<platform::fs::FolderEntry> m_entries;
    bool m_hidden_list = false;
};

}  // namespace backup
