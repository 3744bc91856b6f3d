// Puts the process's number format into a locale that writes a decimal
// comma for as long as the object lives, as a desktop session in such a
// language would; the "C" format comes back at the end. active() is false
// when no such locale is installed (the test then skips).
#pragma once

#include <clocale>

namespace testing_support {

class CommaDecimalLocale {
public:
    CommaDecimalLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                m_active = true;
                return;
            }
        }
    }
    ~CommaDecimalLocale() { std::setlocale(LC_NUMERIC, "C"); }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool active() const { return m_active; }

private:
    bool m_active = false;
};

}  // namespace testing_support
