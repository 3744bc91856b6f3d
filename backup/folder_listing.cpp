#include "backup/folder_listing.h"

#include <algorithm>

namespace backup {

namespace {

bool by_name(const platform::fs::FolderEntry& a, const platform::fs::FolderEntry& b) { return a.name < b.name; }

}  // namespace

FolderListing::FolderListing(const platform::fs::FolderHandle& folder) {
    std::vector<platform::fs::FolderEntry> entries;
    bool hidden_list = false;
    if (!folder.is_open() || !folder.list(entries, &hidden_list)) {
        entries.clear();
        hidden_list = false;
    }
    assign(std::move(entries), hidden_list);
}

void FolderListing::assign(std::vector<platform::fs::FolderEntry> entries, bool hidden_list) {
    m_entries = std::move(entries);
    m_hidden_list = hidden_list;
    std::sort(m_entries.begin(), m_entries.end(), by_name);
}

const platform::fs::FolderEntry* FolderListing::find(std::string_view name) const {
    auto it =
        std::lower_bound(m_entries.begin(), m_entries.end(), name,
                         [](const platform::fs::FolderEntry& e, std::string_view wanted) { return e.name < wanted; });
    return it != m_entries.end() && it->name == name ? &*it : nullptr;
}

}  // namespace backup
