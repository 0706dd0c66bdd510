// The plan of a cut taken at once from a census read before tells what the dry run of the same
// cut reports: the sizes, the players with their numbers and starts after the crop, the players
// and teams dropped and renumbered, the starts moved and the header counts; a cut or plan that
// the crop refuses is refused alike. Checked on real, sample, whole-file case and generated
// scenarios, and on scenarios whose plots and signs stand out of the usual order, for many boxes.

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crop/crop_error.hpp"
#include "crop/crop_run.hpp"
#include "scenario/summary.hpp"
#include "temp_folder.hpp"

#ifdef CROPPER_WITH_GENERATOR
#include "generator.hpp"
#endif

namespace {

namespace fs = std::filesystem;
using crop::CropCounts;
using crop::CropReport;

// What the dry run or the plan of a cut told: its report, or the refusal.
struct Answer {
    std::optional<CropReport> report;
    std::string refusal;
};

template <class Run>
Answer AnswerOf(Run run) {
    try {
        return {run(), {}};
    } catch (const std::exception& failure) {
        return {std::nullopt, failure.what()};
    }
}

// Each player's number, number after the crop and start after it, without what the passes count.
std::vector<crop::PlayerOutcome> PlannedPlayers(const CropReport& report) {
    std::vector<crop::PlayerOutcome> players;
    for (const crop::PlayerOutcome& player : report.players) {
        players.push_back({player.number, player.keptAs, 0, 0, 0, 0, player.startAfter});
    }
    return players;
}

void ExpectSamePlan(const CropReport& planned, const CropReport& dryRun) {
    EXPECT_EQ(planned.before.GridWidth, dryRun.before.GridWidth);
    EXPECT_EQ(planned.before.GridHeight, dryRun.before.GridHeight);
    EXPECT_EQ(planned.after.GridWidth, dryRun.after.GridWidth);
    EXPECT_EQ(planned.after.GridHeight, dryRun.after.GridHeight);
    EXPECT_EQ(planned.options, dryRun.options);
    EXPECT_EQ(PlannedPlayers(planned), PlannedPlayers(dryRun));
    EXPECT_EQ(planned.droppedPlayers, dryRun.droppedPlayers);
    EXPECT_EQ(planned.droppedTeams, dryRun.droppedTeams);
    EXPECT_EQ(planned.renumberedPlayers, dryRun.renumberedPlayers);
    EXPECT_EQ(planned.renumberedTeams, dryRun.renumberedTeams);
    EXPECT_EQ(planned.movedStarts, dryRun.movedStarts);
    EXPECT_EQ(planned.plotCount, dryRun.plotCount);
    EXPECT_EQ(planned.signCount, dryRun.signCount);
}

// Seeded cuts of a map of size: most edges cut, now and then by a count out of its range, now
// and then not at all, with both options either way; and a cut of every edge alone.
std::vector<crop::CropRequest> Cuts(const std::string& path, scenario::MapSize size, int boxes) {
    std::mt19937 random(static_cast<std::uint32_t>(size.GridWidth * 7919 + size.GridHeight));
    const auto count = [&random](std::int32_t extent) -> std::optional<std::int32_t> {
        if (random() % 5 == 0) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(extent + 1));
    };
    std::vector<crop::CropRequest> requests;
    for (int box = 0; box < boxes; ++box) {
        CropCounts counts;
        counts.left = count(size.GridWidth / 2);
        counts.right = count(size.GridWidth / 2);
        counts.bottom = count(size.GridHeight / 2);
        counts.top = count(size.GridHeight / 2);
        crop::CropRequest& request = requests.emplace_back(crop::CropRequest{path, counts, size});
        request.options = {random() % 2 == 0, random() % 3 == 0};
    }
    for (const crop::CropEdge edge : crop::kCropEdges) {
        requests.push_back({path, CropCounts(edge, 1), size});
    }
    return requests;
}

// For every cut of a copy of scenario, the plan taken from the census read once agrees with the
// dry run of the cut. Returns how many dry runs made a report.
int ExpectPlansAgree(const fs::path& scenario, int boxes) {
    SCOPED_TRACE(scenario.string());
    const testing_support::TempFolder folder;
    const std::string path = folder.Write("copy", testing_support::ReadBytes(scenario.string()));
    const scenario::MapSize size = scenario::ReadMapSize(path);
    std::optional<crop::ScenarioCensus> read;
    try {
        read = crop::ReadCensus(path);
    } catch (const std::exception&) {
        // A scenario whose census fails is refused by every crop alike.
        const Answer dryRun = AnswerOf([&] {
            return crop::DryRunCrop({path, CropCounts::Box(0, 0, 0, 0), size});
        });
        EXPECT_FALSE(dryRun.report);
        return 0;
    }
    int reports = 0;
    for (const crop::CropRequest& request : Cuts(path, size, boxes)) {
        SCOPED_TRACE(::testing::Message() << "left " << request.counts.left.value_or(-1)
                                          << " right " << request.counts.right.value_or(-1)
                                          << " bottom " << request.counts.bottom.value_or(-1)
                                          << " top " << request.counts.top.value_or(-1)
                                          << " keep starts " << request.options.keepStarts);
        const Answer planned = AnswerOf([&] { return crop::PlannedCrop(request, *read); });
        const Answer dryRun = AnswerOf([&] { return crop::DryRunCrop(request); });
        if (!planned.report) {
            // What the plan refuses, the crop refuses before it reads the text again.
            EXPECT_EQ(planned.refusal, dryRun.refusal);
        } else if (dryRun.report) {
            ExpectSamePlan(*planned.report, *dryRun.report);
            ++reports;
        }
    }
    return reports;
}

std::vector<fs::path> ScenariosIn(const fs::path& folder, const std::string& name) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().find(name) != std::string::npos) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(PlannedCrop, AgreesWithTheDryRunOnRealScenarios) {
    const auto scenarios = testing_support::CorpusScenarios();
    if (scenarios.empty()) {
        GTEST_SKIP() << "no corpus folder";
    }
    int reports = 0;
    for (const fs::path& scenario : scenarios) {
        reports += ExpectPlansAgree(scenario, 40);
    }
    EXPECT_GT(reports, 0);
}

TEST(PlannedCrop, AgreesWithTheDryRunOnTheSampleMapsAndTheWholeFileCases) {
    std::vector<fs::path> scenarios = ScenariosIn(CROPPER_SAMPLE_MAPS, ".CivBeyondSwordWBSave");
    for (const fs::path& input : ScenariosIn(CROPPER_CLI_CASES, "input.CivBeyondSwordWBSave")) {
        scenarios.push_back(input);
    }
    ASSERT_GT(scenarios.size(), 10u);
    int reports = 0;
    for (const fs::path& scenario : scenarios) {
        reports += ExpectPlansAgree(scenario, 25);
    }
    EXPECT_GT(reports, 0);
}

#ifdef CROPPER_WITH_GENERATOR
TEST(PlannedCrop, AgreesWithTheDryRunOnGeneratedMaps) {
    const testing_support::TempFolder folder;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        scenario_gen::GeneratorOptions options;
        options.width = static_cast<std::int32_t>(6 + seed * 3);
        options.height = static_cast<std::int32_t>(5 + seed * 2);
        options.players = static_cast<std::int32_t>(2 + seed);
        options.slots = options.players + static_cast<std::int32_t>(seed % 3);
        options.settlers = static_cast<std::int32_t>(seed % 3);
        options.seed = seed;
        const fs::path path = folder.Path() / ("gen" + std::to_string(seed));
        scenario_gen::WriteScenarioFile(options, path.string());
        EXPECT_GT(ExpectPlansAgree(path, 30), 0);
    }
}
#endif

// Plots written column by column, one of them without x and one without y; signs before the map
// header, among the plot blocks that the game reads, past the sign count and of no player.
std::string OutOfOrderScenario(bool signCounted) {
    std::string text =
        "BeginTeam\n\tTeamID=0\nEndTeam\nBeginTeam\n\tTeamID=1\nEndTeam\n"
        "BeginTeam\n\tTeamID=2\nEndTeam\n"
        "BeginPlayer\n\tTeam=0\n\tCivType=CIV_A\n\tStartingX=0, StartingY=3\nEndPlayer\n"
        "BeginPlayer\n\tTeam=1\n\tCivType=CIV_B\n\tStartingX=3, StartingY=0\nEndPlayer\n"
        "BeginPlayer\n\tTeam=2\n\tCivType=CIV_C\n\tStartingX=2, StartingY=2\nEndPlayer\n"
        "BeginSign\n\tplotX=0\n\tplotY=0\n\tplayerType=0\nEndSign\n"
        "BeginMap\n\tgrid width=4\n\tgrid height=4\n\tnum plots written=15\n";
    text += signCounted ? "\tnum signs written=2\nEndMap\n" : "EndMap\n";
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            const std::string place =
                x == 1 && y == 1   ? "\ty=1\n"
                : x == 2 && y == 1 ? "\tx=2\n"
                                   : "\tx=" + std::to_string(x) + ",y=" + std::to_string(y) + "\n";
            text += "BeginPlot\n" + place + "\tPlotType=2\n";
            if (x == 3 && y == 3) {
                text += "\tBeginUnit\n\t\tUnitType=UNIT_SETTLER, UnitOwner=2\n\tEndUnit\n";
            }
            text += "EndPlot\n";
            if ((x + y) % 5 == 2) {
                text += "BeginSign\n\tplotX=" + std::to_string(y) +
                        "\n\tplotY=" + std::to_string(x) +
                        "\n\tplayerType=" + std::to_string(x % 3) + "\nEndSign\n";
            }
        }
    }
    for (int sign = 0; sign < 4; ++sign) {
        text += "BeginSign\n\tplotX=" + std::to_string(sign) +
                "\n\tplotY=" + std::to_string(3 - sign) +
                "\n\tplayerType=" + std::to_string(sign * 3 - 1) + "\nEndSign\n";
    }
    return text;
}

TEST(PlannedCrop, AgreesWithTheDryRunWherePlotsAndSignsStandOutOfOrder) {
    const testing_support::TempFolder folder;
    for (const bool signCounted : {true, false}) {
        EXPECT_GT(ExpectPlansAgree(folder.Write("odd" + std::to_string(signCounted),
                                                OutOfOrderScenario(signCounted)),
                                   80),
                  0);
    }
}

// A 2 x 2 map written column by column, of which the game reads three plot blocks, then a sign
// that it skips among them, standing before the last one, and one that it reads; both on 0,1.
constexpr const char* kSkippedSign =
    "BeginMap\n\tgrid width=2\n\tgrid height=2\n\tnum plots written=3\n"
    "\tnum signs written=1\nEndMap\n"
    "BeginPlot\n\tx=0,y=0\nEndPlot\nBeginPlot\n\tx=0,y=1\nEndPlot\n"
    "BeginSign\n\tplotX=0\n\tplotY=1\n\tplayerType=-1\nEndSign\n"
    "BeginPlot\n\tx=1,y=0\nEndPlot\nBeginPlot\n\tx=1,y=1\nEndPlot\n"
    "BeginSign\n\tplotX=0\n\tplotY=1\n\tplayerType=-1\nEndSign\n";

// The read plots that a cut keeps, and whether the skipped sign would be read after the crop:
// where no read plot that the crop keeps stands after it.
TEST(PlannedCrop, CountsTheKeptReadPlotsAndFindsASkippedSignThatWouldBeRead) {
    struct Case {
        CropCounts counts;
        std::optional<crop::HeaderCountWritten> plotCount;
        bool refused;
    };
    const std::vector<Case> cases = {
        {CropCounts(crop::CropEdge::Left, 1), crop::HeaderCountWritten{1, 2}, false},
        {CropCounts(crop::CropEdge::Bottom, 1), crop::HeaderCountWritten{1, 2}, true},
        {CropCounts(crop::CropEdge::Top, 1), std::nullopt, false},
        {CropCounts(crop::CropEdge::Right, 1), std::nullopt, true},
        {CropCounts::Box(0, 0, 0, 0), crop::HeaderCountWritten{3, 4}, false},
    };
    const testing_support::TempFolder folder;
    const std::string path = folder.Write("skipped", kSkippedSign);
    const crop::ScenarioCensus census = crop::ReadCensus(path);
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "left " << test.counts.left.value_or(-1) << " bottom "
                     << test.counts.bottom.value_or(-1) << " top " << test.counts.top.value_or(-1));
        const crop::CropRequest request{path, test.counts, {2, 2}};
        if (test.refused) {
            try {
                crop::PlannedCrop(request, census);
                ADD_FAILURE() << "not refused";
            } catch (const crop::CropError& refusal) {
                EXPECT_EQ(refusal.GetKind(), crop::CropError::Kind::UnreadSignWouldBeRead);
                EXPECT_NE(std::string(refusal.what()).find("line 13"), std::string::npos)
                    << refusal.what();
            }
        } else {
            EXPECT_EQ(crop::PlannedCrop(request, census).plotCount, test.plotCount);
        }
    }
}

// A 4 x 3 map whose plot blocks stand in the order of places, of which the game reads nine.
std::string MapOfPlaces(const std::vector<std::pair<int, int>>& places) {
    std::string text = "BeginMap\n\tgrid width=4\n\tgrid height=3\n\tnum plots written=9\nEndMap\n";
    for (const auto& [x, y] : places) {
        text += "BeginPlot\n\tx=" + std::to_string(x) + ",y=" + std::to_string(y) + "\nEndPlot\n";
    }
    return text;
}

// Every box of a map whose plots stand column by column, row by row or scattered writes the count
// of the read plots that it keeps, told where it is not the plots of the map.
TEST(PlannedCrop, CountsTheKeptReadPlotsWhateverTheOrderOfThePlots) {
    std::vector<std::pair<int, int>> byColumn;
    std::vector<std::pair<int, int>> byRow;
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 3; ++b) {
            byColumn.emplace_back(a, b);
        }
    }
    for (int b = 0; b < 3; ++b) {
        for (int a = 0; a < 4; ++a) {
            byRow.emplace_back(a, b);
        }
    }
    std::vector<std::pair<int, int>> scattered = byRow;
    std::shuffle(scattered.begin(), scattered.end(), std::mt19937(7));
    const testing_support::TempFolder folder;
    for (const auto& places : {byColumn, byRow, scattered}) {
        const std::string path = folder.Write("map", MapOfPlaces(places));
        const crop::ScenarioCensus census = crop::ReadCensus(path);
        for (int left = 0; left < 4; ++left) {
            for (int right = 0; left + right < 4; ++right) {
                for (int bottom = 0; bottom < 3; ++bottom) {
                    for (int top = 0; bottom + top < 3; ++top) {
                        std::int64_t kept = 0;
                        for (std::size_t i = 0; i < 9; ++i) {
                            const auto [x, y] = places[i];
                            kept += x >= left && x < 4 - right && y >= bottom && y < 3 - top;
                        }
                        const std::int64_t blocks = (4 - left - right) * (3 - bottom - top);
                        const auto expected =
                            kept == blocks ? std::nullopt
                                           : std::optional(crop::HeaderCountWritten{kept, blocks});
                        SCOPED_TRACE(::testing::Message() << left << right << bottom << top);
                        EXPECT_EQ(
                            crop::PlannedCrop(
                                {path, CropCounts::Box(left, right, bottom, top), {4, 3}}, census)
                                .plotCount,
                            expected);
                    }
                }
            }
        }
    }
}

// A census read before the scenario changed size is refused, as the crop refuses a summary that
// no longer holds.
TEST(PlannedCrop, RefusesACensusOfAnotherSize) {
    const testing_support::TempFolder folder;
    const std::string path = folder.Write("odd", OutOfOrderScenario(true));
    const crop::ScenarioCensus census = crop::ReadCensus(path);
    EXPECT_THROW(crop::PlannedCrop({path, CropCounts::Box(0, 0, 0, 1), {5, 4}}, census),
                 crop::CropError);
}

}  // namespace
