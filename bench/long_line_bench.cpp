// Times the crop and the preview of scenarios that hold one line of 4 MiB, the longest a reader
// takes, next to the summary of the same file, for each kind of line whose rules once took time
// growing with the square of its length: a sign caption that repeats a key without commas, a city
// line whose culture entries of a dropped player stand before a kept one, a plot's team-reveal
// list of a million entries; and for lines that the crop rewrites whole: a kept player's culture
// entries renumbered, and a team's contact with a dropped team before two million numbers. The
// commands are timed as `scenario-crop` runs them (the summary with its players), and the engine
// alone beside them: the crop engine and the summary that only looks at the few lines that may hold
// its keys. Every rule of the crop reads a line in time linear in its length; the ratios are
// reported at the end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "bench_support.hpp"
#include "cli/run_command.hpp"
#include "crop/crop_run.hpp"
#include "fastest_runs.hpp"
#include "scenario/summary.hpp"
#include "scenario/text_file.hpp"

namespace {

using bench_support::BenchFolder;
using bench_support::kMiB;

bool failed = false;

// A line of the given start and a repeated unit up to the longest length, and an end.
std::string LongLine(const std::string& start, const std::string& unit, const std::string& end) {
    const std::size_t room = scenario::kMaxLineLength - start.size() - end.size();
    std::string line = start;
    for (std::size_t i = 0; i < room / unit.size(); ++i) {
        line += unit;
    }
    return line + end;
}

struct Kind {
    const char* name;
    std::string cityCulture;
    std::string reveal;
    std::string caption;
    std::string contact = "\tContactWithTeam=0";
};

// Two players on an 8 x 8 map; a crop of the left column drops player 0 and its team. Player 1
// has a city at 5,5 whose culture line, team-reveal line and sign caption are the kind's, as is
// its team's contact with team 0.
std::string Scenario(const Kind& kind) {
    std::string text = "BeginGame\n\tEra=ERA_ANCIENT\nEndGame\n";
    text += "BeginTeam\n\tTeamID=0\n\tContactWithTeam=1\nEndTeam\n";
    text += "BeginTeam\n\tTeamID=1\n" + kind.contact + "\nEndTeam\n";
    text += "BeginPlayer\n\tTeam=0\n\tCivType=CIV_A\n\tStartingX=0, StartingY=0\nEndPlayer\n";
    text += "BeginPlayer\n\tTeam=1\n\tCivType=CIV_B\n\tStartingX=5, StartingY=5\nEndPlayer\n";
    text +=
        "BeginMap\n\tgrid width=8\n\tgrid height=8\n\twrap X=1\n\tnum plots written=64\n"
        "\tnum signs written=1\nEndMap\n";
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            text += "BeginPlot\n\tx=" + std::to_string(x) + ",y=" + std::to_string(y) +
                    "\n\tTerrainType=TERRAIN_GRASS\n\tPlotType=2\n";
            if (x == 5 && y == 5) {
                text += "\tBeginCity\n\t\tCityOwner=1\n" + kind.cityCulture + "\n\tEndCity\n" +
                        kind.reveal + "\n";
            }
            text += "EndPlot\n";
        }
    }
    return text + "BeginSign\n\tplotX=5\n\tplotY=5\n\tplayerType=1\n" + kind.caption +
           "\nEndSign\n";
}

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"caption_repeating_a_key", "\t\tPlayer1Culture=5", "\tTeamReveal=0,",
         LongLine("\tcaption=", "Culture=", "")},
        {"culture_of_a_dropped_player_first",
         LongLine("\t\t", "Player0Culture=1,", "Player1Culture=5"), "\tTeamReveal=0,",
         "\tcaption=sign"},
        {"million_entry_reveal_list", "\t\tPlayer1Culture=5", LongLine("\tTeamReveal=0,", "1,", ""),
         "\tcaption=sign"},
        {"culture_of_a_kept_player_renumbered",
         LongLine("\t\t", "Player1Culture=1,", "Player1Culture=5"), "\tTeamReveal=0,",
         "\tcaption=sign"},
        {"contact_with_a_dropped_team_first", "\t\tPlayer1Culture=5", "\tTeamReveal=0,",
         "\tcaption=sign", LongLine("\tContactWithTeam=0", ",1", "")},
    };
    return kinds;
}

struct KindFile {
    std::string path;
    std::string workPath;
    double mebibytes = 0;
};

const KindFile& FileOf(const Kind& kind) {
    static BenchFolder folder("long-line-bench");
    static std::map<std::string, KindFile> files;
    auto found = files.find(kind.name);
    if (found == files.end()) {
        const std::string name = std::string(kind.name) + ".CivBeyondSwordWBSave";
        KindFile file{folder.File(name), folder.File("work-" + name), 0};
        std::ofstream(file.path, std::ios::binary) << Scenario(kind);
        file.mebibytes = static_cast<double>(std::filesystem::file_size(file.path)) / kMiB;
        found = files.emplace(kind.name, file).first;
    }
    return found->second;
}

template <typename Body>
void Guarded(benchmark::State& state, const Kind& kind, Body body) {
    try {
        const KindFile& file = FileOf(kind);
        body(file);
        state.counters["file_MiB"] = file.mebibytes;
    } catch (const std::exception& error) {
        failed = true;
        state.SkipWithError(error.what());
    }
}

// `scenario-crop` run in the process on a file; a failure ends the benchmark with its message.
void Command(std::vector<std::string> args, const std::string& path) {
    args.push_back(path);
    std::ostringstream err;
    if (cli::RunCommandLine(
            args, [](std::string_view) {}, err) != cli::kExitSuccess) {
        throw std::runtime_error("scenario-crop " + args.front() + " failed: " + err.str());
    }
}

const std::vector<std::string> kCropLeftColumn = {"crop",    "--edge", "left",
                                                  "--tiles", "1",      "--no-backup"};

void SummaryCommand(benchmark::State& state, const Kind* kind) {
    Guarded(state, *kind, [&state](const KindFile& file) {
        for (auto _ : state) {
            Command({"summary"}, file.path);
        }
    });
}

void PreviewCommand(benchmark::State& state, const Kind* kind) {
    Guarded(state, *kind, [&state](const KindFile& file) {
        for (auto _ : state) {
            Command({"preview", "--edge", "left", "--tiles", "1"}, file.path);
        }
    });
}

// Each crop writes over a fresh copy of the file, made outside the timed part.
template <typename Crop>
void TimeOnFreshCopies(benchmark::State& state, const KindFile& file, Crop crop) {
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(file.path, file.workPath,
                                   std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        crop();
    }
}

void CropCommand(benchmark::State& state, const Kind* kind) {
    Guarded(state, *kind, [&state](const KindFile& file) {
        TimeOnFreshCopies(state, file, [&file] { Command(kCropLeftColumn, file.workPath); });
    });
}

void SummaryEngine(benchmark::State& state, const Kind* kind) {
    Guarded(state, *kind, [&state](const KindFile& file) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(scenario::ReadMapSize(file.path));
        }
    });
}

void CropEngine(benchmark::State& state, const Kind* kind) {
    Guarded(state, *kind, [&state](const KindFile& file) {
        TimeOnFreshCopies(state, file, [&file] {
            crop::WorkLists lists;
            crop::CropRequest request{
                file.workPath, crop::CropCounts(crop::CropEdge::Left, 1), {8, 8}};
            request.keepBackup = false;
            crop::RunCrop(request, lists);
        });
    });
}

constexpr double kGoal = 3.0;

// The crop and the preview beside the summary, as commands; the engine's crop beside the engine's
// summary, which has no goal.
void PrintRatios(const bench_support::FastestTimes& times, std::ostream& out) {
    for (const Kind& kind : Kinds()) {
        for (const auto& [work, base, goal] :
             {std::tuple{"crop", "summary", kGoal}, std::tuple{"preview", "summary", kGoal},
              std::tuple{"crop_engine", "summary_engine", 0.0}}) {
            const auto ratio = times.Ratio(std::string(work) + "/" + kind.name,
                                           std::string(base) + "/" + kind.name);
            if (!ratio) {
                continue;
            }
            out << kind.name << "  " << work << " / " << base << ": " << *ratio;
            out << (goal > 0 ? " (goal <= " + std::to_string(goal).substr(0, 3) + ")\n" : "\n");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench_support::InitializeInterleaved(argc, argv)) {
        return 1;
    }
    using Run = void (*)(benchmark::State&, const Kind*);
    const std::array<std::pair<const char*, Run>, 5> runs = {{{"summary", SummaryCommand},
                                                              {"preview", PreviewCommand},
                                                              {"crop", CropCommand},
                                                              {"summary_engine", SummaryEngine},
                                                              {"crop_engine", CropEngine}}};
    for (const Kind& kind : Kinds()) {
        for (const auto& [name, run] : runs) {
            bench_support::RegisterFastest(std::string(name) + "/" + kind.name, run, &kind);
        }
    }
    bench_support::FastestTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    PrintRatios(times, std::cout);
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
