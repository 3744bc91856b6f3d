/*
 * Trims and cuts folder paths as plain bytes; '/' and '.' lie below 0x40, where no second byte of
 * a CP932 character falls.
 */
#include "platform/shell/folder_text.h"

namespace platform::shell {

std::string plain_folder(std::string_view folder) {
    std::string out(folder);
    for (;;) {
        // Each pass strips one ending: "/a/b/./." becomes "/a/b/./", then "/a/b/".
        if (out.ends_with("/."))
            out.resize(out.size() - 1);
        else if (out.ends_with("/./"))
            out.resize(out.size() - 2);
        else if (out == ".")
            out.clear();
        else if (out.size() > 1 && out.ends_with("//"))
            out.pop_back();
        else
            break;
    }
    if (!out.empty() && out.back() != '/') out += '/';
    return out;
}

std::string folder_of(std::string_view path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    return std::string(path.substr(0, slash + 1));
}

}  // namespace platform::shell
