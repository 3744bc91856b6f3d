// Cost of showing a frame through the window system (paint, compose the
// children, convert for the backend), as ratios to one plain copy of a
// surface of the frame's size. Run: bench_win_present
#include <benchmark/benchmark.h>

#include "platform/gfx/canvas.h"
#include "platform/gfx/surface.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/window_drawing.h"
#include "platform/win/window_system.h"

namespace {

using namespace platform::win;
namespace gfx = platform::gfx;

constexpr int frame_width = 1280;
constexpr int frame_height = 800;

// A headless backend that takes the pixels, as a display backend does.
class PixelBackend : public headless::HeadlessBackend {
public:
    bool wants_pixels() const override { return true; }
};

struct Scene {
    Window frame{};
    Window shelf{};
    Window button{};
    Scene() {
        install_backend(std::make_unique<PixelBackend>());
        register_class("plain", default_procedure, ClassOptions{0xE0E0E0});
        frame = create_window("plain", "", Style::visible, {0, 0, frame_width, frame_height});
        shelf = create_window("plain", "", Style::child | Style::visible, {0, 32, frame_width, frame_height}, frame);
        button = create_window("plain", "", Style::child | Style::visible, {10, 10, 42, 42}, shelf);
        update_window(frame);
    }
    ~Scene() { shutdown(); }
};

void BM_baseline_surface_copy(benchmark::State& state) {
    gfx::Surface source(frame_width, frame_height), target(frame_width, frame_height);
    for (auto _ : state) {
        target.copy_from(source, 0, 0);
        benchmark::DoNotOptimize(target.alpha(0, 0));
    }
}
BENCHMARK(BM_baseline_surface_copy);

void BM_present_whole_frame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        invalidate(scene.shelf);
        update_window(scene.shelf);
    }
}
BENCHMARK(BM_present_whole_frame);

void BM_present_one_button(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        invalidate(scene.button);
        update_window(scene.button);
    }
}
BENCHMARK(BM_present_one_button);

void BM_baseline_copy_full_hd(benchmark::State& state) {
    gfx::Surface source(1920, 1080), target(1920, 1080);
    for (auto _ : state) {
        target.copy_from(source, 0, 0);
        benchmark::DoNotOptimize(target.alpha(0, 0));
    }
}
BENCHMARK(BM_baseline_copy_full_hd);

// The shelf's path at full HD: a frame drawn into its own surface is copied
// onto the window through a drawing, which presents it as it ends.
void BM_drawn_frame_full_hd(benchmark::State& state) {
    install_backend(std::make_unique<PixelBackend>());
    register_class("plain", default_procedure, ClassOptions{0xE0E0E0});
    const Window frame = create_window("plain", "", Style::visible, {0, 0, 1920, 1080});
    const Window shelf = create_window("plain", "", Style::child | Style::visible, {0, 0, 1920, 1080}, frame);
    update_window(frame);
    const gfx::Surface drawn(1920, 1080);
    for (auto _ : state) {
        WindowDrawing drawing(shelf);
        drawing.canvas().draw_surface(drawn, gfx::Rect{0, 0, 1920, 1080}, gfx::RectF(0, 0, 1920, 1080));
    }
    shutdown();
}
BENCHMARK(BM_drawn_frame_full_hd);

}  // namespace

BENCHMARK_MAIN();
