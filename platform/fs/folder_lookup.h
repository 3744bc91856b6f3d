// Looks up paths below one folder through a handle opened once, so that many
// lookups in the same folder do not resolve the folder's own path each time.
#pragma once

#include <string>
#include <string_view>

namespace platform::fs {

class FolderLookup {
public:
    // `folder` is CP932; when it cannot be opened every lookup goes by the
    // whole path instead.
    explicit FolderLookup(std::string_view folder);
    ~FolderLookup();
    FolderLookup(const FolderLookup&) = delete;
    FolderLookup& operator=(const FolderLookup&) = delete;

    // Anything at `relative` (CP932, below the folder), a link included: a
    // final link is never followed.
    bool exists(std::string_view relative) const;

private:
    int m_fd = -1;
    std::string m_folder;
};

}  // namespace platform::fs
