#include "platform/gfx/font_map.h"

#include <array>
#include <cctype>
#include <utility>

#include "platform/text/codec.h"

namespace platform::gfx {

namespace {

struct FaceMapping {
    std::string_view face;    // UTF-8, as the program names it
    std::string_view family;  // installed family
};

// The one table of face names. The Japanese names are full-width letters
// with a single-byte blank, as the program's texts write them.
constexpr std::array face_table{
    FaceMapping{"ＭＳ Ｐゴシック", "IPAPGothic"},  FaceMapping{"ＭＳ ゴシック", "IPAGothic"},
    FaceMapping{"ＭＳ Ｐ明朝", "IPAPMincho"},      FaceMapping{"ＭＳ 明朝", "IPAMincho"},
    FaceMapping{"MS PGothic", "IPAPGothic"},       FaceMapping{"MS Gothic", "IPAGothic"},
    FaceMapping{"MS PMincho", "IPAPMincho"},       FaceMapping{"MS Mincho", "IPAMincho"},
    FaceMapping{"Arial", "Liberation Sans"},       FaceMapping{"Times New Roman", "Liberation Serif"},
    FaceMapping{"Courier New", "Liberation Mono"},
};

bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb && std::tolower(ca) != std::tolower(cb)) return false;
    }
    return true;
}

}  // namespace

std::string font_family_for(std::string_view cp932_face) {
    if (!cp932_face.empty() && cp932_face.front() == '@') cp932_face.remove_prefix(1);
    std::string utf8 = platform::text::to_display_utf8(cp932_face);
    for (const FaceMapping& m : face_table) {
        if (same_ignoring_ascii_case(utf8, m.face)) return std::string(m.family);
    }
    return utf8;
}

}  // namespace platform::gfx
