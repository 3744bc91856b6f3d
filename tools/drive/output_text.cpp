#include "tools/drive/output_text.h"

#include "platform/text/codec.h"
#include "store/text_helpers.h"

namespace drive {

std::string escaped_utf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}

std::string printable(std::string_view cp932) { return escaped_utf8(platform::text::to_utf8(cp932)); }

std::string number(double value) { return store::number_text(value); }

}  // namespace drive
