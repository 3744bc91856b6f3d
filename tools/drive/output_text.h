// Texts as the driver prints them: UTF-8, one line each, with a backslash,
// TAB, CR and LF written as "\\", "\t", "\r" and "\n" (the model dump's form).
#pragma once

#include <string>
#include <string_view>

namespace drive {

std::string printable(std::string_view cp932);
std::string escaped_utf8(std::string_view utf8);
// Reals in the key file's number form.
std::string number(double value);

}  // namespace drive
