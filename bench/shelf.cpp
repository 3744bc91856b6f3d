// The shelf model on a large folder, each against a baseline in the same run:
//   read_folder of 10,000 subfolders with a state section each and a parent
//     bookend with 1,000 child records, against listing the folder and
//     stat'ing every entry on one thread (goal: at most 4x; the listing of
//     the loader itself, spread over threads, is shown beside it);
//   write_folder after moving one item, against the store's read of the
//     state file (goal: at most 1.5x), in a row of saves and as the first
//     save after a load; and against a plain write + fsync + rename of the
//     same bytes (goal: at most 2x), also for the state file the program
//     writes itself for 10,000 folders (about 0.5 MB);
//   arrange of the 11,000 items, against read_folder (goal: under 1/100);
//   the deep survey of 100,000 files in 5,000 folders, against the same walk
//     with readdir and lstat (goal: at most 1.5x).
// The fixtures are built once per run in a temporary folder. The ratios are
// printed after the table, of the medians when the benchmarks are repeated
// (--benchmark_repetitions=N). whole_process.sh times the same folder as
// whole processes.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <malloc.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "platform/fs/folder_scan.h"
#include "platform/fs/fs.h"
#include "shelf/shelf.h"
#include "store/key_file.h"
#include "tests/support/shelf_access.h"

namespace {

namespace stdfs = std::filesystem;

constexpr int kFolders = 10'000;
constexpr int kChildren = 1'000;
constexpr int kTreeTop = 50;
constexpr int kTreeSub = 99;  // 50 + 50 x 99 = 5,000 folders
constexpr int kFilesPerFolder = 20;

std::string printf_text(const char* format, auto... values) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The large folder of the shelf benchmarks, written at `big` (ending in
// '/'): `folders` subfolders with a state section each and a parent bookend
// with kChildren child records, both key files in the form the program
// writes them (a blank line before each section).
void write_big_folder(const std::string& big, int folders = kFolders) {
    stdfs::create_directories(big + "quirelta4817");
    std::string state =
        "\r\n[m_world_size]\r\nx=-30\r\ny=-30\r\nwidth=700\r\nheight=700\r\nm_disp_dan=2\r\n"
        "m_dan_max=20\r\n\r\n[dan_name]\r\n0=first\r\n1=second\r\n";
    for (int i = 0; i < folders; ++i) {
        const std::string name = printf_text("folder_%05d", i);
        stdfs::create_directory(big + name);
        state += "\r\n[attribute_" + name + "_]\r\n";
        state += printf_text("title=Folder %d\r\ndate_from=2024/01/01\r\ndate_to=2024/02/01\r\n", i);
        state +=
            "comment=memo\r\nmamager=Sato\r\nbunrui_code=0100\r\nstage_color=80.100.160\r\n"
            "result_color=200.225.255\r\n";
        state += printf_text("dan=%d\r\npos_x=%d\r\ntype=0\r\nwidth=70\r\nheight=300\r\n", i % 20, (i / 20) * 75);
        state +=
            "image=\r\nmark_sw=0\r\nkasou_folder=0\r\ntext_color=-1\r\nbox_color=-1\r\n"
            "surface_paper_size=-1\r\nsurface_paper_count=-1\r\nsurface_dir_count=-1\r\n"
            "deep_paper_size=-1\r\ndeep_paper_count=-1\r\ndeep_dir_count=-1\r\nkind_color=9\r\n";
    }
    write_text(big + "quirelta4817.txt", state);

    std::string own =
        "\r\n[attribute]\r\ntitle=big\r\ndan=0\r\npos_x=0\r\ntype=1\r\nwidth=50\r\nheight=200\r\n"
        "bookend_sub_version=2\r\n";
    own += printf_text("bookend_sub_max=%d\r\n", kChildren);
    for (int i = 0; i < kChildren; ++i) {
        own += printf_text(
            "bookend_sub_%03d=%d,%4.0f, 50,200,\"\",\"Bookend %d\",,,,-1,\"0100\",\"\","
            "\"%08d-0000-4000-8000-000000000000\",0,\"\",\"\",0,\"\",\"\",\"\"\r\n",
            i, 20 + i % 20, static_cast<double>((i / 20) * 60), i, i);
    }
    write_text(big + "quirelta4817/quirelta4817.txt", own);
    // A key file written within the last second is watched until its size
    // settles; the folder stands for one saved long ago.
    const auto long_ago = stdfs::file_time_type::clock::now() - std::chrono::hours(1);
    stdfs::last_write_time(big + "quirelta4817.txt", long_ago);
    stdfs::last_write_time(big + "quirelta4817/quirelta4817.txt", long_ago);
}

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

    std::string root() const { return m_root + "/"; }
    // Each part is made when first asked for.
    std::string big_folder() {
        if (!m_big_made) make_big_folder();
        m_big_made = true;
        return m_root + "/big/";
    }
    std::string tree_parent() {
        if (!m_tree_made) make_tree();
        m_tree_made = true;
        return root();
    }
    std::string state_file() { return big_folder() + "quirelta4817.txt"; }
    // 10,000 folders whose state file the program wrote itself: the places
    // of its first visit's layout.
    std::string own_folder() {
        if (!m_own_made) make_own_folder();
        m_own_made = true;
        return m_root + "/own/";
    }
    // The large folder with `folders` subfolders (kFolders: big_folder).
    std::string sized_folder(int folders) {
        if (folders == kFolders) return big_folder();
        const std::string folder = m_root + "/big_" + std::to_string(folders) + "/";
        if (m_sized_made.insert(folders).second) write_big_folder(folder, folders);
        return folder;
    }

private:
    Fixture() {
        std::string pattern = (stdfs::temp_directory_path() / "quirelta-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_root = pattern;
    }

    void make_big_folder() { write_big_folder(m_root + "/big/"); }

    void make_own_folder() {
        const std::string own = m_root + "/own/";
        stdfs::create_directories(own);
        for (int i = 0; i < kFolders; ++i) stdfs::create_directory(own + printf_text("folder_%05d", i));
        write_text(own + "quirelta4817.txt", "");  // no question before the first save
        shelf::CHoldTana shelf;
        shelf.read_folder(own);
        writable(shelf).dirty() = 1;
        if (shelf.write_folder() != shelf::SaveOutcome::written) std::abort();
    }

    void make_tree() {
        const std::string tree = root() + "tree/";
        stdfs::create_directories(tree);
        auto fill = [](const std::string& folder) {
            for (int f = 0; f < kFilesPerFolder; ++f)
                write_text(folder + printf_text("file_%02d.dat", f), std::string(static_cast<size_t>(f), 'x'));
        };
        for (int t = 0; t < kTreeTop; ++t) {
            const std::string top = tree + printf_text("top_%02d/", t);
            stdfs::create_directory(top);
            fill(top);
            for (int s = 0; s < kTreeSub; ++s) {
                const std::string sub = top + printf_text("sub_%02d/", s);
                stdfs::create_directory(sub);
                fill(sub);
            }
        }
    }

    std::string m_root;
    bool m_big_made = false;
    bool m_tree_made = false;
    bool m_own_made = false;
    std::set<int> m_sized_made;
};

// ---- baselines ------------------------------------------------------------

// Lists a folder and lstat's every entry; the sum of the sizes; folders are
// handed to `on_folder`.
template <typename OnFolder>
std::uint64_t list_and_stat(const std::string& folder, OnFolder on_folder) {
    std::uint64_t total = 0;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0))) continue;
        struct stat st;
        const std::string path = folder + e->d_name;
        if (lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            on_folder(path + "/");
        else
            total += static_cast<std::uint64_t>(st.st_size);
    }
    closedir(dir);
    return total;
}

std::uint64_t walk(const std::string& folder) {
    std::uint64_t total = 0;
    total += list_and_stat(folder, [&](const std::string& sub) { total += walk(sub); });
    return total;
}

void BM_ListAndStatBaseline(benchmark::State& state) {
    const std::string folder = Fixture::get().big_folder();
    for (auto _ : state) benchmark::DoNotOptimize(list_and_stat(folder, [](const std::string&) {}));
}

void BM_ReadStateFileRawBaseline(benchmark::State& state) {
    const std::string path = Fixture::get().state_file();
    for (auto _ : state) {
        std::string text;
        platform::fs::read_file(path, text);
        benchmark::DoNotOptimize(text);
    }
}

// Writes the bytes of the state file in `folder` beside it, syncs them and
// renames them over it: the least a save of that file can cost.
void plain_write_baseline(benchmark::State& state, const std::string& folder) {
    std::string bytes;
    platform::fs::read_file(folder + "quirelta4817.txt", bytes);
    const std::string temp = folder + ".bench-plain-write";
    const std::string target = folder + "bench-plain-write.txt";
    for (auto _ : state) {
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || fsync(fd) != 0 ||
            close(fd) != 0 || rename(temp.c_str(), target.c_str()) != 0)
            state.SkipWithError("the plain write failed");
    }
    unlink(target.c_str());
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_PlainWriteBaseline(benchmark::State& state) { plain_write_baseline(state, Fixture::get().big_folder()); }

void BM_PlainWriteOwnBaseline(benchmark::State& state) { plain_write_baseline(state, Fixture::get().own_folder()); }

void BM_ReadStateFileStoreBaseline(benchmark::State& state) {
    const std::string path = Fixture::get().state_file();
    for (auto _ : state) {
        store::CHoldini ini(path);
        benchmark::DoNotOptimize(ini.section_count());
    }
}

void BM_ScanFolder(benchmark::State& state) {
    const std::string folder = Fixture::get().big_folder();
    for (auto _ : state) {
        platform::fs::FolderScan scan;
        platform::fs::scan_folder(folder, "spine.spi", scan);
        benchmark::DoNotOptimize(scan.entries.size());
    }
}

void BM_WalkBaseline(benchmark::State& state) {
    const std::string tree = Fixture::get().tree_parent() + "tree/";
    for (auto _ : state) benchmark::DoNotOptimize(walk(tree));
}

// ---- the shelf ------------------------------------------------------------

void BM_ReadFolder(benchmark::State& state) {
    const std::string folder = Fixture::get().big_folder();
    shelf::CHoldTana shelf;
    for (auto _ : state) shelf.read_folder(folder);
    state.counters["items"] = static_cast<double>(shelf.item_count());
}

// read_folder of the large folder with state.range(0) subfolders; the time
// per entry should stay flat as the folder grows.
void BM_ReadFolderSized(benchmark::State& state) {
    const auto folders = static_cast<int>(state.range(0));
    const std::string folder = Fixture::get().sized_folder(folders);
    shelf::CHoldTana shelf;
    for (auto _ : state) shelf.read_folder(folder);
    state.counters["items"] = static_cast<double>(shelf.item_count());
    state.counters["per_entry"] = benchmark::Counter(static_cast<double>(folders),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// Allocated memory, the blocks of their own mapping included.
std::size_t heap_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The memory the kept parse of the state file holds at state.range(0)
// folders: after the load, and after a save of one move (heap in use with
// it, less heap in use once it is dropped), beside the file's size.
void BM_KeptParseMemory(benchmark::State& state) {
    const auto folders = static_cast<int>(state.range(0));
    const std::string folder = Fixture::get().sized_folder(folders);
    std::size_t after_load = 0;
    std::size_t after_save = 0;
    const auto move_one = [&](shelf::CHoldTana& shelf, double by) {
        shelf::CHoldBind& item = writable(shelf).item(folders / 2);
        item.set_pos_x(item.pos_x() + by);
        item.set_modified(true);
        if (shelf.write_folder() != shelf::SaveOutcome::written) state.SkipWithError("write_folder wrote nothing");
    };
    for (auto _ : state) {
        shelf::CHoldTana shelf;
        shelf.read_folder(folder);
        std::size_t with = heap_in_use();
        writable(shelf).state_parse().clear();
        after_load = with - heap_in_use();
        shelf.read_folder(folder);
        move_one(shelf, 1);
        with = heap_in_use();
        writable(shelf).state_parse().clear();
        after_save = with - heap_in_use();
        move_one(shelf, -1);
    }
    const double file = static_cast<double>(stdfs::file_size(folder + "quirelta4817.txt"));
    state.counters["file_MB"] = file / 1e6;
    state.counters["kept_load_MB"] = static_cast<double>(after_load) / 1e6;
    state.counters["kept_save_MB"] = static_cast<double>(after_save) / 1e6;
    state.counters["load_share"] = static_cast<double>(after_load) / file;
    state.counters["save_share"] = static_cast<double>(after_save) / file;
}

// Saves in a row, each after moving one item of the shelf of `folder`.
void write_after_one_move(benchmark::State& state, const std::string& folder) {
    shelf::CHoldTana shelf;
    shelf.read_folder(folder);
    int flip = 0;
    for (auto _ : state) {
        shelf::CHoldBind& item = writable(shelf).items()[5000];
        item.set_pos_x(item.pos_x() + ((flip ^= 1) ? 1 : -1));
        item.set_modified(true);
        if (shelf.write_folder() != shelf::SaveOutcome::written) state.SkipWithError("write_folder wrote nothing");
    }
}

void BM_WriteFolderAfterOneMove(benchmark::State& state) { write_after_one_move(state, Fixture::get().big_folder()); }

void BM_WriteOwnAfterOneMove(benchmark::State& state) { write_after_one_move(state, Fixture::get().own_folder()); }

// The save that leaving the folder makes: the first one after the load.
void BM_FirstWriteAfterLoad(benchmark::State& state) {
    shelf::CHoldTana shelf;
    int flip = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shelf.read_folder(Fixture::get().big_folder());
        shelf::CHoldBind& item = writable(shelf).items()[5000];
        item.set_pos_x(item.pos_x() + ((flip ^= 1) ? 1 : -1));
        item.set_modified(true);
        state.ResumeTiming();
        if (shelf.write_folder() != shelf::SaveOutcome::written) state.SkipWithError("write_folder wrote nothing");
    }
}

void BM_ArrangeSorted(benchmark::State& state) {
    shelf::CHoldTana shelf;
    shelf.read_folder(Fixture::get().big_folder());
    for (auto _ : state) shelf.arrange();
    state.counters["items"] = static_cast<double>(shelf.item_count());
}

void BM_ArrangeReversed(benchmark::State& state) {
    shelf::CHoldTana shelf;
    shelf.read_folder(Fixture::get().big_folder());
    for (auto _ : state) {
        state.PauseTiming();
        std::reverse(writable(shelf).items().begin(), writable(shelf).items().end());
        state.ResumeTiming();
        shelf.arrange();
    }
}

void BM_SurveyDeep(benchmark::State& state) {
    shelf::CHoldTana shelf;
    writable(shelf).folder() = Fixture::get().tree_parent();
    writable(shelf).list_folder() = writable(shelf).folder();
    shelf::CHoldBind item(&shelf);
    item.set_name("tree");
    writable(shelf).items().push_back(std::move(item));
    for (auto _ : state) benchmark::DoNotOptimize(shelf.survey_deep(0, false));
    state.counters["files"] = static_cast<double>(shelf.items()[0].deep_paper_count());
    state.counters["dirs"] = static_cast<double>(shelf.items()[0].deep_dir_count());
}

BENCHMARK(BM_ListAndStatBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFolderSized)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptParseMemory)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStateFileRawBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStateFileStoreBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFolderAfterOneMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteOwnBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteOwnAfterOneMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstWriteAfterLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrangeSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrangeReversed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurveyDeep)->Unit(benchmark::kMillisecond);

// Prints the table as usual, then each goal as a ratio of two rows.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // The median of repetitions stands for the benchmark; a single
            // run only until a median comes.
            // Runs with arguments are known by "name/args" too.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    m_times[name] = run.GetAdjustedRealTime();
                    m_from_median.insert(name);
                }
            } else if (run.iterations > 0 && m_from_median.count(name) == 0) {
                m_times[name] = run.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        ratio("read_folder / list+stat (goal <= 4)", "BM_ReadFolder", "BM_ListAndStatBaseline");
        ratio("scan_folder (threads) / list+stat", "BM_ScanFolder", "BM_ListAndStatBaseline");
        ratio("write_folder / store read of the state file (goal <= 1.5)", "BM_WriteFolderAfterOneMove",
              "BM_ReadStateFileStoreBaseline");
        ratio("first write_folder after a load / store read (goal <= 1.5)", "BM_FirstWriteAfterLoad",
              "BM_ReadStateFileStoreBaseline");
        ratio("write_folder / raw read of the state file", "BM_WriteFolderAfterOneMove", "BM_ReadStateFileRawBaseline");
        ratio("write_folder / plain write+fsync+rename (goal <= 2)", "BM_WriteFolderAfterOneMove",
              "BM_PlainWriteBaseline");
        ratio("own 0.5 MB: write_folder / plain write (goal <= 2)", "BM_WriteOwnAfterOneMove",
              "BM_PlainWriteOwnBaseline");
        ratio("read_folder per entry, 100,000 / 10,000 (goal <= 1.1)", "BM_ReadFolderSized/100000",
              "BM_ReadFolderSized/10000", 0.1);
        ratio("arrange (sorted) / read_folder (goal < 0.01)", "BM_ArrangeSorted", "BM_ReadFolder");
        ratio("arrange (reversed) / read_folder (goal < 0.01)", "BM_ArrangeReversed", "BM_ReadFolder");
        ratio("deep survey / readdir+lstat walk (goal <= 1.5)", "BM_SurveyDeep", "BM_WalkBaseline");
    }

private:
    // The measured time is multiplied by `scale`: runs of different sizes
    // compare per entry.
    void ratio(const char* what, const std::string& measured, const std::string& baseline, double scale = 1) {
        const auto m = m_times.find(measured);
        const auto b = m_times.find(baseline);
        if (m == m_times.end() || b == m_times.end() || b->second <= 0) return;
        std::printf("%-58s %8.4f\n", what, m->second * scale / b->second);
    }
    std::map<std::string, double> m_times;
    std::set<std::string> m_from_median;
};

}  // namespace

int main(int argc, char** argv) {
    // "--write-fixture DIR": only writes the large folder at DIR, for the
    // whole-process benchmark (whole_process.sh).
    // "--write-fixture DIR N": the same with N subfolders.
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--write-fixture") {
        std::string big = argv[2];
        if (big.empty() || big.back() != '/') big += '/';
        write_big_folder(big, argc == 4 ? std::atoi(argv[3]) : kFolders);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
