#include "platform/fs/resolved_path.h"

#include "platform/fs/native_path.h"
#include "platform/text/codec.h"

#include <cstdlib>

namespace platform::fs {

std::string resolved_path(std::string_view path) {
    std::string native = detail::native_path(path);
    if (native.empty()) return {};
    // The longest part that exists is resolved; what lies beyond it is
    // appended as written.
    std::string rest;
    for (;;) {
        if (char* real = realpath(native.c_str(), nullptr)) {
            std::string result = real;
            std::free(real);
            if (!rest.empty()) result = detail::join_path(result, rest);
            return platform::text::to_cp932(result);
        }
        if (native == "." || native == "/") return std::string(path);  // nothing resolves (a folder gone from under us)
        const std::size_t slash = native.rfind('/');
        if (slash == std::string::npos) {
            rest = rest.empty() ? std::move(native) : detail::join_path(native, rest);
            native = std::string(".");
            continue;
        }
        rest = rest.empty() ? native.substr(slash + 1) : detail::join_path(native.substr(slash + 1), rest);
        native = slash == 0 ? "/" : native.substr(0, slash);
    }
}

}  // namespace platform::fs
