// Shelves whose items carry large photos: 300 bookends on view, each with
// its own 4000 x 3000 JPEG file. In one run:
//   the first complete frame (every picture loaded, then drawn) against
//     decoding those files at full size and scaling them to the same size
//     (goal: at most 0.3 times);
//   the steady frame of that shelf against the plain frame of the same
//     shelf without pictures (goal: at most 1.2 times);
//   the window thread's share of loading those pictures when they are
//     decoded on the picture thread (only each header is read there)
//     against decoding them on that thread as a shelf without a window
//     does;
//   opening a folder of 10 books whose spine pictures are PNG files of
//     16000 x 16000 against one whose spines are 90 x 900 (goal: at most 2
//     times, and a peak memory within 100 MB of it: "peak_MB", measured in
//     a child process per folder);
//   the window thread's share of opening a folder of 10 books whose spines
//     are 6000 x 6000 JPEG photos (decoded on the picture thread, only
//     each header read there) against opening it as a shelf without a
//     window does (decoding each spine at once), and the time the window's
//     thread then spends putting the spines in (the reduced copies written,
//     one per turn of its queue: "longest_turn_ms").
// The files are written once into a temporary folder. Run: bench_item_pictures
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "bench/bench_shelf.h"
#include "bench/ratio_report.h"
#include "platform/fs/fs.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/image_encoder.h"
#include "platform/gfx/picture_decodes.h"
#include "platform/gfx/surface.h"
#include "render/shelf_drawing.h"
#include "render/shelf_pictures.h"
#include "shelf/shelf.h"
#include "tests/shelf/scripted_window.h"
#include "tests/support/hostile_files.h"
#include "tests/support/picture_bombs.h"
#include "tests/support/shelf_access.h"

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
        shelf::CHoldBind& item = writable(bench.shelf).item(i);
        item.set_type(shelf::kTypeChildBookend);
        item.set_is_book(0);
        item.set_spine_surface(nullptr);
        item.set_image(picture(i));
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
        for (int i = 0; i < kPictures; ++i) writable(bench->shelf).item(i).load_image();
        render::render_shelf(bench->shelf, bench->pictures, bench->state);
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrameWithPictures)->Unit(benchmark::kMillisecond)->Iterations(1);

// A window that takes the notices of decoded pictures (the program's
// window posts them to its queue).
class NoticedWindow : public shelf_testing::ScriptedWindow {
public:
    std::function<void()> picture_ready_notice() override {
        return [] {};
    }
};

// The time load_image takes on the calling thread for the 300 pictures.
void load_pictures(benchmark::State& state, shelf::ShelfWindow* window) {
    picture_folder();
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchShelf>(kPictures, 6, 50);
        bench->shelf.set_wind(window);
        give_pictures(*bench);
        state.ResumeTiming();
        for (int i = 0; i < kPictures; ++i) writable(bench->shelf).item(i).load_image();
        state.PauseTiming();
        gfx::wait_for_decodes();
        bench->shelf.install_pictures();
        bench.reset();
        state.ResumeTiming();
    }
}

void BM_LoadPicturesDecodedHere(benchmark::State& state) { load_pictures(state, nullptr); }
BENCHMARK(BM_LoadPicturesDecodedHere)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LoadPicturesDecodedLater(benchmark::State& state) {
    NoticedWindow window;
    load_pictures(state, &window);
}
BENCHMARK(BM_LoadPicturesDecodedLater)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    for (int i = 0; i < kPictures; ++i) writable(bench.shelf).item(i).load_image();
    steady_frames(state, bench);
}
BENCHMARK(BM_SteadyFrameWithPictures)->Unit(benchmark::kMicrosecond);

constexpr int kBooks = 10;

// Three folders of kBooks book-type folders each: spines of 90 x 900,
// spines that declare 16000 x 16000, and 6000 x 6000 JPEG photos.
struct BookFolders {
    std::string ordinary, huge, photos;
    BookFolders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quirelta-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        ordinary = pattern + "/ordinary/";
        huge = pattern + "/huge/";
        photos = pattern + "/photos/";
        gfx::encode_image(gfx::Surface(90, 900), gfx::ImageFormat::png, 80, plain);
        bomb = testing_support::png_declaring(16000, 16000);
        gfx::Surface photo(6000, 6000);
        for (int y = 0; y < 6000; ++y)
            for (int x = 0; x < 6000; ++x) photo.set_pixel(x, y, gfx::make_color(x / 24, y / 24, ((x ^ y) & 31) * 8));
        gfx::encode_image(photo, gfx::ImageFormat::jpeg, 80, large);
        reset_books();
    }
    // Opening a folder changes its books: a spine that cannot be shown makes
    // its folder a binder again, a large one is kept aside and replaced by
    // a reduced one. Each opening meets the books as they were first.
    void reset_books() const {
        for (const std::string& folder : {ordinary, huge, photos}) {
            for (int i = 0; i < kBooks; ++i) {
                const std::string book = folder + "book" + std::to_string(i) + "/";
                std::filesystem::create_directories(book);
                for (const char* name : {"spine_org.png", "spine_org.jpg", "spine.png", "spine.jpg"})
                    std::filesystem::remove(book + name);
                if (folder == photos)
                    platform::fs::write_file_atomic(book + "spine.jpg", large);
                else
                    platform::fs::write_file_atomic(book + "spine.png", folder == huge ? bomb : plain);
                platform::fs::write_file_atomic(book + "spine.spi", "\r\n");
            }
        }
    }
    std::string plain, bomb, large;
};

const BookFolders& book_folders() {
    static const BookFolders folders;
    return folders;
}

void open_books(benchmark::State& state, const std::string& folder) {
    const BookFolders& folders = book_folders();
    for (auto _ : state) {
        state.PauseTiming();
        folders.reset_books();
        shelf::CHoldTana shelf;
        state.ResumeTiming();
        shelf.read_folder(folder);
        benchmark::DoNotOptimize(shelf.item_count());
    }
    folders.reset_books();
    const std::uint64_t peak = testing_support::peak_memory_of_child([&] {
        shelf::CHoldTana shelf;
        shelf.read_folder(folder);
    });
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
}

void BM_OpenOrdinaryBooks(benchmark::State& state) { open_books(state, book_folders().ordinary); }
BENCHMARK(BM_OpenOrdinaryBooks)->Unit(benchmark::kMillisecond);

void BM_OpenBooksOfHugeSpines(benchmark::State& state) { open_books(state, book_folders().huge); }
BENCHMARK(BM_OpenBooksOfHugeSpines)->Unit(benchmark::kMillisecond);

// The photo spines opened by a shelf: the time on the calling (window's)
// thread, and with `installing` the time that thread then takes to put the
// decoded spines in.
void open_photo_books(benchmark::State& state, shelf::ShelfWindow* window, bool installing) {
    const BookFolders& folders = book_folders();
    int books = 0;
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folders.reset_books();
        shelf::CHoldTana shelf(window);
        if (!installing) state.ResumeTiming();
        shelf.read_folder(folders.photos);
        if (!installing) state.PauseTiming();
        gfx::wait_for_decodes();
        if (installing) state.ResumeTiming();
        // One reduced spine is written per turn of the window's queue.
        for (;;) {
            const auto start = std::chrono::steady_clock::now();
            const bool more = shelf.install_pictures();
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (!more) break;
        }
        if (installing) state.PauseTiming();
        books = 0;
        for (const shelf::CHoldBind& item : shelf.items()) books += item.spine_surface() ? 1 : 0;
        state.ResumeTiming();
    }
    state.counters["books"] = books;
    if (installing) state.counters["longest_turn_ms"] = longest;
}

void BM_OpenPhotoBooksDecodedHere(benchmark::State& state) { open_photo_books(state, nullptr, false); }
BENCHMARK(BM_OpenPhotoBooksDecodedHere)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenPhotoBooksDecodedLater(benchmark::State& state) {
    NoticedWindow window;
    open_photo_books(state, &window, false);
}
BENCHMARK(BM_OpenPhotoBooksDecodedLater)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PutInPhotoSpines(benchmark::State& state) {
    NoticedWindow window;
    open_photo_books(state, &window, true);
}
BENCHMARK(BM_PutInPhotoSpines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    const int result = bench_ratio::run_with_ratios(
        argc, argv,
        {{"BM_FirstFrameWithPictures/iterations:1", "BM_DecodeFullAndScale/iterations:1", "at most 0.3"},
         {"BM_SteadyFrameWithPictures", "BM_SteadyFramePlain", "at most 1.2"},
         {"BM_LoadPicturesDecodedLater/iterations:1", "BM_LoadPicturesDecodedHere/iterations:1", "at most 0.1"},
         {"BM_OpenBooksOfHugeSpines", "BM_OpenOrdinaryBooks", "at most 2"},
         {"BM_OpenPhotoBooksDecodedLater/iterations:3", "BM_OpenPhotoBooksDecodedHere/iterations:3", "at most 0.1"}});
    std::filesystem::remove_all(picture_folder());
    std::filesystem::remove_all(std::filesystem::path(book_folders().ordinary).parent_path().parent_path());
    return result;
}
