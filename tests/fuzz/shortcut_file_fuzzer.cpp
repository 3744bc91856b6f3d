// Windows shortcut files in any bytes: the local base path found inside.
#include <cstdint>
#include <string_view>

#include "store/detail/shortcut_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = store::detail::shortcut_base_path(bytes);
    FUZZ_CHECK(path.size() < 512);
    FUZZ_CHECK(path.find('\0') == std::string::npos);
    FUZZ_CHECK(path.empty() || bytes.find(path) != std::string_view::npos);
    return 0;
}
