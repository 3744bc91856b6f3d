// Reading and writing a large state file with CHoldini, against reading the
// same file and splitting it into lines (and writing the same bytes).
// Goals: reading at most 3x the line split, writing at most 3x; a file that
// repeats one section 200,000 times read within 1.5x one of as many
// distinct sections.
#include "store/key_file.h"
#include "bench/ratio_report.h"
#include "platform/fs/fs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSections = 10000;
constexpr int kKeysPerSection = 30;

std::string make_state_text() {
    std::string text;
    for (int s = 0; s < kSections; ++s) {
        text += "\r\n[attribute_folder" + std::to_string(s) + "_]\r\n";
        for (int k = 0; k < kKeysPerSection; ++k)
            text += "m_key" + std::to_string(k) + "=value " + std::to_string(s * 31 + k) + " of the item\r\n";
    }
    return text;
}

// One state file for the whole run, in a fresh temporary folder.
class StateFile {
public:
    StateFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quirelta-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        m_folder = pattern;
        m_path = m_folder + "/quirelta4817.txt";
        m_text = make_state_text();
        if (!platform::fs::write_file_atomic(m_path, m_text)) std::abort();
        // A file at rest, as a shelf's state file is when a folder opens.
        platform::fs::set_write_time(m_path, 1'600'000'000LL * 1'000'000'000);
    }
    ~StateFile() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    const std::string& path() const { return m_path; }
    const std::string& text() const { return m_text; }

private:
    std::string m_folder, m_path, m_text;
};

const StateFile& state_file() {
    static const StateFile file;
    return file;
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = begin;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        lines.emplace_back(text, begin, end - begin);
        begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

void BM_Baseline_ReadLines(benchmark::State& state) {
    for (auto _ : state) {
        std::string text;
        platform::fs::read_file(state_file().path(), text);
        benchmark::DoNotOptimize(split_lines(text));
    }
}
BENCHMARK(BM_Baseline_ReadLines)->Unit(benchmark::kMillisecond);

void BM_KeyFile_Read(benchmark::State& state) {
    for (auto _ : state) {
        store::CHoldini ini(state_file().path());
        std::string value;
        for (const int s : {0, 4999, 9999})
            ini.read_ini_string("attribute_folder" + std::to_string(s) + "_", "m_key29", "", value);
        benchmark::DoNotOptimize(ini.read_ini_int("attribute_folder77_", "m_key3", 0));
    }
}
BENCHMARK(BM_KeyFile_Read)->Unit(benchmark::kMillisecond);

void BM_Baseline_WriteText(benchmark::State& state) {
    for (auto _ : state) platform::fs::write_file_atomic(state_file().path(), state_file().text());
}
BENCHMARK(BM_Baseline_WriteText)->Unit(benchmark::kMillisecond);

// The first flush of a freshly read store, as a save after one change is.
void BM_KeyFile_Write(benchmark::State& state) {
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto ini = std::make_unique<store::CHoldini>(state_file().path());
        state.ResumeTiming();
        ini->write_ini_string("attribute_folder5000_", "m_key7", std::to_string(++round));
        if (!ini->flush()) state.SkipWithError(ini->last_error().c_str());
        state.PauseTiming();
        ini.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeyFile_Write)->Unit(benchmark::kMillisecond);

// 200,000 section lines, each with a key of its own: under one name again
// and again, or under as many names.
constexpr int kRepeats = 200000;

class SectionsFile {
public:
    explicit SectionsFile(bool repeated) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quirelta-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        m_folder = pattern;
        m_path = m_folder + "/quirelta4817.txt";
        std::string text;
        for (int s = 0; s < kRepeats; ++s) {
            text +=
                repeated ? std::string("\r\n[attribute_A_]\r\n") : "\r\n[attribute_A" + std::to_string(s) + "_]\r\n";
            text += "m_key" + std::to_string(s) + "=value\r\n";
        }
        if (!platform::fs::write_file_atomic(m_path, text)) std::abort();
        platform::fs::set_write_time(m_path, 1'600'000'000LL * 1'000'000'000);
    }
    ~SectionsFile() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_folder, m_path;
};

void BM_KeyFile_DistinctSections(benchmark::State& state) {
    static const SectionsFile file(false);
    for (auto _ : state) {
        store::CHoldini ini(file.path());
        benchmark::DoNotOptimize(ini.read_ini_int("attribute_A77_", "m_key77", 0));
    }
}
BENCHMARK(BM_KeyFile_DistinctSections)->Unit(benchmark::kMillisecond);

void BM_KeyFile_RepeatedSections(benchmark::State& state) {
    static const SectionsFile file(true);
    for (auto _ : state) {
        store::CHoldini ini(file.path());
        benchmark::DoNotOptimize(ini.read_ini_int("attribute_A_", "m_key77", 0));
    }
}
BENCHMARK(BM_KeyFile_RepeatedSections)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_ratio::run_with_ratios(
        argc, argv,
        {{"BM_KeyFile_Read", "BM_Baseline_ReadLines", "at most 3"},
         {"BM_KeyFile_Write", "BM_Baseline_ReadLines", "at most 3"},
         {"BM_KeyFile_Write", "BM_Baseline_WriteText", ""},
         {"BM_KeyFile_RepeatedSections", "BM_KeyFile_DistinctSections", "at most 1.5"}});
}
