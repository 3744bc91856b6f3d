// Picture files in any bytes: the size the header declares, and the decoder,
// which refuses a declared size too large to hold before the codec starts.
#include <cstdint>
#include <string_view>

#include "platform/gfx/image.h"
#include "platform/gfx/image_header.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto declared = platform::gfx::declared_image_size(bytes);
    if (declared) FUZZ_CHECK(declared->width >= 0 && declared->height >= 0);
    // The codec itself is the system's; it is run on small pictures only, to
    // check what the decoder does around it.
    if (size > 16 * 1024) return 0;
    const bool small = !declared || (declared->width <= 512 && declared->height <= 512);
    if (!small) return 0;
    platform::gfx::Status status;
    const auto image = platform::gfx::Image::decode_memory(bytes, &status);
    if (image) FUZZ_CHECK(image->width() > 0 && image->height() > 0);
    return 0;
}
