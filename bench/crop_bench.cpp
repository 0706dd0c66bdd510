// Times the summary and a crop of large generated scenarios next to the time of copying the
// same file three times, and reports the peak resident memory of the process. A crop streams,
// so the peak stays near that of the summary whatever the size of the file.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "crop/crop_run.hpp"
#include "generator.hpp"
#include "scenario/summary.hpp"

namespace {

constexpr std::array<std::int32_t, 3> kSides{100, 500, 1000};
constexpr const char* kTileCount = "2";
constexpr std::size_t kCopyBuffer = 1 << 16;
constexpr double kMiB = 1024.0 * 1024.0;

bool failed = false;

// A folder of its own under the system's temporary folder, removed at the end of the run.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crop-bench-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a folder for the generated scenarios");
        }
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

struct GeneratedMap {
    std::string path;
    std::string workPath;
    scenario::MapSize size;
    double mebibytes = 0;
};

// A realistic scenario: eighteen players, each with a team, two settlers and three other units.
GeneratedMap Generate(const BenchFolder& folder, std::int32_t side) {
    scenario_gen::GeneratorOptions options;
    options.width = side;
    options.height = side;
    options.players = 18;
    options.slots = 18;
    options.settlers = 2;
    options.otherUnits = 3;
    options.seed = static_cast<std::uint32_t>(side);
    options.description = "Benchmark map";
    const std::string name = "bench" + std::to_string(side) + ".CivBeyondSwordWBSave";
    GeneratedMap map{folder.File(name), folder.File(name + ".work"), {}, 0};
    scenario_gen::WriteScenarioFile(options, map.path);
    map.size = scenario::ReadMapSize(map.path);
    map.mebibytes = static_cast<double>(std::filesystem::file_size(map.path)) / kMiB;
    return map;
}

// The maps are made when a benchmark of their size first needs them, outside the timed loop.
const GeneratedMap& MapOfSide(std::int32_t side) {
    static BenchFolder folder;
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

double PeakResidentMebibytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / kMiB;
}

void Report(benchmark::State& state, const GeneratedMap& map) {
    state.counters["file_MiB"] = map.mebibytes;
    state.counters["peak_rss_MiB"] = PeakResidentMebibytes();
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

// Every crop works on a fresh copy of the generated scenario; the copy is not timed.
void Crop(benchmark::State& state, std::int32_t side) {
    Guarded(state, side, [&state](const GeneratedMap& map) {
        for (auto _ : state) {
            state.PauseTiming();
            CopyFile(map.path, map.workPath);
            state.ResumeTiming();
            crop::WorkLists lists;
            crop::RunCrop({map.workPath, kTileCount, crop::CropEdge::Left, map.size}, lists);
        }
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

void Register(const std::string& name, void (*run)(benchmark::State&, std::int32_t),
              std::int32_t side) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    benchmark::RegisterBenchmark((name + "/" + size).c_str(), run, side)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace

// Each size is timed whole (summary, crop, three copies) before the next, larger one, so the
// peak memory reported after each benchmark belongs to sizes up to its own.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    for (std::int32_t side : kSides) {
        Register("summary", Summary, side);
        Register("crop_left_2", Crop, side);
        Register("copy_3_times", CopyThreeTimes, side);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
