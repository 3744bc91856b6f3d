// A small shelf for pixel tests: plain colours for every fixed picture and
// a view of 400 x 410 pixels at zoom 1, so world and pixel positions are
// easy to tell apart:
//   tier pitch 200, boards 10 thick, side boards 10 wide, shelf 300 long;
//   the view starts at world x -20 and y -10, two tiers high, so
//   px = x + 20 and py = 400 - y;
//   tier 0's back board covers py 210..400, the board above it py 200..210,
//   the lowest board py 400..410, the side boards px 10..20 and 320..330.
#pragma once

#include <memory>
#include <string>

#include "platform/gfx/color.h"
#include "render/shelf_drawing.h"
#include "render/shelf_pictures.h"
#include "render/vmem.h"
#include "shelf/shelf.h"
#include "tests/support/shelf_access.h"

namespace render_testing {

namespace gfx = platform::gfx;

constexpr gfx::Color kBackColour = gfx::make_color(230, 230, 250);
constexpr gfx::Color kBoardColour = gfx::make_color(40, 90, 150);  // back boards
constexpr gfx::Color kTileColour = gfx::make_color(200, 160, 100);
constexpr gfx::Color kSideColour = gfx::make_color(150, 100, 60);
constexpr gfx::Color kBinderColour = gfx::make_color(120, 220, 120);
constexpr gfx::Color kSpacerColour = gfx::make_color(240, 200, 60);
constexpr gfx::Color kSpineColour = gfx::make_color(60, 200, 220);
constexpr gfx::Color kButtonColour = gfx::make_color(250, 120, 200);
constexpr gfx::Color kSelectColour = gfx::make_color(20, 20, 255);

inline std::unique_ptr<render::CHoldVmem> solid(int width, int height, gfx::Color colour) {
    auto v = std::make_unique<render::CHoldVmem>();
    render::vmem_resize(*v, width, height, 0, static_cast<int>(colour));
    return v;
}

struct SmallShelf {
    shelf::CHoldTana shelf{nullptr};
    render::ShelfPictures pictures;
    render::ShelfFrameState state;

    SmallShelf() {
        using render::ShelfPicture;
        auto set = [&](ShelfPicture p, int w, int h, gfx::Color c) {
            pictures.fixed[static_cast<std::size_t>(p)] = solid(w, h, c);
        };
        set(ShelfPicture::modoru, 149, 87, kButtonColour);
        set(ShelfPicture::binder_back, 128, 1, kBinderColour);
        set(ShelfPicture::spacer_back, 64, 256, kSpacerColour);
        set(ShelfPicture::star_gate_back, 60, 250, kSpacerColour);
        set(ShelfPicture::kidou_back, 50, 270, kSpacerColour);
        set(ShelfPicture::kidou_back_pro, 50, 270, kSpacerColour);
        set(ShelfPicture::tana_side, 64, 8, kSideColour);
        set(ShelfPicture::tana_ita, 8, 64, kTileColour);
        set(ShelfPicture::mark, 35, 25, gfx::make_color(255, 255, 0));
        set(ShelfPicture::alarm, 18, 25, gfx::make_color(255, 128, 0));
        set(ShelfPicture::lock, 18, 25, gfx::make_color(128, 0, 255));
        set(ShelfPicture::monitor, 27, 25, gfx::make_color(0, 128, 255));

        shelf::Appearance& a = writable(shelf).appearance();
        a.m_dan_height = 200;
        a.m_dan_thick = 10;
        a.m_side_thick = 10;
        a.m_top_aki = 0;
        a.m_bottom_aki = 0;
        a.m_gradation = 0;
        a.m_bottom_color = static_cast<int>(kBoardColour);
        a.m_back_color = static_cast<int>(kBackColour);
        a.m_binder_select_defo_color = static_cast<int>(kSelectColour);
        a.m_binder_select_defo_width = 2;
        shelf.set_seita_touka_sw(0);
        shelf.set_back_open_sw(0);
        shelf.set_haikei_sw(0);
        shelf.set_disp_icon_sw(0);
        writable(shelf).dan_max() = 2;
        writable(shelf).disp_dan() = 2;
        writable(shelf).tana_length() = 300;
        writable(shelf).world_size()[0] = -20;
        writable(shelf).world_size()[1] = -10;
        writable(shelf).world_size()[2] = 400;
        writable(shelf).world_size()[3] = 410;
        writable(shelf).view_pixel_width() = 400;
        writable(shelf).view_pixel_height() = 410;
        state.gdiout = 0;  // crisp edges for pixel checks
        state.history_count = 1;
        // Item texts come from attributes the tests fill on purpose.
        state.spine_selector = shelf::kSelectComment;
        state.lower_selector = shelf::kSelectManager;
    }

    // Appends an item and returns its index (references do not survive the
    // next append).
    int add(int type, double x, double width, double height, int dan = 0) {
        shelf::CHoldBind item(&shelf);
        item.set_type(type);
        item.set_pos_x(x);
        item.set_dan(dan);
        item.set_width(width);
        item.set_height(height);
        item.set_stage_color({static_cast<int>(gfx::make_color(80, 100, 160)), item.stage_color().text});
        item.set_result_color({static_cast<int>(gfx::make_color(200, 225, 255)), item.result_color().text});
        item.set_kind_color({static_cast<int>(gfx::make_color(255, 0, 255)), item.kind_color().text});
        writable(shelf).items().push_back(std::move(item));
        return shelf.item_count() - 1;
    }
    shelf::CHoldBind& item(int index) { return writable(shelf).item(index); }

    const gfx::Surface& draw() {
        render::render_shelf(shelf, pictures, state);
        return pictures.shelf_surface->surface();
    }
};

}  // namespace render_testing
