// The shelf of the frame benchmarks: a 1920x1080 view of the 6 lowest tiers
// of a 100-tier shelf, `filled_tiers` of them holding `per_tier` items each
// from x 0 (binders with titles, lower texts and marks, books with spine
// pictures, bookends); the rest of the items stand on higher tiers out of
// sight. The pictures are the built-in ones of the sky-blue look.
// Include the libraries' own headers in the benchmark too: they choose
// what it links.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/canvas.h"
#include "platform/gfx/surface.h"
#include "platform/text/codec.h"
#include "render/shelf_drawing.h"
#include "render/shelf_pictures.h"
#include "shelf/shelf.h"
#include "tests/support/shelf_access.h"

namespace bench_shelf {

namespace gfx = platform::gfx;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTiers = 100;

inline std::unique_ptr<gfx::Surface> spine_picture(int scale) {
    auto s = std::make_unique<gfx::Surface>(90 / scale, 900 / scale);
    s->clear(gfx::make_color(120, 20, 40));
    gfx::Canvas canvas(*s);
    const double k = 1.0 / scale;
    canvas.fill_rect({0, 0, 90 * k, 60 * k}, gfx::make_color(40, 30, 90));
    canvas.fill_rect({0, 840 * k, 90 * k, 60 * k}, gfx::make_color(40, 30, 90));
    canvas.fill_rect({6 * k, 120 * k, 78 * k, 16 * k}, gfx::make_color(200, 170, 60));
    return s;
}

// A shelf whose view shows its 6 lowest tiers; `filled_tiers` of them
// hold `per_tier` items each from x 0, and the rest of the items stand on
// higher tiers out of sight.
struct BenchShelf {
    shelf::CHoldTana shelf{nullptr};
    render::ShelfPictures pictures;
    render::ShelfFrameState state;

    BenchShelf(int total, int filled_tiers, int per_tier) {
        constexpr int shown_tiers = 6;
        writable(shelf).appearance().load(shelf::kSkinSkyBlue, 0, "/nonexistent/setting.txt");
        pictures.load("/nonexistent/", shelf::kSkinSkyBlue, kWidth, kHeight);
        const std::vector<std::string> titles = {
            platform::text::to_cp932("見積書"), platform::text::to_cp932("請求書__控え"),
            platform::text::to_cp932("契約書 2024"), platform::text::to_cp932("議事録"),
            platform::text::to_cp932("設計図面")};
        const std::string person = platform::text::to_cp932("山田");
        const double pitch = shelf.appearance().m_dan_height;
        const int hidden_per_tier = 500;
        for (int i = 0; i < total; ++i) {
            shelf::CHoldBind item(&shelf);
            const int on_view_count = filled_tiers * per_tier;
            const bool on_view = i < on_view_count;
            const int slot = on_view ? i % per_tier : (i - on_view_count) % hidden_per_tier;
            item.set_dan(on_view ? i / per_tier : shown_tiers + 2 + (i - on_view_count) / hidden_per_tier);
            item.set_pos_x(slot * 75.0);
            item.set_title(titles[static_cast<std::size_t>(i) % titles.size()] + std::to_string(i));
            item.set_mamager(person);
            item.set_surface_paper_count(3);
            item.set_surface_dir_count(i % 2);
            item.set_stage_color({static_cast<int>(gfx::make_color(80, 100, 160)), item.stage_color().text});
            item.set_result_color({static_cast<int>(gfx::make_color(200, 225, 255)), item.result_color().text});
            item.set_kind_color({static_cast<int>(gfx::make_color(255, 128, 0)), item.kind_color().text});
            switch (slot % 10) {
            case 4:  // a book with its spine picture
                item.set_is_book(1);
                // Books out of sight get small pictures, to keep the set-up light.
                item.set_spine_surface(spine_picture(on_view ? 1 : 10));
                item.set_width(60);
                item.set_height(280);
                break;
            case 9:  // a bookend
                item.set_type(shelf::kTypeChildBookend);
                item.set_width(50);
                item.set_height(200);
                break;
            default: break;
            }
            writable(shelf).items().push_back(std::move(item));
        }
        writable(shelf).dan_max() = kTiers;
        writable(shelf).tana_length() = pitch * (hidden_per_tier * 75.0 / pitch + 1);
        writable(shelf).disp_dan() = shown_tiers;
        writable(shelf).world_size()[0] = -20;
        writable(shelf).world_size()[1] = -25;
        writable(shelf).world_size()[3] = shown_tiers * pitch + writable(shelf).appearance().m_dan_thick;
        writable(shelf).view_pixel_width() = kWidth;
        writable(shelf).view_pixel_height() = kHeight;
        state.history_count = 1;
    }

    int drawn() const {
        int n = 0;
        for (const auto& item : shelf.items()) n += item.drawing().drawn;
        return n;
    }
};

}  // namespace bench_shelf
