// Where a control takes its pictures from: the program folder (for the face
// folder's replacement files) and the skin whose built-in variant is used.
#pragma once

#include <string>

namespace controls {

struct SkinRef {
    std::string exe_dir;  // with trailing '/'
    int skin = 2;         // `m_haikei_style`
};

}  // namespace controls
