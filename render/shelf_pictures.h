// The fixed pictures of the shelf (button face, binder and bookend faces,
// boards, badges, default spine, built-in background), loaded once for a
// skin, and the two working surfaces of the shelf drawing: the shelf surface
// the shelf is composed in and the current background.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "render/vmem.h"

namespace render {

enum class ShelfPicture {
    modoru,          // "PNG_MODORU": face of the shelf buttons
    binder_back,     // "PNG_BINDER_BACK"
    spacer_back,     // "PNG_SPACER_BACK": parent and plain bookends
    star_gate_back,  // "PNG_STAR_GATE_BACK": jump bookends
    kidou_back,      // "PNG_KIDOU_BACK": launch bookends of documents
    kidou_back_pro,  // "PNG_KIDOU_BACK_PRO": launch bookends of programs
    tana_side,       // "PNG_TANA_SIDE": side boards
    tana_ita,        // "BMP_TANA_ITA": shelf board tile
    mark,            // "PNG_MARK"
    alarm,           // "PNG_ALARM"
    lock,            // "PNG_LOCK"
    monitor,         // "PNG_MONITOR"
    spine,           // "PNG_SPINE": default spine of a book
    haikei,          // "JPG_HAIKEI": built-in background
};
constexpr int kShelfPictureCount = 14;

// The picture's name without the skin ("PNG_MODORU").
std::string_view shelf_picture_name(ShelfPicture picture);

struct ShelfPictures {
    // Loads every fixed picture for the skin (exe_dir with trailing '/'),
    // makes the shelf surface at the desktop size cleared green and the
    // current background as a copy of the built-in one.
    void load(std::string_view exe_dir, int skin, int desktop_width, int desktop_height);

    // The picture, or null when it could not be loaded.
    const CHoldVmem* get(ShelfPicture picture) const { return fixed[static_cast<std::size_t>(picture)].get(); }

    std::array<std::unique_ptr<CHoldVmem>, kShelfPictureCount> fixed;
    // Where render_shelf composes the view.
    std::unique_ptr<CHoldVmem> shelf_surface = std::make_unique<CHoldVmem>();
    // The background drawn behind the shelf (image_flag 1 when it holds a
    // picture); the background choice of a folder replaces its content.
    std::unique_ptr<CHoldVmem> background = std::make_unique<CHoldVmem>();
};

// The pictures of a skin loaded on a thread of their own, so that the
// decoding goes on while the program makes its frame window. Where no
// thread can be had they are loaded at once.
class ShelfPicturesAhead {
public:
    ShelfPicturesAhead(std::string exe_dir, int skin, int desktop_width, int desktop_height);
    ~ShelfPicturesAhead();
    ShelfPicturesAhead(const ShelfPicturesAhead&) = delete;
    ShelfPicturesAhead& operator=(const ShelfPicturesAhead&) = delete;

    // Waits for the pictures; null once they were taken.
    std::unique_ptr<ShelfPictures> take();

private:
    std::string m_exe_dir;
    std::unique_ptr<ShelfPictures> m_pictures = std::make_unique<ShelfPictures>();
    std::thread m_loader;
};

}  // namespace render
