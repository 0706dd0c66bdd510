// Times the map model and the picture of large generated scenarios next to the summary of the
// same file, and reports the peak resident memory of the process: the model keeps a few bytes
// per cell and the picture one byte per pixel, at most 720 of either a side, whatever the size
// of the file.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <string>

#include "bench_support.hpp"
#include "generator.hpp"
#include "picture/map_picture.hpp"
#include "picture/png.hpp"
#include "scenario/map_model.hpp"
#include "scenario/summary.hpp"

namespace {

using bench_support::BenchFolder;
using bench_support::kMiB;
using bench_support::kSides;
using bench_support::PeakResidentMebibytes;

bool failed = false;

std::string Generate(const BenchFolder& folder, std::int32_t side) {
    const std::string path = folder.File("bench" + std::to_string(side) + ".CivBeyondSwordWBSave");
    scenario_gen::WriteScenarioFile(bench_support::MapOptions(side), path);
    return path;
}

BenchFolder& Folder() {
    static BenchFolder folder("picture-bench");
    return folder;
}

// The maps are made when a benchmark of their size first needs them, outside the timed loop.
const std::string& MapOfSide(std::int32_t side) {
    static std::map<std::int32_t, std::string> maps;
    auto found = maps.find(side);
    if (found == maps.end()) {
        found = maps.emplace(side, Generate(Folder(), side)).first;
    }
    return found->second;
}

// Runs body on the map of the given size; a failure skips the benchmark with its message and
// makes the whole run fail.
template <typename Body>
void Guarded(benchmark::State& state, std::int32_t side, Body body) {
    try {
        const std::string& path = MapOfSide(side);
        for (auto _ : state) {
            body(path);
        }
        state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(path)) / kMiB;
        state.counters["peak_rss_MiB"] = PeakResidentMebibytes();
    } catch (const std::exception& error) {
        failed = true;
        state.SkipWithError(error.what());
    }
}

void Summary(benchmark::State& state, std::int32_t side) {
    Guarded(state, side,
            [](const std::string& path) { benchmark::DoNotOptimize(scenario::ReadMapSize(path)); });
}

void Model(benchmark::State& state, std::int32_t side) {
    Guarded(state, side, [](const std::string& path) {
        benchmark::DoNotOptimize(scenario::ReadMapModel(path));
    });
}

// What the window does for a map: the model, then the picture with a strip of two columns.
void ModelAndPicture(benchmark::State& state, std::int32_t side) {
    Guarded(state, side, [](const std::string& path) {
        const picture::Cut cut{crop::CropEdge::Left, 2};
        benchmark::DoNotOptimize(picture::DrawMap(scenario::ReadMapModel(path), cut));
    });
}

// What scenario-crop preview --png does beyond the dry run.
void ModelPictureAndPng(benchmark::State& state, std::int32_t side) {
    Guarded(state, side, [](const std::string& path) {
        const picture::Cut cut{crop::CropEdge::Left, 2};
        picture::WritePng(picture::DrawMap(scenario::ReadMapModel(path), cut),
                          Folder().File("bench.png"), path);
    });
}

void Register(const std::string& name, void (*run)(benchmark::State&, std::int32_t),
              std::int32_t side) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    benchmark::RegisterBenchmark((name + "/" + size).c_str(), run, side)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace

// Each size is timed whole before the next, larger one, so the peak memory reported after each
// benchmark belongs to sizes up to its own.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    for (std::int32_t side : kSides) {
        Register("summary", Summary, side);
        Register("model", Model, side);
        Register("model_picture", ModelAndPicture, side);
        Register("model_picture_png", ModelPictureAndPng, side);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
