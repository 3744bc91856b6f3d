// One frame of the shelf view, against copying one full-HD surface onto
// another (the copy that ends every frame), in the same run:
//   a 1920x1080 view showing about 300 items (binders with titles, lower
//     texts and marks, books with spine pictures, bookends) of a shelf of
//     10,000 items (goal: at most 8x the copy);
//   the same 100 items on screen, once on a shelf of 100 items and once
//     among 10,000 (goal: within 20 % of each other);
//   scrolling one tier a frame through 60 filled tiers, so that every frame
//     brings a tier of 50 items it has not just shown into view (goal: at
//     most 1.5x the steady frame of 300 items).
// Frames repeat, as a steady window redraws; the pictures are the built-in
// ones of the sky-blue look. Run: bench_render
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_shelf.h"
#include "bench/ratio_report.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/surface.h"
#include "platform/text/codec.h"
#include "render/shelf_drawing.h"
#include "render/shelf_pictures.h"
#include "shelf/shelf.h"
#include "tests/support/shelf_access.h"

namespace {

namespace gfx = platform::gfx;

using bench_shelf::BenchShelf;
using bench_shelf::kHeight;
using bench_shelf::kWidth;

void BM_CopyFullHd(benchmark::State& state) {
    gfx::Surface source(kWidth, kHeight), target(kWidth, kHeight);
    source.clear(0x336699);
    gfx::Canvas canvas(target);
    for (auto _ : state) {
        canvas.copy_surface(source, 0, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyFullHd);

void run_frames(benchmark::State& state, BenchShelf& bench) {
    render::render_shelf(bench.shelf, bench.pictures, bench.state);  // the first frame fills the caches
    for (auto _ : state) {
        render::render_shelf(bench.shelf, bench.pictures, bench.state);
        benchmark::ClobberMemory();
    }
    state.counters["items_drawn"] = bench.drawn();
}

void BM_Frame300Of10000(benchmark::State& state) {
    BenchShelf bench(10'000, 6, 50);
    run_frames(state, bench);
}
BENCHMARK(BM_Frame300Of10000)->Unit(benchmark::kMicrosecond);

void BM_Frame100Of100(benchmark::State& state) {
    BenchShelf bench(100, 2, 50);
    run_frames(state, bench);
}
BENCHMARK(BM_Frame100Of100)->Unit(benchmark::kMicrosecond);

void BM_Frame100Of10000(benchmark::State& state) {
    BenchShelf bench(10'000, 2, 50);
    run_frames(state, bench);
}
BENCHMARK(BM_Frame100Of10000)->Unit(benchmark::kMicrosecond);

// Every frame moves the view one tier, up through the filled tiers and back
// down, so each one brings in a tier whose items the frame before did not show.
void BM_FrameScrollOneTier(benchmark::State& state) {
    constexpr int filled = 60, shown = 6;
    BenchShelf bench(filled * 50, filled, 50);
    const double pitch = bench.shelf.appearance().m_dan_height;
    const double bottom = bench.shelf.world_size()[1];
    int tier = 0, step = 1;
    render::render_shelf(bench.shelf, bench.pictures, bench.state);
    for (auto _ : state) {
        if (tier + step < 0 || tier + step > filled - shown) step = -step;
        tier += step;
        writable(bench.shelf).world_size()[1] = bottom + tier * pitch;
        render::render_shelf(bench.shelf, bench.pictures, bench.state);
        benchmark::ClobberMemory();
    }
    state.counters["items_drawn"] = bench.drawn();
}
BENCHMARK(BM_FrameScrollOneTier)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_ratio::run_with_ratios(argc, argv,
                                        {{"BM_Frame300Of10000", "BM_CopyFullHd", "at most 8"},
                                         {"BM_Frame100Of100", "BM_CopyFullHd", ""},
                                         {"BM_Frame100Of10000", "BM_CopyFullHd", ""},
                                         {"BM_Frame100Of10000", "BM_Frame100Of100", "0.80 .. 1.20"},
                                         {"BM_FrameScrollOneTier", "BM_Frame300Of10000", "at most 1.5"}});
}
