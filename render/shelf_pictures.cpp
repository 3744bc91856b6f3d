#include "render/shelf_pictures.h"

#include "render/image_sources.h"

namespace render {

namespace {

constexpr std::array<std::string_view, kShelfPictureCount> picture_names{
    "PNG_MODORU",      "PNG_BINDER_BACK", "PNG_SPACER_BACK", "PNG_STAR_GATE_BACK",
    "PNG_KIDOU_BACK",  "PNG_KIDOU_BACK_PRO", "PNG_TANA_SIDE", "BMP_TANA_ITA",
    "PNG_MARK",        "PNG_ALARM",       "PNG_LOCK",        "PNG_MONITOR",
    "PNG_SPINE",       "JPG_HAIKEI",
};

}  // namespace

std::string_view shelf_picture_name(ShelfPicture picture) {
    return picture_names[static_cast<std::size_t>(picture)];
}

void ShelfPictures::load(std::string_view exe_dir, int skin, int desktop_width,
                         int desktop_height) {
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        auto surface = std::make_unique<CHoldVmem>();
        // A picture that does not load leaves no surface: the drawing skips it.
        if (load_skin_image(*surface, exe_dir, picture_names[i], skin))
            fixed[i] = std::move(surface);
        else
            fixed[i].reset();
    }
    vmem_resize(*shelf_surface, desktop_width, desktop_height, 0, kVmemGreen);
    background->release_image();
    background->image_flag = vmem_copy(*background, get(ShelfPicture::haikei));
}

}  // namespace render
