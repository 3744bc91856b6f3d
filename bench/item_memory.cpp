// What one item of a loaded shelf costs in memory: the record itself
// (sizeof) plus what it owns on the heap (texts longer than the string's
// own buffer, the parts kept apart). Measured on folders of 100,000
// subfolders, on the first visit (no state file) and with the state file
// the program wrote itself for them, as the heap the records give back
// when they are destroyed (glibc's mallinfo2), for names of 13 bytes (kept
// in the string itself) and of 24 (on the heap). Goal: at most 400 bytes
// per item with the saved arrangement.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "shelf/shelf.h"
#include "tests/support/shelf_access.h"

namespace {

namespace stdfs = std::filesystem;

constexpr int kFolders = 100'000;

class Fixture {
public:
    static Fixture& get() {
        static Fixture fixture;
        return fixture;
    }
    ~Fixture() {
        std::error_code ec;
        stdfs::remove_all(m_root, ec);
    }
    // 100,000 folders the program has never saved.
    const std::string& fresh() { return m_fresh; }
    // The same folders with the state file the program wrote on their
    // first visit.
    const std::string& saved() { return m_saved; }
    // The same with longer names.
    const std::string& saved_long() { return m_saved_long; }

private:
    Fixture() {
        std::string pattern = (stdfs::temp_directory_path() / "quirelta-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_root = pattern;
        m_fresh = m_root + "/fresh/";
        m_saved = m_root + "/saved/";
        m_saved_long = m_root + "/saved_long/";
        make(m_fresh, "folder_%06d");
        make(m_saved, "folder_%06d");
        make(m_saved_long, "2024_project_docs_%06d");
        save(m_saved);
        save(m_saved_long);
    }

    static void make(const std::string& folder, const char* pattern) {
        stdfs::create_directories(folder);
        char name[64];
        for (int i = 0; i < kFolders; ++i) {
            std::snprintf(name, sizeof name, pattern, i);
            stdfs::create_directory(folder + name);
        }
    }

    static void save(const std::string& folder) {
        std::ofstream(folder + "quirelta4817.txt");  // no question before the first save
        shelf::CHoldTana shelf;
        shelf.read_folder(folder);
        writable(shelf).dirty() = true;
        if (shelf.write_folder() != shelf::SaveOutcome::written) std::abort();
    }

    std::string m_root;
    std::string m_fresh;
    std::string m_saved;
    std::string m_saved_long;
};

std::size_t heap_in_use() { return mallinfo2().uordblks; }

// Loads `folder` and reports the bytes of one item: the record and the heap
// its destruction gives back (the vector's own buffer is not counted there:
// clear() keeps it).
void item_bytes(benchmark::State& state, const std::string& folder) {
    double owned = 0;
    int items = 0;
    for (auto _ : state) {
        shelf::CHoldTana shelf;
        shelf.read_folder(folder);
        items = shelf.item_count();
        const std::size_t loaded = heap_in_use();
        writable(shelf).items().clear();
        owned = static_cast<double>(loaded - heap_in_use()) / items;
    }
    constexpr double record = sizeof(shelf::CHoldBind);
    state.counters["items"] = items;
    state.counters["record_bytes"] = record;
    state.counters["heap_bytes"] = owned;
    state.counters["bytes_per_item"] = record + owned;
}

void BM_ItemBytesFirstVisit(benchmark::State& state) { item_bytes(state, Fixture::get().fresh()); }
void BM_ItemBytesSaved(benchmark::State& state) { item_bytes(state, Fixture::get().saved()); }
void BM_ItemBytesSavedLongNames(benchmark::State& state) { item_bytes(state, Fixture::get().saved_long()); }

BENCHMARK(BM_ItemBytesFirstVisit)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ItemBytesSaved)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ItemBytesSavedLongNames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
