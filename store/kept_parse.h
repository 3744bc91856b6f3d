// A key file store kept after one task on a file for the next task on the
// same file, so that a file nobody changed meanwhile is not read and parsed
// again: the loader keeps the state file's store, the save merges into it.
#pragma once

#include <memory>
#include <string_view>

#include "store/key_file.h"

namespace store {

class KeptParse {
public:
    // Keeps the store when it stands for its file (see
    // CHoldini::stands_for_file); else keeps nothing.
    void keep(std::unique_ptr<CHoldini> store);
    // The kept store, as a new store on it would be, when it is on `path`
    // and the file there has still the identity, size and times it had
    // when read or written; else nothing, and nothing is kept any more.
    // The content is not compared here: the caller does that before it
    // relies on the store (CHoldini::changed_on_disk, file_unchanged).
    std::unique_ptr<CHoldini> take(std::string_view path);
    void clear() { m_store.reset(); }
    bool holds() const { return m_store != nullptr; }

private:
    std::unique_ptr<CHoldini> m_store;
};

}  // namespace store
