// One step of dragging a selection, against the plain frame, in the same
// run, on the 10,000-item shelf of the frame benchmark (about 300 items on a
// 1920x1080 view):
//   the plain frame of the steady view;
//   a drag step: 50 selected items on the view follow the pointer, lifted
//     and moved by a few units more at every step, and the frame is drawn
//     (goal: at most 1.2x the plain frame).
// Run: bench_drag_frame
#include <benchmark/benchmark.h>

#include <cstdio>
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

using bench_shelf::BenchShelf;

constexpr int kSelected = 50;
constexpr double kLift = 10;

void BM_PlainFrame(benchmark::State& state) {
    BenchShelf bench(10'000, 6, 50);
    render::render_shelf(bench.shelf, bench.pictures, bench.state);  // the first frame fills the caches
    for (auto _ : state) {
        render::render_shelf(bench.shelf, bench.pictures, bench.state);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMicrosecond);

// What a movement of the pointer does to a picked-up selection: every
// selected item takes the pointer's offset and the tier under it, lifted.
void follow_pointer(shelf::CHoldTana& tana, double dx, int tier) {
    const double pitch = tana.appearance().m_dan_height;
    for (shelf::CHoldBind& item : writable(tana).items()) {
        if (!item.selected()) continue;
        item.drawing().glide_x = dx;
        item.drawing().glide_y = (tier - item.dan()) * pitch + kLift;
    }
}

void BM_DragStep(benchmark::State& state) {
    BenchShelf bench(10'000, 6, 50);
    // Every sixth item of the view's 300: spread over all six tiers.
    int picked = 0;
    for (std::size_t i = 0; i < 300 && picked < kSelected; i += 6, ++picked)
        writable(bench.shelf).items()[i].set_selected(1);
    render::render_shelf(bench.shelf, bench.pictures, bench.state);
    double dx = 0;
    for (auto _ : state) {
        dx = dx > 300 ? 0 : dx + 3;
        follow_pointer(bench.shelf, dx, 1);
        render::render_shelf(bench.shelf, bench.pictures, bench.state);
        benchmark::ClobberMemory();
    }
    int lifted = 0;
    for (const shelf::CHoldBind& item : bench.shelf.items()) lifted += item.selected() && item.drawing().drawn;
    state.counters["lifted_drawn"] = lifted;
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_ratio::run_with_ratios(argc, argv, {{"BM_DragStep", "BM_PlainFrame", "at most 1.20"}});
}
