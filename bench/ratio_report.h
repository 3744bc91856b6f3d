// The benchmarks' goals are ratios against a baseline measured in the same
// run. run_with_ratios runs the benchmarks as BENCHMARK_MAIN would and,
// after the usual table, prints each ratio with its goal. Times are compared
// in seconds, whatever unit each benchmark reports in.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_ratio {

struct Ratio {
    std::string measured;  // benchmark names as the table shows them
    std::string base;
    std::string goal;  // e.g. "at most 1.2"; empty: no goal
};

// Every benchmark against the first one that ran, with no goals.
inline constexpr const char* kAllAgainstFirst = "";

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios) : m_ratios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double seconds = run.GetAdjustedRealTime() * unit_seconds(run.time_unit);
            if (m_order.empty()) m_first = run.benchmark_name();
            m_order.push_back(run.benchmark_name());
            m_seconds[run.benchmark_name()] = seconds;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (m_ratios.empty()) {
            for (const std::string& name : m_order) print({name, m_first, ""});
            return;
        }
        for (const Ratio& ratio : m_ratios) print(ratio);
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
    void print(const Ratio& ratio) {
        const auto measured = m_seconds.find(ratio.measured);
        const auto base = m_seconds.find(ratio.base);
        if (measured == m_seconds.end() || base == m_seconds.end() || base->second <= 0) return;
        std::printf("%-40s %8.2f x %s", ratio.measured.c_str(), measured->second / base->second, ratio.base.c_str());
        if (!ratio.goal.empty()) std::printf(" (goal: %s)", ratio.goal.c_str());
        std::printf("\n");
    }

    std::vector<Ratio> m_ratios;
    std::vector<std::string> m_order;
    std::string m_first;
    std::map<std::string, double> m_seconds;
};

// The benchmarks of this program, then the ratios (none given: every
// benchmark against the first).
inline int run_with_ratios(int argc, char** argv, std::vector<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_ratio
