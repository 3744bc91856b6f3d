/*
 * Builds a test name in one pass, holding each underscore back until another letter or digit
 * follows, so that none stands at either end.
 */
#include "tests/support/case_names.h"

#include <cctype>

namespace testing_support {

std::string test_name(std::string_view text) {
    std::string name;
    bool gap = false;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80 && std::isalnum(b)) {
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "empty" : name;
}

}  // namespace testing_support
