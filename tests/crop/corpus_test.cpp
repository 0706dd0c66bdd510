// Crops of copies of real scenarios on every edge: what a map maker relies on afterwards.

#include <filesystem>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "crop_fixture.hpp"
#include "occurrences.hpp"
#include "scenario/summary.hpp"
#include "scenario/text.hpp"

namespace {

using crop::CropEdge;
using crop_testing::LinesWith;
using testing_support::Occurrences;
namespace fs = std::filesystem;

// The number is parsed from everything after the first separator, so "\tnum plots written=12" with
// '=' gives 12. A line without the separator is parsed whole, since npos + 1 wraps to 0.
std::int32_t ValueAfter(const std::string& line, char separator) {
    return scenario::ParseInteger(line.substr(line.find(separator) + 1));
}

// Holds the map part of a written scenario against the size it should have: the count in the
// header and the number of plot blocks both equal width times height, and the coordinate lines
// stay on the grid without repeats. The caller supplies the size, either read back from the file
// or worked out from the cut.
void ExpectConsistentMap(const std::string& text, scenario::MapSize size) {
    const auto plotCount = LinesWith(text, "num plots written");
    // A missing or doubled header line ends this helper here, before plotCount[0] is read; the
    // calling test goes on.
    ASSERT_EQ(plotCount.size(), 1u);
    EXPECT_EQ(ValueAfter(plotCount[0], '='), size.GridWidth * size.GridHeight);
    EXPECT_EQ(LinesWith(text, "BeginPlot").size(),
              static_cast<std::size_t>(size.GridWidth * size.GridHeight));
    std::set<std::pair<int, int>> seen;
    for (const std::string& line : LinesWith(text, "\tx=")) {
        // The fixed offsets need the tab as the first character. In "\tx=12,y=7" the comma is at
        // 5, so x is the 2 characters from 3, "12", and y starts at 8, "7".
        const std::size_t comma = line.find(",y=");
        const int x = scenario::ParseInteger(line.substr(3, comma - 3));
        const int y = scenario::ParseInteger(line.substr(comma + 3));
        EXPECT_TRUE(x >= 0 && x < size.GridWidth && y >= 0 && y < size.GridHeight) << line;
        // The set refuses a pair it already holds, which shows two plots written to the same
        // place, as when a shift is applied to only some of them.
        EXPECT_TRUE(seen.emplace(x, y).second) << "repeated " << line;
    }
}

TEST(CorpusCrop, EveryEdgeLeavesPlotsCoordinatesAndHeaderInAgreement) {
    const auto scenarios = testing_support::CorpusScenarios();
    // Without scenarios the loops would check nothing and the test would pass, so it is reported
    // as skipped instead.
    if (scenarios.empty()) {
        GTEST_SKIP() << "no corpus folder";
    }
    for (const fs::path& scenario : scenarios) {
        for (const CropEdge edge :
             {CropEdge::Bottom, CropEdge::Top, CropEdge::Left, CropEdge::Right}) {
            SCOPED_TRACE(scenario.filename().string() + " edge " +
                         std::to_string(static_cast<int>(edge)));
            // Each edge gets a folder and copy of its own, because the crop rewrites its file and
            // the next edge has to start from the uncropped map.
            const testing_support::TempFolder folder;
            const std::string copy =
                folder.Write("copy", testing_support::ReadBytes(scenario.string()));
            const scenario::MapSize before = scenario::ReadMapSize(copy);
            // Read before the crop overwrites the copy; the block counts at the end are compared
            // with this text.
            const std::string original = testing_support::ReadBytes(copy);
            crop::WorkLists lists;
            crop::RunCrop({copy, crop::CropCounts(edge, 1), before}, lists);
            // The new size comes from the rewritten header rather than from arithmetic, so the
            // next checks test what the crop wrote. A 40 x 24 map cut by 1 on the left must read
            // 39 x 24, and cut at the top 40 x 23.
            const scenario::MapSize after = scenario::ReadMapSize(copy);
            const bool rows = edge == CropEdge::Bottom || edge == CropEdge::Top;
            EXPECT_EQ(after.GridWidth, before.GridWidth - (rows ? 0 : 1));
            EXPECT_EQ(after.GridHeight, before.GridHeight - (rows ? 1 : 0));
            const std::string text = testing_support::ReadBytes(copy);
            ExpectConsistentMap(text, after);
            // Dropping a player or team must not change how many blocks there are, so only the
            // counts are compared here, not what the blocks say.
            EXPECT_EQ(Occurrences(text, "BeginPlayer"), Occurrences(original, "BeginPlayer"));
            EXPECT_EQ(Occurrences(text, "BeginTeam"), Occurrences(original, "BeginTeam"));
        }
    }
}

// A box of a real map keeps what cropping its edges one after another keeps, and agrees with
// itself: plots, coordinates and header.
TEST(CorpusCrop, ABoxKeepsWhatItsEdgesCroppedOneAfterAnotherKeep) {
    const auto scenarios = testing_support::CorpusScenarios();
    if (scenarios.empty()) {
        GTEST_SKIP() << "no corpus folder";
    }
    for (const fs::path& scenario : scenarios) {
        const std::string original = testing_support::ReadBytes(scenario.string());
        const scenario::MapSize size = scenario::ReadMapSize(scenario.string());
        // Division rounds down: a width of 42 gives 10, and the box that takes a quarter from both
        // sides leaves 22 columns. A map under 4 wide gives 0, which cuts nothing there.
        const std::int32_t quarterWidth = size.GridWidth / 4;
        const std::int32_t quarterHeight = size.GridHeight / 4;
        // The boxes go from a rim of one plot, through an uneven cut that spares one edge, to the
        // largest cut that still leaves a map: width - 1 columns and height - 1 rows go, and a
        // single plot stays.
        for (const crop::CropCounts& box :
             {crop::CropCounts::Box(1, 1, 1, 1),
              crop::CropCounts::Box(quarterWidth, quarterWidth, 0, quarterHeight),
              crop::CropCounts::Box(0, size.GridWidth - 1, size.GridHeight - 1, 0)}) {
            SCOPED_TRACE(scenario.filename().string() + " box " + std::to_string(*box.left) + " " +
                         std::to_string(*box.right) + " " + std::to_string(*box.bottom) + " " +
                         std::to_string(*box.top));
            // Both routes start from the same text and write only to temporary folders, so the
            // corpus file itself is never cropped.
            const std::string text = crop_testing::CropBox(original, box, size).text;
            const scenario::MapSize after{size.GridWidth - *box.left - *box.right,
                                          size.GridHeight - *box.bottom - *box.top};
            ExpectConsistentMap(text, after);
            EXPECT_EQ(crop_testing::PlayersAndMap(text),
                      crop_testing::PlayersAndMap(
                          crop_testing::CropEdgesOneAfterAnother(original, box, size)));
        }
    }
}

}  // namespace

namespace {

// Compares the resulting size, who is dropped and how many cities, units and signs go. Dropped
// players are matched by position, so both reports must list them in the same order.
void ExpectSameReport(const crop::CropReport& dry, const crop::CropReport& real) {
    EXPECT_EQ(dry.after.GridWidth, real.after.GridWidth);
    EXPECT_EQ(dry.after.GridHeight, real.after.GridHeight);
    // Unequal lengths stop the comparison here, since the loop indexes both lists by the length of
    // the first.
    ASSERT_EQ(dry.droppedPlayers.size(), real.droppedPlayers.size());
    for (std::size_t i = 0; i < dry.droppedPlayers.size(); ++i) {
        EXPECT_EQ(dry.droppedPlayers[i].number, real.droppedPlayers[i].number);
        EXPECT_EQ(dry.droppedPlayers[i].civilization, real.droppedPlayers[i].civilization);
    }
    EXPECT_EQ(dry.droppedTeams, real.droppedTeams);
    EXPECT_EQ(dry.droppedCities, real.droppedCities);
    EXPECT_EQ(dry.droppedUnits, real.droppedUnits);
    EXPECT_EQ(dry.droppedSigns, real.droppedSigns);
}

TEST(CorpusCrop, TheDryRunTellsWhatTheCropDoes) {
    const auto scenarios = testing_support::CorpusScenarios();
    if (scenarios.empty()) {
        GTEST_SKIP() << "no corpus folder";
    }
    for (const fs::path& scenario : scenarios) {
        const std::string original = testing_support::ReadBytes(scenario.string());
        for (const CropEdge edge :
             {CropEdge::Bottom, CropEdge::Top, CropEdge::Left, CropEdge::Right}) {
            // A count of 0 covers the crop that removes no plots, where the two reports still have
            // to agree.
            for (const std::int32_t tiles : {0, 1, 3, 6}) {
                SCOPED_TRACE(scenario.filename().string() + " edge " +
                             std::to_string(static_cast<int>(edge)) + " tiles " +
                             std::to_string(tiles));
                const testing_support::TempFolder folder;
                const std::string copy = folder.Write("copy", original);
                const crop::CropRequest request{copy, crop::CropCounts(edge, tiles),
                                                scenario::ReadMapSize(copy)};
                // The dry run has to come first: the real crop rewrites the copy, and the size in
                // the shared request describes the map only until then.
                const auto dry = crop::DryRunCrop(request);
                // The dry run may neither touch the scenario nor leave another file beside it.
                // This also ensures that the real crop below works on the same input.
                EXPECT_EQ(testing_support::ReadBytes(copy), original);
                EXPECT_EQ(folder.Entries(), std::vector<std::string>{"copy"});
                crop::WorkLists lists;
                const auto real = crop::RunCrop(request, lists);
                ExpectSameReport(dry, real);
            }
        }
    }
}

}  // namespace
