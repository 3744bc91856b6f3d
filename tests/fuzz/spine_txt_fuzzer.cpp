// A book's "spine.txt" in any bytes: split into the lines the reader takes
// and read into the spine's values.
#include <cstdint>
#include <string_view>

#include "shelf/detail/spine_description.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const auto lines = shelf::detail::spine::description_lines(content);
    std::size_t total = 0;
    for (const auto& line : lines) {
        FUZZ_CHECK(!line.empty() && line.size() <= 511);
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string_view::npos);
        shelf::detail::spine::is_known_keyword_line(line);
        total += line.size();
    }
    FUZZ_CHECK(total <= size);
    shelf::detail::spine::parse_description(lines);
    return 0;
}
