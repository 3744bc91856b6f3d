#include "resources/embedded_resources.h"

#include <algorithm>
#include <span>

#include "resources/embedded_entry.h"

namespace resources {

namespace {

std::span<const detail::EmbeddedEntry> entries() { return {detail::embedded_entries, detail::embedded_entry_count}; }

}  // namespace

std::optional<std::span<const std::uint8_t>> find_embedded_resource(std::string_view name) {
    const auto all = entries();
    // Needs the index in byte order; an unsorted entry could be missed.
    const auto it = std::lower_bound(all.begin(), all.end(), name,
                                     [](const detail::EmbeddedEntry& e, std::string_view n) { return e.name < n; });
    // lower_bound gives the first name not less than the request, which may be a different one. A
    // file of zero bytes is still found, as an empty span.
    if (it == all.end() || it->name != name) return std::nullopt;
    return std::span<const std::uint8_t>(it->begin, static_cast<std::size_t>(it->end - it->begin));
}

std::vector<std::string_view> embedded_resource_names() {
    std::vector<std::string_view> names;
    for (const detail::EmbeddedEntry& e : entries()) names.emplace_back(e.name);
    return names;
}

}  // namespace resources
