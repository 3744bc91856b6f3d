// Where a control takes its pictures from: the program folder (for the face
// folder's replacement files) and the skin whose built-in variant is used.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace render {
class CHoldVmem;
}

namespace controls {

struct SkinRef {
    std::string exe_dir;  // with trailing '/'
    int skin = 2;         // `m_haikei_style`
};

// A control picture of the skin (a red square when it is missing, so a
// control never draws from nothing).
std::unique_ptr<render::CHoldVmem> load_skin_picture(const SkinRef& skin, std::string_view name);

}  // namespace controls
