#include "render/shelf_pictures.h"

#include "render/image_sources.h"

#include <system_error>
#include <thread>
#include <utility>

namespace render {

namespace {

constexpr std::array<std::string_view, kShelfPictureCount> picture_names{
    "PNG_MODORU",         "PNG_BINDER_BACK", "PNG_SPACER_BACK", "PNG_STAR_GATE_BACK", "PNG_KIDOU_BACK",
    "PNG_KIDOU_BACK_PRO", "PNG_TANA_SIDE",   "BMP_TANA_ITA",    "PNG_MARK",           "PNG_ALARM",
    "PNG_LOCK",           "PNG_MONITOR",     "PNG_SPINE",       "JPG_HAIKEI",
};

}  // namespace

std::string_view shelf_picture_name(ShelfPicture picture) { return picture_names[static_cast<std::size_t>(picture)]; }

void ShelfPictures::load(std::string_view exe_dir, int skin, int desktop_width, int desktop_height) {
    auto load_one = [&](std::size_t i) {
        auto surface = std::make_unique<CHoldVmem>();
        // A picture that does not load leaves no surface: the drawing skips it.
        if (load_skin_image(*surface, exe_dir, picture_names[i], skin))
            fixed[i] = std::move(surface);
        else
            fixed[i].reset();
    };
    // The built-in background takes longer to decode than all the other
    // pictures together: it is decoded on a thread of its own meanwhile.
    // Each picture has surfaces of its own, and the thread ends here.
    const auto background_at = static_cast<std::size_t>(ShelfPicture::haikei);
    std::thread background_loader;
    try {
        background_loader = std::thread(load_one, background_at);
    } catch (const std::system_error&) {
        // no thread to be had: loaded below with the others
    }
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        if (i != background_at || !background_loader.joinable()) load_one(i);
    }
    vmem_resize(*shelf_surface, desktop_width, desktop_height, 0, kVmemGreen);
    if (background_loader.joinable()) background_loader.join();
    background->release_image();
    background->image_flag = vmem_copy(*background, get(ShelfPicture::haikei));
}

ShelfPicturesAhead::ShelfPicturesAhead(std::string exe_dir, int skin, int desktop_width, int desktop_height)
    : m_exe_dir(std::move(exe_dir)) {
    auto load = [this, skin, desktop_width, desktop_height] {
        m_pictures->load(m_exe_dir, skin, desktop_width, desktop_height);
    };
    try {
        m_loader = std::thread(load);
    } catch (const std::system_error&) {
        load();
    }
}

ShelfPicturesAhead::~ShelfPicturesAhead() {
    if (m_loader.joinable()) m_loader.join();
}

std::unique_ptr<ShelfPictures> ShelfPicturesAhead::take() {
    if (m_loader.joinable()) m_loader.join();
    return std::move(m_pictures);
}

}  // namespace render
