// Shelves whose items carry large photos: 300 bookends on view, each with
// its own 4000 x 3000 JPEG file. In one run:
//   the first complete frame (every picture loaded, then drawn) against
//     decoding those files at full size and scaling them to the same size
//     (goal: at most 0.3 times);
//   the steady frame of that shelf against the plain frame of the same
//     shelf without pictures (goal: at most 1.2 times).
// The files are written once into a temporary folder. Run: bench_item_pictures
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "bench/ratio_report.h"
#include "bench/bench_shelf.h"
#include "platform/fs/fs.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/image_encoder.h"
#include "platform/gfx/surface.h"
#include "render/shelf_drawing.h"
#include "render/shelf_pictures.h"
#include "shelf/shelf.h"

namespace {

namespace gfx = platform::gfx;
using bench_shelf::BenchShelf;

constexpr int kPictures = 300;

// A photo-like picture: smooth gradients with fine stripes, so that the
// JPEG holds real detail to decode.
std::string photo_jpeg() {
    gfx::Surface photo(4000, 3000);
    for (int y = 0; y < 3000; ++y)
        for (int x = 0; x < 4000; ++x)
            photo.set_pixel(x, y, gfx::make_color(x * 255 / 4000, y * 255 / 3000, ((x ^ y) & 31) * 8));
    std::string bytes;
    gfx::encode_image(photo, gfx::ImageFormat::jpeg, 80, bytes);
    return bytes;
}

const std::string& picture_folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quirelta-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        const std::string bytes = photo_jpeg();
        for (int i = 0; i < kPictures; ++i)
            platform::fs::write_file_atomic(pattern + "/photo" + std::to_string(i) + ".jpg", bytes);
        return pattern + "/";
    }();
    return folder;
}

std::string picture(int i) { return picture_folder() + "photo" + std::to_string(i) + ".jpg"; }

// The 300 items on view become bookends with a photo each (not yet loaded).
void give_pictures(BenchShelf& bench) {
    for (int i = 0; i < kPictures; ++i) {
        shelf::CHoldBind& item = bench.shelf.m_items[static_cast<std::size_t>(i)];
        item.type = shelf::kTypeChildBookend;
        item.is_book = 0;
        item.spine_surface.reset();
        item.image = picture(i);
    }
}

void BM_DecodeFullAndScale(benchmark::State& state) {
    picture_folder();
    for (auto _ : state) {
        for (int i = 0; i < kPictures; ++i) {
            std::optional<gfx::Image> full = gfx::Image::decode_file(picture(i));
            if (!full) state.SkipWithError("decode failed");
            benchmark::DoNotOptimize(full->scaled(300, 225));
        }
    }
}
BENCHMARK(BM_DecodeFullAndScale)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstFrameWithPictures(benchmark::State& state) {
    picture_folder();
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchShelf>(kPictures, 6, 50);
        give_pictures(*bench);
        state.ResumeTiming();
        for (int i = 0; i < kPictures; ++i) bench->shelf.m_items[static_cast<std::size_t>(i)].load_image();
        render::render_shelf(bench->shelf, bench->pictures, bench->state);
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrameWithPictures)->Unit(benchmark::kMillisecond)->Iterations(1);

void steady_frames(benchmark::State& state, BenchShelf& bench) {
    render::render_shelf(bench.shelf, bench.pictures, bench.state);
    for (auto _ : state) {
        render::render_shelf(bench.shelf, bench.pictures, bench.state);
        benchmark::ClobberMemory();
    }
}

void BM_SteadyFramePlain(benchmark::State& state) {
    BenchShelf bench(kPictures, 6, 50);
    steady_frames(state, bench);
}
BENCHMARK(BM_SteadyFramePlain)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrameWithPictures(benchmark::State& state) {
    BenchShelf bench(kPictures, 6, 50);
    give_pictures(bench);
    for (int i = 0; i < kPictures; ++i) bench.shelf.m_items[static_cast<std::size_t>(i)].load_image();
    steady_frames(state, bench);
}
BENCHMARK(BM_SteadyFrameWithPictures)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const int result = bench_ratio::run_with_ratios(
        argc, argv,
        {{"BM_FirstFrameWithPictures/iterations:1", "BM_DecodeFullAndScale/iterations:1", "at most 0.3"},
         {"BM_SteadyFrameWithPictures", "BM_SteadyFramePlain", "at most 1.2"}});
    std::filesystem::remove_all(picture_folder());
    return result;
}
