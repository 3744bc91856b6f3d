// The index that the build generates for the embedded files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace resources::detail {

struct EmbeddedEntry {
    const char* name;
    const std::uint8_t* begin;
    const std::uint8_t* end;
};

// Sorted by name (byte order); defined in the generated source.
extern const EmbeddedEntry embedded_entries[];
extern const std::size_t embedded_entry_count;

}  // namespace resources::detail
