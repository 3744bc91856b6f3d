// The search of the input row over a shelf of 10,000 items with titles,
// memos and persons (goal: at most 5 ms per search), narrowing from
// nothing selected and adding with a leading "|". Run: bench_search
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_shelf.h"
#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "tests/support/shelf_access.h"
#include "ui/search.h"

namespace {

using bench_shelf::BenchShelf;

void clear_selection(shelf::CHoldTana& tana) {
    for (shelf::CHoldBind& item : writable(tana).items()) item.set_selected(0);
}

void BM_NarrowingSearch(benchmark::State& state) {
    BenchShelf bench(10'000, 6, 50);
    const std::string text = platform::text::to_cp932("契約書 2024");
    for (auto _ : state) {
        clear_selection(bench.shelf);
        benchmark::DoNotOptimize(ui::search_items(bench.shelf, text, shelf::kSelectTitle));
    }
}
BENCHMARK(BM_NarrowingSearch)->Unit(benchmark::kMillisecond);

void BM_AddingSearchFoldingLetters(benchmark::State& state) {
    BenchShelf bench(10'000, 6, 50);
    for (auto _ : state) {
        clear_selection(bench.shelf);
        benchmark::DoNotOptimize(ui::search_items(bench.shelf, "|X99", shelf::kSelectTitle));
    }
}
BENCHMARK(BM_AddingSearchFoldingLetters)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
