#pragma once
// Benchmarks compared by their fastest runs: each runs several times, the runs of all of them
// interleaved in random order, so that a slow spell of a shared machine falls on both sides of a
// ratio; the fastest run of each is the one least disturbed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench_support {

// Takes the benchmark options of the command line, random interleaving first, so that an option
// given on the command line comes later and wins. Returns false for an option it does not know.
bool InitializeInterleaved(int argc, char** argv);

// Registers run, which takes arg, under name: timed in wall time, run several times, and
// reported as the fastest of them.
template <class Arg>
void RegisterFastest(const std::string& name, void (*run)(benchmark::State&, Arg), Arg arg) {
    benchmark::RegisterBenchmark(name.c_str(), run, arg)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->ComputeStatistics("min",
                            [](const std::vector<double>& runs) {
                                return *std::min_element(runs.begin(), runs.end());
                            })
        ->ReportAggregatesOnly(true);
}

// The console output, and beside it the fastest wall time of every benchmark.
class FastestTimes : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // The fastest time of the benchmark registered under name, in seconds, where it ran.
    std::optional<double> Seconds(const std::string& name) const;
    // The ratio of the fastest times of two benchmarks, where both ran.
    std::optional<double> Ratio(const std::string& work, const std::string& base) const;

  private:
    std::map<std::string, double> seconds_;
};

}  // namespace bench_support
