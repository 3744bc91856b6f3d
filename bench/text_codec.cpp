// Name conversion cost per listed name, against two baselines in the same
// run: copying the name (the floor) and opening an iconv converter for every
// name (what a plain approach costs). Read the figures as ratios.
#include "platform/text/codec.h"

#include <benchmark/benchmark.h>

#include <iconv.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string>& sample_names() {
    static const std::vector<std::string> names = {
        "report_2024.txt",
        "quirelta4817",
        "IMG_0001.JPG",
        "家計簿_令和6年.xlsx",
        "議事録（第３回）.docx",
        "ｶﾀｶﾅ.txt",
        "Café menu.pdf",
        "プロジェクト資料",
        "backup",
        "写真①～⑩",
    };
    return names;
}

std::string iconv_per_call(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    char* o = out.data();
    std::size_t in_left = utf8.size(), out_left = out.size();
    iconv(cd, &in, &in_left, &o, &out_left);
    iconv_close(cd);
    out.resize(out.size() - out_left);
    return out;
}

void BM_CopyBaseline(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& name : sample_names()) benchmark::DoNotOptimize(std::string(name));
    }
}

void BM_IconvPerCallBaseline(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& name : sample_names()) benchmark::DoNotOptimize(iconv_per_call(name));
    }
}

void BM_ToCp932(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& name : sample_names()) benchmark::DoNotOptimize(platform::text::to_cp932(name));
    }
}

void BM_RoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& name : sample_names())
            benchmark::DoNotOptimize(platform::text::to_utf8(platform::text::to_cp932(name)));
    }
}

BENCHMARK(BM_CopyBaseline);
BENCHMARK(BM_IconvPerCallBaseline);
BENCHMARK(BM_ToCp932);
BENCHMARK(BM_RoundTrip);

}  // namespace

BENCHMARK_MAIN();
