// The generator writes scenarios that the scenario core reads as the map it was asked for, with
// the structure that a crop relies on.

#include "generator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "scenario/summary.hpp"
#include "scenario_reading.hpp"
#include "temp_folder.hpp"

namespace scenario_gen {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GeneratorOptions, outside the unnamed one. The text also serves as a test name through NameOf,
// which limits it to letters, digits and underscores. Names must differ within a suite: cases that
// differ only in seed, line end or other units would clash.
void PrintTo(const GeneratorOptions& options, std::ostream* out) {
    *out << options.width << "x" << options.height << "_" << options.players << "players_"
         << SlotCount(options) << "slots_" << options.settlers << "settlers";
}

namespace {

using gen_testing::Coordinates;
using gen_testing::ReadScenario;

std::string Generated(const GeneratorOptions& options) {
    std::ostringstream out;
    WriteScenario(options, out);
    return out.str();
}

// Sets just the dimensions and counts; settlers, seed, line end and the rest keep their defaults.
GeneratorOptions Map(std::int32_t width, std::int32_t height, std::int32_t players,
                     std::int32_t slots) {
    GeneratorOptions options;
    options.width = width;
    options.height = height;
    options.players = players;
    options.slots = slots;
    return options;
}

// Stands in for the summary's display and keeps what the tests compare. A label shown twice keeps
// its last value, while description lines are joined with nothing between them.
class ValueRecorder : public scenario::SummarySink {
  public:
    void ClearDescription() override {}
    void ClearOptions() override {}
    void ResetToCaptions() override {}
    void CheckVictory(int) override {}
    void ShowValue(scenario::SummaryLabel label, std::string_view value) override {
        values[label] = value;
    }
    void AddDescription(std::string_view line) override { description += line; }
    void AddOption(std::string_view) override {}

    std::map<scenario::SummaryLabel, std::string> values;
    std::string description;
};

struct SummaryCase {
    GeneratorOptions options;
    std::string teams;  // empty: no team at all
};

void PrintTo(const SummaryCase& summaryCase, std::ostream* out) {
    PrintTo(summaryCase.options, out);
}

// The parameter as a test name.
template <typename Param>
std::string NameOf(const testing::TestParamInfo<Param>& info) {
    return testing::PrintToString(info.param);
}

class GeneratedSummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(GeneratedSummary, ShowsTheSizeAndTeamsAskedFor) {
    GeneratorOptions options = GetParam().options;
    options.description = "Two islands";
    testing_support::TempFolder folder;
    const std::string path = folder.File("generated.CivBeyondSwordWBSave");
    // The summary takes a path, so this test goes through a real file, where most others generate
    // into a string.
    WriteScenarioFile(options, path);

    ValueRecorder sink;
    scenario::MapSize size;
    scenario::RunSummary(path, sink, size);

    EXPECT_EQ(size.GridWidth, options.width);
    EXPECT_EQ(size.GridHeight, options.height);
    // Indexing the map adds an empty string for a label that was never shown, so the case without
    // teams passes whether the summary shows an empty value or none.
    EXPECT_EQ(sink.values[scenario::SummaryLabel::Teams], GetParam().teams);
    // The summary shows the line as read less its key: the TAB before it stays.
    EXPECT_EQ(sink.description, "\tTwo islands");
}

GeneratorOptions WithCrLf(GeneratorOptions options) {
    options.lineEnd = LineEnd::CrLf;
    return options;
}

// With 7 players and 2 slots the expected count is 7, so players beyond the slots still get teams.
// The last case is the smallest map, a single plot with nobody on it.
INSTANTIATE_TEST_SUITE_P(Maps, GeneratedSummary,
                         testing::Values(SummaryCase{Map(20, 12, 4, 18), "18"},
                                         SummaryCase{WithCrLf(Map(40, 24, 6, 18)), "18"},
                                         SummaryCase{Map(5, 3, 7, 2), "7"},
                                         SummaryCase{Map(1, 1, 0, 0), ""}),
                         NameOf<SummaryCase>);

TEST(Generator, WritesOnePlotBlockPerPlotColumnByColumn) {
    const auto reading = ReadScenario(Generated(Map(7, 5, 2, 18)));

    // The vectors are compared in order, so a generator that went row by row would fail even with
    // the right set of plots. The count in the header and the number of closed blocks must both be
    // 7 * 5 = 35.
    std::vector<Coordinates> expected;
    for (std::int32_t x = 0; x < 7; ++x) {
        for (std::int32_t y = 0; y < 5; ++y) {
            expected.push_back({x, y});
        }
    }
    EXPECT_EQ(reading.plots, expected);
    EXPECT_EQ(reading.endPlots, 35);
    EXPECT_EQ(reading.plotsWritten, 35);
}

class GeneratedPlayers : public testing::TestWithParam<GeneratorOptions> {};

TEST_P(GeneratedPlayers, StartOnDistinctPlotsWithTheirOwnSettlers) {
    const GeneratorOptions& options = GetParam();
    const auto reading = ReadScenario(Generated(options));

    std::set<Coordinates> starts;
    for (std::int32_t player = 0; player < options.players; ++player) {
        // An assertion, not an expectation: it ends the test before the lookup below can throw for
        // a missing player.
        ASSERT_TRUE(reading.starts.contains(player)) << "player " << player;
        const Coordinates start = reading.starts.at(player);
        EXPECT_TRUE(start.first >= 0 && start.first < options.width) << "player " << player;
        EXPECT_TRUE(start.second >= 0 && start.second < options.height) << "player " << player;
        starts.insert(start);
        // Owner and plot are matched together, so another player's settler on this start does not
        // count.
        const auto ownSettler =
            std::find(reading.settlers.begin(), reading.settlers.end(), std::pair{player, start});
        EXPECT_NE(ownSettler, reading.settlers.end()) << "player " << player;
        EXPECT_NE(reading.reveals.at(start).find(std::to_string(player) + ","), std::string::npos);
    }
    // The set drops duplicates, so two players sharing a start would make it smaller than the
    // number of players. The next check makes sure that slots without a player have no start.
    EXPECT_EQ(starts.size(), static_cast<std::size_t>(options.players));
    EXPECT_EQ(reading.starts.size(), static_cast<std::size_t>(options.players));
    EXPECT_EQ(reading.settlers.size(),
              static_cast<std::size_t>(options.players * options.settlers));
}

GeneratorOptions WithUnits(GeneratorOptions options, std::int32_t settlers, std::int32_t others) {
    options.settlers = settlers;
    options.otherUnits = others;
    return options;
}

// These cases crowd the starts: nine players fill all nine plots of a 3 x 3 map, and others
// squeeze them into one column, two rows or a single long row. The second case expects 5 * 3 = 15
// settlers, and its four other units must not be counted among them.
INSTANTIATE_TEST_SUITE_P(Maps, GeneratedPlayers,
                         testing::Values(Map(30, 20, 5, 18), WithUnits(Map(30, 20, 5, 8), 3, 4),
                                         Map(3, 3, 9, 9), Map(1, 9, 5, 18), Map(50, 2, 18, 18),
                                         Map(1000, 1, 40, 40)),
                         NameOf<GeneratorOptions>);

TEST(Generator, NumbersTeamsAndPlayersAsTheGameDoes) {
    // Three players in five slots: teams and players are numbered 0 to 4, so vacant slots are
    // written too.
    const auto reading = ReadScenario(Generated(Map(12, 10, 3, 5)));

    const std::vector<std::int32_t> numbers{0, 1, 2, 3, 4};
    EXPECT_EQ(reading.teamIds, numbers);
    EXPECT_EQ(reading.playerTeams, numbers);
    for (std::int32_t team : numbers) {
        const auto& contacts = reading.contacts.at(team);
        EXPECT_NE(std::find(contacts.begin(), contacts.end(), team), contacts.end())
            << "team " << team << " has no contact with itself";
    }
}

TEST(Generator, SameSeedGivesTheSameTextAndAnotherSeedAnotherMap) {
    GeneratorOptions options = Map(24, 16, 4, 18);
    const std::string first = Generated(options);
    EXPECT_EQ(Generated(options), first);
    // The default seed must be something other than 2, or both texts would be of the same map.
    options.seed = 2;
    EXPECT_NE(Generated(options), first);
}

TEST(Generator, EndsEveryLineAsAsked) {
    GeneratorOptions options = Map(6, 4, 2, 4);
    const std::string lf = Generated(options);
    options.lineEnd = LineEnd::CrLf;
    const std::string crlf = Generated(options);

    EXPECT_EQ(lf.find('\r'), std::string::npos);
    EXPECT_EQ(lf.back(), '\n');
    // Taking out every CR must leave the LF text, so the line end changes nothing else. The counts
    // then show that there are as many CRs as lines.
    std::string crlfAsLf = crlf;
    std::erase(crlfAsLf, '\r');
    EXPECT_EQ(crlfAsLf, lf);
    EXPECT_EQ(std::count(crlf.begin(), crlf.end(), '\r'), std::count(lf.begin(), lf.end(), '\n'));
}

TEST(Generator, RefusesOptionsThatGiveNoMap) {
    // The third map would have 4,900,000,000 plots, more than 32 bits can count, and the fourth
    // has four plots for five players. The others have a dimension below one or a negative count.
    const GeneratorOptions refused[] = {
        Map(0, 5, 0, 0),
        Map(5, -1, 0, 0),
        Map(70000, 70000, 1, 1),
        Map(2, 2, 5, 5),
        Map(5, 5, -1, 18),
        Map(5, 5, 2, -1),
        WithUnits(Map(5, 5, 2, 2), -1, 0),
        WithUnits(Map(5, 5, 2, 2), 1, -1),
    };
    testing_support::TempFolder folder;
    for (const GeneratorOptions& options : refused) {
        SCOPED_TRACE(testing::Message() << options.width << "x" << options.height << ", "
                                        << options.players << " players");
        EXPECT_THROW(WriteScenarioFile(options, folder.File("refused")), std::invalid_argument);
        // The options have to be checked before the file is opened, or a refused map would leave
        // an empty file behind.
        EXPECT_FALSE(std::filesystem::exists(folder.File("refused")));
    }
}

TEST(Generator, ReportsAFileThatCannotBeCreated) {
    testing_support::TempFolder folder;
    // The options are valid, but the folder "missing" does not exist. The different exception type
    // tells a failed file from refused options.
    EXPECT_THROW(WriteScenarioFile(Map(4, 4, 1, 1), folder.File("missing/map")),
                 std::runtime_error);
}

}  // namespace
}  // namespace scenario_gen
