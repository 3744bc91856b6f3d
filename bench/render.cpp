// One frame of the shelf view, against copying one full-HD surface onto
// another (the copy that ends every frame), in the same run:
//   a 1920x1080 view showing about 300 items (binders with titles, lower
//     texts and marks, books with spine pictures, bookends) of a shelf of
//     10,000 items (goal: at most 8x the copy);
//   the same 100 items on screen, once on a shelf of 100 items and once
//     among 10,000 (goal: within 20 % of each other).
// Frames repeat, as a steady window redraws; the pictures are the built-in
// ones of the sky-blue look. Run: bench_render
#include <benchmark/benchmark.h>

#include <cstdio>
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

namespace {

namespace gfx = platform::gfx;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTiers = 100;

std::unique_ptr<gfx::Surface> spine_picture(int scale) {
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
        shelf.m_appearance.load(shelf::kSkinSkyBlue, 0, "/nonexistent/setting.txt");
        pictures.load("/nonexistent/", shelf::kSkinSkyBlue, kWidth, kHeight);
        const std::vector<std::string> titles = {
            platform::text::to_cp932("見積書"), platform::text::to_cp932("請求書__控え"),
            platform::text::to_cp932("契約書 2024"), platform::text::to_cp932("議事録"),
            platform::text::to_cp932("設計図面")};
        const std::string person = platform::text::to_cp932("山田");
        const double pitch = shelf.m_appearance.m_dan_height;
        const int hidden_per_tier = 500;
        for (int i = 0; i < total; ++i) {
            shelf::CHoldBind item(&shelf);
            const int on_view_count = filled_tiers * per_tier;
            const bool on_view = i < on_view_count;
            const int slot = on_view ? i % per_tier : (i - on_view_count) % hidden_per_tier;
            item.dan = on_view ? i / per_tier : shown_tiers + 2 + (i - on_view_count) / hidden_per_tier;
            item.pos_x = slot * 75.0;
            item.title = titles[static_cast<std::size_t>(i) % titles.size()] + std::to_string(i);
            item.mamager = person;
            item.surface_paper_count = 3;
            item.surface_dir_count = i % 2;
            item.stage_color.value = static_cast<int>(gfx::make_color(80, 100, 160));
            item.result_color.value = static_cast<int>(gfx::make_color(200, 225, 255));
            item.kind_color.value = static_cast<int>(gfx::make_color(255, 128, 0));
            switch (slot % 10) {
            case 4:  // a book with its spine picture
                item.is_book = 1;
                // Books out of sight get small pictures, to keep the set-up light.
                item.spine_surface = spine_picture(on_view ? 1 : 10);
                item.width = 60;
                item.height = 280;
                break;
            case 9:  // a bookend
                item.type = shelf::kTypeChildBookend;
                item.width = 50;
                item.height = 200;
                break;
            default:
                break;
            }
            shelf.m_items.push_back(std::move(item));
        }
        shelf.m_dan_max = kTiers;
        shelf.m_tana_length = pitch * (hidden_per_tier * 75.0 / pitch + 1);
        shelf.m_disp_dan = shown_tiers;
        shelf.m_world_size[0] = -20;
        shelf.m_world_size[1] = -25;
        shelf.m_world_size[3] = shown_tiers * pitch + shelf.m_appearance.m_dan_thick;
        shelf.m_view_pixel_width = kWidth;
        shelf.m_view_pixel_height = kHeight;
        state.history_count = 1;
    }

    int drawn() const {
        int n = 0;
        for (const auto& item : shelf.m_items) n += item.drawing.drawn;
        return n;
    }
};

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

// Ratios to the copy, and of the two 100-item frames, after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) m_times.emplace_back(r.benchmark_name(), r.GetAdjustedRealTime() *
                                                       unit_seconds(r.time_unit));
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (m_times.empty() || m_times.front().second <= 0) return;
        const double base = m_times.front().second;
        for (const auto& [name, t] : m_times)
            std::printf("%-28s %8.2f x %s\n", name.c_str(), t / base, m_times.front().first.c_str());
        const double small = time_of("BM_Frame100Of100"), large = time_of("BM_Frame100Of10000");
        if (small > 0 && large > 0)
            std::printf("%-28s %8.2f x BM_Frame100Of100 (goal: 0.80 .. 1.20)\n", "BM_Frame100Of10000",
                        large / small);
    }

private:
    static double unit_seconds(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-9;
        case benchmark::kMicrosecond: return 1e-6;
        case benchmark::kMillisecond: return 1e-3;
        default: return 1;
        }
    }
    double time_of(const std::string& name) const {
        for (const auto& [n, t] : m_times)
            if (n == name) return t;
        return 0;
    }
    std::vector<std::pair<std::string, double>> m_times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
