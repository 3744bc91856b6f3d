// Drawing costs of one shelf frame, as ratios to copying a full-HD surface
// (the copy every frame ends with). Run: bench_gfx_frame
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/ratio_report.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/text_layout.h"
#include "platform/text/codec.h"

namespace {

using namespace platform::gfx;

constexpr int item_count = 300;

std::vector<std::string> item_titles() {
    std::vector<std::string> titles;
    for (int i = 0; i < item_count; ++i)
        titles.push_back(platform::text::to_cp932("見積書フォルダ") + std::to_string(i));
    return titles;
}

Font spine_font(double height) {
    Font f;
    f.face = "@" + platform::text::to_cp932("ＭＳ Ｐゴシック");
    f.height = height;
    f.weight = 700;
    return f;
}

Font label_font(double height) {
    Font f;
    f.face = platform::text::to_cp932("ＭＳ Ｐゴシック");
    f.height = height;
    return f;
}

void BM_CopySurfaceFullHd(benchmark::State& state) {
    Surface source(1920, 1080), target(1920, 1080);
    source.clear(0x336699);
    Canvas canvas(target);
    for (auto _ : state) {
        canvas.copy_surface(source, 0, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopySurfaceFullHd);

void BM_CopySurfaceFullHdClipped(benchmark::State& state) {
    Surface source(1920, 1080), target(1920, 1080);
    source.clear(0x336699);
    Canvas canvas(target);
    canvas.push_clip({0, 0, 1920, 1080});
    for (auto _ : state) {
        canvas.copy_surface(source, 0, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopySurfaceFullHdClipped);

// A steady frame: every item's spine title and lower label, cache warm.
void BM_TextFrameSteady(benchmark::State& state) {
    const auto titles = item_titles();
    Surface target(1920, 1080);
    Canvas canvas(target);
    for (auto _ : state) {
        for (int i = 0; i < item_count; ++i) {
            const double x = 20 + (i % 60) * 31, y = 10 + (i / 60) * 210;
            canvas.draw_text(titles[i], spine_font(14), x, y, 0);
            canvas.draw_text("abc", label_font(10), x - 14, y + 180, 0);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TextFrameSteady);

// A zoom animation frame: heights grow 1 % per frame from 1x to 2x and
// start again, so texts keep moving to new heights.
void BM_TextFrameZooming(benchmark::State& state) {
    const auto titles = item_titles();
    Surface target(1920, 1080);
    Canvas canvas(target);
    double zoom = 1.0;
    for (auto _ : state) {
        zoom = zoom >= 2.0 ? 1.0 : zoom * 1.01;
        for (int i = 0; i < item_count; ++i) {
            const double x = 20 + (i % 60) * 31, y = 10 + (i / 60) * 210;
            canvas.draw_text(titles[i], spine_font(14 * zoom), x, y, 0);
            canvas.draw_text("abc", label_font(10 * zoom), x - 14, y + 180, 0);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TextFrameZooming);

}  // namespace

int main(int argc, char** argv) { return bench_ratio::run_with_ratios(argc, argv, {}); }
