// The differential copy engine on a tree of 100,000 small files in 5,000
// folders, in-process, against the tools a user would otherwise run, as
// processes, all in one run:
//   the first copy into an empty storage place, against `cp -a`
//     (goal: at most 1.0x);
//   a pass that finds nothing changed, against the same pass of `rsync -a`
//     (goal: at most 0.6x);
//   a pass after 1 % of the files were touched, against `rsync -a`
//     (goal: at most 0.8x).
// Times are wall-clock (the engine copies on a few worker threads, the
// tools are other processes). Before every measured step the disk is
// synced, so no tool pays for what another left unwritten. The tree is
// made once per run in a temporary folder; the ratios are printed after the
// table, with the engine on one thread beside them. Needs cp and rsync on
// the PATH.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backup/copy_engine.h"
#include "bench/ratio_report.h"
#include "platform/fs/fs.h"

extern char** environ;

namespace {

namespace stdfs = std::filesystem;

constexpr int kTop = 50;
constexpr int kSub = 100;  // 50 x 100 = 5,000 folders
constexpr int kFilesPerFolder = 20;
constexpr int kTouchEvery = 100;  // 1 %

std::string printf_text(const char* format, auto... values) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

class Tree {
public:
    static Tree& get() {
        static Tree tree;
        return tree;
    }
    ~Tree() {
        std::error_code ec;
        stdfs::remove_all(m_root, ec);
    }
    std::string source() const { return m_root + "/source"; }
    std::string place(const char* name) const { return m_root + "/" + name; }
    // Gives 1 % of the files a new last-write time (a new set each call).
    void touch_one_percent() {
        ++m_touches;
        // Later than any time the files had: a plain copy copies newer files only.
        const platform::fs::FileTime when = (static_cast<long long>(time(nullptr)) + 60LL * m_touches) * 1000000000LL;
        int n = 0;
        for (const std::string& file : m_files)
            if (n++ % kTouchEvery == m_touches % kTouchEvery) platform::fs::set_write_time(file, when);
    }

private:
    Tree() {
        std::string pattern = (stdfs::temp_directory_path() / "quirelta-bench-backup-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_root = pattern;
        for (int t = 0; t < kTop; ++t) {
            for (int s = 0; s < kSub; ++s) {
                const std::string folder = source() + printf_text("/top_%02d/sub_%03d", t, s);
                stdfs::create_directories(folder);
                for (int f = 0; f < kFilesPerFolder; ++f) {
                    const std::string file = folder + printf_text("/file_%02d.txt", f);
                    std::ofstream(file, std::ios::binary) << std::string(static_cast<std::size_t>(100 + 37 * f), 'q');
                    m_files.push_back(file);
                }
            }
        }
        sync();
    }

    std::string m_root;
    std::vector<std::string> m_files;
    int m_touches = 0;
};

// Runs a tool to its end; false when it could not be run or failed.
bool run_tool(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// workers: as the program runs it (the default), or 0 for one thread.
void engine_pass(const std::string& to, benchmark::State* state = nullptr,
                 int workers = backup::CCopy4i::kDefaultWorkers) {
    backup::CCopy4i engine(Tree::get().source(), to, nullptr, workers);
    engine.copy_pass(false);
    if (state) {
        state->counters["copied"] = engine.counts().fresh + engine.counts().overwritten;
        state->counters["failed"] = engine.counts().copy_failed;
    }
}

void rsync_pass(const std::string& to) {
    if (!run_tool({"rsync", "-a", Tree::get().source() + "/", to + "/"})) std::abort();
}

void settle_disk(benchmark::State& state) {
    state.PauseTiming();
    sync();
    state.ResumeTiming();
}

void fresh_place(benchmark::State& state, const std::string& place) {
    state.PauseTiming();
    std::error_code ec;
    stdfs::remove_all(place, ec);
    sync();
    state.ResumeTiming();
}

// ---- the first copy -------------------------------------------------------

void BM_FirstCopy_CpA(benchmark::State& state) {
    const std::string to = Tree::get().place("cp_first");
    for (auto _ : state) {
        fresh_place(state, to);
        if (!run_tool({"cp", "-a", Tree::get().source(), to})) state.SkipWithError("cp -a failed");
    }
}

void first_copy(benchmark::State& state, int workers) {
    const std::string to = Tree::get().place("engine_first");
    for (auto _ : state) {
        fresh_place(state, to);
        engine_pass(to, &state, workers);
    }
}
void BM_FirstCopy_Engine(benchmark::State& state) { first_copy(state, backup::CCopy4i::kDefaultWorkers); }
void BM_FirstCopy_EngineOneThread(benchmark::State& state) { first_copy(state, 0); }

// ---- nothing changed -------------------------------------------------------

void BM_NoChange_Rsync(benchmark::State& state) {
    const std::string to = Tree::get().place("rsync_mirror");
    rsync_pass(to);
    for (auto _ : state) {
        settle_disk(state);
        rsync_pass(to);
    }
}

void no_change(benchmark::State& state, int workers) {
    const std::string to = Tree::get().place("engine_mirror");
    engine_pass(to);
    for (auto _ : state) {
        settle_disk(state);
        engine_pass(to, &state, workers);
    }
}
void BM_NoChange_Engine(benchmark::State& state) { no_change(state, backup::CCopy4i::kDefaultWorkers); }
void BM_NoChange_EngineOneThread(benchmark::State& state) { no_change(state, 0); }

// ---- 1 % touched --------------------------------------------------------------

void touched(benchmark::State& state) {
    state.PauseTiming();
    Tree::get().touch_one_percent();
    sync();
    state.ResumeTiming();
}

void BM_Touched_Rsync(benchmark::State& state) {
    const std::string to = Tree::get().place("rsync_mirror");
    rsync_pass(to);
    for (auto _ : state) {
        touched(state);
        rsync_pass(to);
    }
}

void touched_pass(benchmark::State& state, int workers) {
    const std::string to = Tree::get().place("engine_mirror");
    engine_pass(to);
    for (auto _ : state) {
        touched(state);
        engine_pass(to, &state, workers);
    }
}
void BM_Touched_Engine(benchmark::State& state) { touched_pass(state, backup::CCopy4i::kDefaultWorkers); }
void BM_Touched_EngineOneThread(benchmark::State& state) { touched_pass(state, 0); }

BENCHMARK(BM_FirstCopy_CpA)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FirstCopy_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FirstCopy_EngineOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_NoChange_Rsync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_NoChange_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_NoChange_EngineOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Touched_Rsync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Touched_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Touched_EngineOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    const std::string first = "/iterations:3/real_time";
    const std::string pass = "/iterations:5/real_time";
    return bench_ratio::run_with_ratios(argc, argv,
                                        {{"BM_FirstCopy_Engine" + first, "BM_FirstCopy_CpA" + first, "at most 1.0"},
                                         {"BM_NoChange_Engine" + pass, "BM_NoChange_Rsync" + pass, "at most 0.6"},
                                         {"BM_Touched_Engine" + pass, "BM_Touched_Rsync" + pass, "at most 0.8"},
                                         {"BM_FirstCopy_EngineOneThread" + first, "BM_FirstCopy_CpA" + first, ""},
                                         {"BM_NoChange_EngineOneThread" + pass, "BM_NoChange_Rsync" + pass, ""},
                                         {"BM_Touched_EngineOneThread" + pass, "BM_Touched_Rsync" + pass, ""}});
}
