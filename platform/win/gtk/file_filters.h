// The program's file filters ("*.jpg;*.png") as GTK glob patterns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::win::gtk {

// One glob per ';'-separated pattern. "*.*" means every file, and letters
// match in either case, as the program's filters have always done.
std::vector<std::string> glob_patterns(std::string_view patterns);

}  // namespace platform::win::gtk
