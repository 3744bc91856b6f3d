// Cost of the spine texts of one shelf frame (300 items, vertical, bold,
// anti-aliased) drawn through the item text drawing, which reuses the
// layouts of texts seen in earlier frames, against shaping every text anew
// and against copying a full-HD surface. Run: bench_item_texts
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/gfx/canvas.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/text_layout.h"
#include "platform/text/codec.h"
#include "render/text_drawing.h"
#include "render/vmem.h"
#include "shelf/shelf.h"
#include "tests/support/shelf_access.h"

namespace {

// The grid in Frame has 25 items to a row, so 300 items make 12 rows. Raising the count adds rows
// downwards: item 299 already stands at y 1060 - 11 * 85 = 125.
constexpr int kItems = 300;
constexpr double kTextHeight = 20;

std::vector<std::string> spine_titles() {
    std::vector<std::string> titles;
    // The number makes every title different, so no item can share the layout of another within a
    // frame.
    for (int i = 0; i < kItems; ++i)
        titles.push_back(platform::text::to_cp932("見積書フォルダ__第") + std::to_string(i) +
                         platform::text::to_cp932("期"));
    return titles;
}

struct Frame {
    // With the world origin at 0 and zoom 1, a shelf unit is one pixel, which the hand-computed
    // positions of BM_ItemTextsFrameShapedEveryTime count on.
    Frame() {
        render::vmem_resize(surface, 1920, 1080, 0, render::kVmemWhite);
        writable(tana).world_size()[0] = 0;
        writable(tana).world_size()[1] = 0;
        tana.set_zoom(1);
        writable(tana).view_pixel_width() = 1920;
        writable(tana).view_pixel_height() = 1080;
    }
    double item_x(int i) const { return 20 + (i % 25) * 75; }
    double item_y(int i) const { return 1060 - (i / 25) * 85; }
    render::CHoldVmem surface;
    shelf::CHoldTana tana;
    shelf::CHoldBind item;
    std::vector<std::string> titles = spine_titles();
};

void BM_CopyFullHd(benchmark::State& state) {
    platform::gfx::Surface source(1920, 1080), target(1920, 1080);
    source.clear(0x336699);
    platform::gfx::Canvas canvas(target);
    for (auto _ : state) {
        canvas.copy_surface(source, 0, 0);
        benchmark::ClobberMemory();
    }
}
// Reported in the library's default nanoseconds, while the two text benchmarks print milliseconds;
// convert before taking a ratio.
BENCHMARK(BM_CopyFullHd);

// One item serves all 300 titles, since text and position are passed in. No frame is drawn before
// the loop, so the first iteration also pays for layouts that later ones reuse.
void BM_ItemTextsFrame(benchmark::State& state) {
    Frame f;
    for (auto _ : state) {
        for (int i = 0; i < kItems; ++i)
            render::draw_item_text(f.item, f.tana, true, 0, f.item_x(i), f.item_y(i), kTextHeight, f.surface.canvas(),
                                   f.titles[i], 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ItemTextsFrame)->Unit(benchmark::kMillisecond);

// The same frame shaping every line anew (no layouts kept between frames).
void BM_ItemTextsFrameShapedEveryTime(benchmark::State& state) {
    Frame f;
    platform::gfx::Font font;
    font.face = std::string(render::kVerticalGothicFace);
    font.height = kTextHeight;
    font.weight = 700;
    font.escapement = 2700;
    std::vector<std::pair<std::string, std::string>> lines;
    for (const std::string& t : f.titles) {
        const std::size_t cut = t.find("__");
        lines.emplace_back(t.substr(0, cut), t.substr(cut + 2));
    }
    // Font and split lines are prepared above, leaving only shaping and drawing in the timed part.
    for (auto _ : state) {
        for (int i = 0; i < kItems; ++i) {
            // Shelf y grows upwards and canvas y downwards, hence the flip. Item 26 has x 95 and y
            // 975, so its first line goes to 117, 105 and its second, one column of 22 to the
            // left, to 95, 105.
            const double x = f.item_x(i) + 1.1 * kTextHeight;
            const double y = 1080 - f.item_y(i);
            // Both layouts die at the end of each pass, so nothing shaped here carries over to the
            // next frame.
            platform::gfx::TextLayout first(lines[i].first, font);
            platform::gfx::TextLayout second(lines[i].second, font);
            f.surface.canvas().draw_text(first, x, y, 0);
            f.surface.canvas().draw_text(second, x - 1.1 * kTextHeight, y, 0);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ItemTextsFrameShapedEveryTime)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
