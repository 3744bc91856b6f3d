/*
 * Creates a new surface, has it filled with the named picture of the skin, and hands its ownership
 * to the caller.
 */
#include "controls/skin_ref.h"

#include "render/image_sources.h"
#include "render/vmem.h"

namespace controls {

std::unique_ptr<render::CHoldVmem> load_skin_picture(const SkinRef& skin, std::string_view name) {
    auto surface = std::make_unique<render::CHoldVmem>();
    render::load_skin_image(*surface, skin.exe_dir, name, skin.skin);
    return surface;
}

}  // namespace controls
