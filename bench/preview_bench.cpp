// Times what the window's preview does for a new box on a generated map of about 2.4 MB (176 x
// 176 plots, eighteen players): its first answer, planned at once from the census that it keeps
// of the map shown, and its full report, the dry run of the same box, which is all that the
// preview had before it kept the census. The census itself is read once per map read. Each
// iteration takes the next of a few boxes, as a drag does. It prints at the end both times next
// to their goals: one frame (16 ms) for the first answer, 50 ms for the full report.

#include <benchmark/benchmark.h>

#include <array>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "bench_support.hpp"
#include "crop/crop_run.hpp"
#include "fastest_runs.hpp"
#include "generator.hpp"
#include "scenario/summary.hpp"

namespace {

using bench_support::kMiB;

constexpr std::int32_t kSide = 176;  // named in kSize
constexpr double kFirstAnswerGoalMs = 16;
constexpr double kFullReportGoalMs = 50;

bool failed = false;

struct PreviewMap {
    std::string path;
    scenario::MapSize size;
    double mebibytes = 0;
    crop::ScenarioCensus census;
};

const PreviewMap& Map() {
    static bench_support::BenchFolder folder("preview-bench");
    static const PreviewMap map = [] {
        PreviewMap made;
        made.path = folder.File("preview.CivBeyondSwordWBSave");
        scenario_gen::WriteScenarioFile(bench_support::MapOptions(kSide), made.path);
        made.size = scenario::ReadMapSize(made.path);
        made.mebibytes = static_cast<double>(std::filesystem::file_size(made.path)) / kMiB;
        made.census = crop::ReadCensus(made.path);
        return made;
    }();
    return map;
}

// The boxes of a drag: each keeps a little more of the map than the one before.
crop::CropRequest NextBox(const PreviewMap& map, std::size_t& turn) {
    constexpr std::array<std::int32_t, 5> kCuts{60, 50, 40, 30, 20};
    const std::int32_t cut = kCuts[turn++ % kCuts.size()];
    return {map.path, crop::CropCounts::Box(cut, cut / 2, cut, cut / 2), map.size};
}

// Runs body on the map; a failure skips the benchmark with its message and fails the run.
template <typename Body>
void Guarded(benchmark::State& state, Body body) {
    try {
        const PreviewMap& map = Map();
        state.counters["file_MiB"] = map.mebibytes;
        body(map);
    } catch (const std::exception& error) {
        failed = true;
        state.SkipWithError(error.what());
    }
}

void FirstAnswer(benchmark::State& state, int /*unused*/) {
    Guarded(state, [&state](const PreviewMap& map) {
        std::size_t turn = 0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(crop::PlannedCrop(NextBox(map, turn), map.census));
        }
    });
}

void FullReport(benchmark::State& state, int /*unused*/) {
    Guarded(state, [&state](const PreviewMap& map) {
        std::size_t turn = 0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(crop::DryRunCrop(NextBox(map, turn)));
        }
    });
}

void Census(benchmark::State& state, int /*unused*/) {
    Guarded(state, [&state](const PreviewMap& map) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(crop::ReadCensus(map.path));
        }
    });
}

const std::string kSize = "/176x176";

void PrintGoal(const bench_support::FastestTimes& times, const std::string& name, double goalMs) {
    const std::optional<double> seconds = times.Seconds(name + kSize);
    if (!seconds) {
        return;
    }
    const double ms = *seconds * 1000;
    std::cout << name << ": " << ms << " ms, goal <= " << goalMs << " ms"
              << (ms <= goalMs ? "" : " (missed)") << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench_support::InitializeInterleaved(argc, argv)) {
        return 1;
    }
    bench_support::RegisterFastest("preview_first_answer" + kSize, FirstAnswer, 0);
    bench_support::RegisterFastest("preview_full_report" + kSize, FullReport, 0);
    bench_support::RegisterFastest("preview_census_per_map_read" + kSize, Census, 0);
    bench_support::FastestTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    PrintGoal(times, "preview_first_answer", kFirstAnswerGoalMs);
    PrintGoal(times, "preview_full_report", kFullReportGoalMs);
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
