// Times the summary and a crop of large generated scenarios next to the least that the same
// work on the same file must cost: the summary next to grep searching the file for the
// summary's keys, the crop engine and `scenario-crop crop` (which also summarises the file
// before and after) next to copying the file three times, and a box crop of all four edges next
// to the crop of one edge. It reports at the end the four ratios of each size and the peak
// resident memory of the whole run. A crop streams, so the peak stays near that of the summary
// whatever the size of the file.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "cli/run_command.hpp"
#include "crop/crop_run.hpp"
#include "fastest_runs.hpp"
#include "generator.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/summary.hpp"

extern char** environ;

namespace {

using bench_support::BenchFolder;
using bench_support::kMiB;
using bench_support::kSides;
using bench_support::PeakResidentMebibytes;

constexpr std::int32_t kTileCount = 2;
constexpr std::size_t kCopyBuffer = 1 << 16;

bool failed = false;

struct GeneratedMap {
    std::string path;
    std::string workPath;
    std::string keysPath;
    std::string grepOutPath;
    scenario::MapSize size;
    double mebibytes = 0;
};

// Every text that a summary tests a line for, one a line, as grep -F -f reads patterns.
void WriteSummaryKeys(const std::string& path) {
    std::ofstream keys(path, std::ios::binary);
    for (const scenario::VictoryField& victory : scenario::VictoryFields()) {
        keys << victory.key << "\n";
    }
    for (const scenario::SummaryField& field : scenario::SummaryFields()) {
        keys << field.test << "\n";
    }
    keys << scenario::keys::kDescription << "\n" << scenario::keys::kOption << "\n";
    if (!keys.flush()) {
        throw std::runtime_error("cannot write the summary's keys");
    }
}

// A realistic scenario: eighteen players, each with a team, two settlers and three other units.
GeneratedMap Generate(const BenchFolder& folder, std::int32_t side) {
    scenario_gen::GeneratorOptions options = bench_support::MapOptions(side);
    options.description = "Benchmark map";
    const std::string name = "bench" + std::to_string(side) + ".CivBeyondSwordWBSave";
    GeneratedMap map{folder.File(name),
                     folder.File(name + ".work"),
                     folder.File(name + ".keys"),
                     folder.File(name + ".grep"),
                     {},
                     0};
    scenario_gen::WriteScenarioFile(options, map.path);
    WriteSummaryKeys(map.keysPath);
    map.size = scenario::ReadMapSize(map.path);
    map.mebibytes = static_cast<double>(std::filesystem::file_size(map.path)) / kMiB;
    return map;
}

// The maps are made when a benchmark of their size first needs them, outside the timed loop.
const GeneratedMap& MapOfSide(std::int32_t side) {
    static BenchFolder folder("crop-bench");
    static std::map<std::int32_t, GeneratedMap> maps;
    auto found = maps.find(side);
    if (found == maps.end()) {
        found = maps.emplace(side, Generate(folder, side)).first;
    }
    return found->second;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Open(const std::string& path, const char* mode) {
    File file(std::fopen(path.c_str(), mode), &std::fclose);
    if (!file) {
        throw std::runtime_error("cannot open " + path);
    }
    return file;
}

// A plain buffered copy: the least that any rewrite of the file has to do.
void CopyFile(const std::string& from, const std::string& to) {
    const File in = Open(from, "rb");
    const File out = Open(to, "wb");
    std::vector<char> buffer(kCopyBuffer);
    std::size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) {
        if (std::fwrite(buffer.data(), 1, count, out.get()) != count) {
            throw std::runtime_error("cannot write " + to);
        }
    }
}

// A copy of the scenario for a timed crop, already on the disk: neither its writing nor the
// system's writing it back is timed with the crop.
void FreshCopy(const std::string& from, const std::string& to) {
    CopyFile(from, to);
    const int file = ::open(to.c_str(), O_RDONLY);
    const bool synced = file >= 0 && ::fsync(file) == 0;
    if (file >= 0) {
        ::close(file);
    }
    if (!synced) {
        throw std::runtime_error("cannot sync " + to);
    }
}

// grep -c -F -f keys file, its count written to a file: to /dev/null grep would stop at the
// first match.
void GrepKeys(const GeneratedMap& map) {
    std::vector<std::string> args{"grep", "-c", "-F", "-f", map.keysPath, map.path};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, map.grepOutPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        throw std::runtime_error("grep did not find the summary's keys");
    }
}

void Report(benchmark::State& state, const GeneratedMap& map) {
    state.counters["file_MiB"] = map.mebibytes;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(map.mebibytes * kMiB));
}

// Runs body on the map of the given size; a failure skips the benchmark with its message and
// makes the whole run fail.
template <typename Body>
void Guarded(benchmark::State& state, std::int32_t side, Body body) {
    try {
        const GeneratedMap& map = MapOfSide(side);
        body(map);
        Report(state, map);
    } catch (const std::exception& error) {
        failed = true;
        state.SkipWithError(error.what());
    }
}

void Summary(benchmark::State& state, std::int32_t side) {
    Guarded(state, side, [&state](const GeneratedMap& map) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(scenario::ReadMapSize(map.path));
        }
    });
}

// Times crop on a fresh copy of the generated scenario at each iteration; the copy is not timed.
template <typename Crop>
void TimeOnFreshCopies(benchmark::State& state, const GeneratedMap& map, Crop crop) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshCopy(map.path, map.workPath);
        state.ResumeTiming();
        crop();
    }
}

void Crop(benchmark::State& state, std::int32_t side) {
    Guarded(state, side, [&state](const GeneratedMap& map) {
        TimeOnFreshCopies(state, map, [&map] {
            crop::WorkLists lists;
            crop::RunCrop(
                {map.workPath, crop::CropCounts(crop::CropEdge::Left, kTileCount), map.size},
                lists);
        });
    });
}

// A box crop in one run: two plots off every edge.
void BoxCrop(benchmark::State& state, std::int32_t side) {
    Guarded(state, side, [&state](const GeneratedMap& map) {
        TimeOnFreshCopies(state, map, [&map] {
            crop::WorkLists lists;
            crop::RunCrop({map.workPath, crop::CropCounts::Box(2, 2, 2, 2), map.size}, lists);
        });
    });
}

void GrepSummaryKeys(benchmark::State& state, std::int32_t side) {
    Guarded(state, side, [&state](const GeneratedMap& map) {
        for (auto _ : state) {
            GrepKeys(map);
        }
    });
}

// What `scenario-crop crop --edge left --tiles 2 FILE` does: a summary, the crop, a summary.
void CommandLineCrop(benchmark::State& state, std::int32_t side) {
    Guarded(state, side, [&state](const GeneratedMap& map) {
        TimeOnFreshCopies(state, map, [&map] {
            std::ostringstream err;
            if (cli::RunCommandLine(
                    {"crop", "--edge", "left", "--tiles", std::to_string(kTileCount), map.workPath},
                    [](std::string_view) {}, err) != cli::kExitSuccess) {
                throw std::runtime_error("scenario-crop crop failed: " + err.str());
            }
        });
    });
}

void CopyThreeTimes(benchmark::State& state, std::int32_t side) {
    Guarded(state, side, [&state](const GeneratedMap& map) {
        for (auto _ : state) {
            for (int copy = 0; copy < 3; ++copy) {
                CopyFile(map.path, map.workPath);
            }
        }
    });
}

std::string SizeName(std::int32_t side) {
    return std::to_string(side) + "x" + std::to_string(side);
}

void Register(const std::string& name, void (*run)(benchmark::State&, std::int32_t),
              std::int32_t side) {
    bench_support::RegisterFastest(name + "/" + SizeName(side), run, side);
}

struct Ratio {
    const char* what;
    const char* work;
    const char* base;
    double goal;
};
constexpr std::array<Ratio, 4> kRatios = {{
    {"summary / grep -c -F -f keys", "summary", "grep_summary_keys", 1.2},
    {"crop engine / 3 copies", "crop_left_2", "copy_3_times", 2.5},
    {"box crop / one-edge crop", "crop_box_2", "crop_left_2", 1.3},
    {"scenario-crop crop / 3 copies", "cli_crop_left_2", "copy_3_times", 3.0},
}};

// Each ratio of each size whose two benchmarks both ran.
void PrintRatios(const bench_support::FastestTimes& times, std::ostream& out) {
    for (const std::int32_t side : kSides) {
        for (const Ratio& ratio : kRatios) {
            if (const auto value = times.Ratio(std::string(ratio.work) + "/" + SizeName(side),
                                               std::string(ratio.base) + "/" + SizeName(side))) {
                out << SizeName(side) << "  " << ratio.what << ": " << *value
                    << " (goal <= " << ratio.goal << ")\n";
            }
        }
    }
}

}  // namespace

// Every size is timed: summary, grep, crop of one edge and of a box, command-line crop and three
// copies. The peak memory
// reported at the end is that of the whole run, the largest size included.
int main(int argc, char** argv) {
    if (!bench_support::InitializeInterleaved(argc, argv)) {
        return 1;
    }
    for (std::int32_t side : kSides) {
        Register("summary", Summary, side);
        Register("grep_summary_keys", GrepSummaryKeys, side);
        Register("crop_left_2", Crop, side);
        Register("crop_box_2", BoxCrop, side);
        Register("cli_crop_left_2", CommandLineCrop, side);
        Register("copy_3_times", CopyThreeTimes, side);
    }
    bench_support::FastestTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    PrintRatios(times, std::cout);
    std::cout << "peak resident memory: " << PeakResidentMebibytes() << " MiB\n";
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
