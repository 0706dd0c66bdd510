#pragma once
// The three passes of a crop run. Each takes the lines of its input one by one; what a pass
// leaves in the line is written, unless it is empty. At the end of its input a pass writes
// whatever block it still holds, as it stands.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crop/block_structure.hpp"
#include "crop/census.hpp"
#include "crop/crop_plan.hpp"
#include "crop/crop_report.hpp"
#include "crop/current_line.hpp"
#include "crop/work_lists.hpp"
#include "scenario/text_file.hpp"

namespace crop {

// Runs a pass over every line of in, writing to out; each line is read where the pass finds it.
template <class Pass>
void RunLineLoop(scenario::LineReader& in, LineSink& out, Pass& pass) {
    CurrentLine line;
    while (!in.AtEnd()) {
        line.Reset(in.ReadLine(), pass.Block());
        pass.Take(line, out);
        if (!line.Text().empty()) {
            out.WriteLines(line.Text(), line.Lines());
        }
    }
    pass.Finish(out);
}

// Pass 1: records every settler with the plot it stands on, the players, teams, signs, map size,
// counts and read plots of the scenario, whatever the cut, and checks the block structure.
class CensusPass {
  public:
    CensusPass(WorkLists& lists, Census& census) : lists_(lists), census_(census) {}
    // The block that the next line stands in.
    BlockKind Block() const { return structure_.Current(); }
    // Throws CropError for a broken block structure or too many blocks or settlers,
    // scenario::EConvertError for a number that is no integer text.
    void Take(CurrentLine& line, LineSink& out);
    // Throws CropError when a block is left open at the end of the scenario, or when fewer plot
    // blocks follow the map header than its count says.
    void Finish(LineSink& out);

  private:
    // The plot block being read: its coordinates and the owners of its settlers.
    struct PlotInCensus {
        std::optional<std::int32_t> x;
        std::optional<std::int32_t> y;
        std::vector<std::string> settlers;
    };
    // The unit block being read: its owner's text and whether it is a settler.
    struct UnitInCensus {
        std::optional<std::string> owner;
        bool settler = false;
    };

    void FollowBlocks(BlockKind before, BlockKind after);
    void OpenBlock(BlockKind kind);
    void CloseBlock(BlockKind kind);
    void TakePlayerLine(CurrentLine& line);
    void TakeHeaderLine(CurrentLine& line);
    static void TakeNumberPair(CurrentLine& line, LineKey key, std::optional<std::int32_t>& x,
                               std::optional<std::int32_t>& y);
    void TakePlotCoordinates(CurrentLine& line);
    void TakeUnitLine(CurrentLine& line);
    void TakeSignLine(CurrentLine& line);
    void TakeMapSize(CurrentLine& line);
    void RecordUnit();
    void RecordSettlers();
    void CountPlot();
    void RecordReadPlot();
    void CountSign();

    WorkLists& lists_;
    Census& census_;
    BlockStructureCheck structure_;
    PlotInCensus plot_;
    UnitInCensus unit_;
    SignRecord sign_;
    std::int64_t signLine_ = 0;
    // Whether the map header is read, and whether the game reads signs from here on.
    bool headerRead_ = false;
    bool signsRead_ = false;
    std::int64_t signsAfterPlots_ = 0;
    std::int64_t readPlots_ = 0;
};

// Pass 2: plot blocks, player blocks with their placeholders, signs and the map header.
class PlotAndPlayerPass {
  public:
    PlotAndPlayerPass(const CropPlan& plan, CropReport& report) : plan_(plan), report_(report) {}
    BlockKind Block() const { return blocks_.Current(); }
    void Take(CurrentLine& line, LineSink& out);
    void Finish(LineSink& out);

  private:
    void CropPlotBlock(CurrentLine& line, LineSink& out);
    void MovePlotCoordinates(CurrentLine& line);
    void CountOwnedBlocks(CurrentLine& line, BlockKind before);
    void RecordCitiesOfDroppedPlayers();
    void CountPlayersThings(bool plotDropped);
    void CropPlayerBlock(CurrentLine& line, LineSink& out);
    void RenumberPlayerTeam(CurrentLine& line);
    void RewriteStart(CurrentLine& line);
    void RenumberAttitude(CurrentLine& line) const;
    void CropSign(CurrentLine& line, LineSink& out);
    void RewriteMapHeader(CurrentLine& line) const;
    void WritePlaceholderPlayers(const CurrentLine& line, LineSink& out) const;

    const CropPlan& plan_;
    CropReport& report_;
    scenario::BlockTracker blocks_;
    BlockBuffer plot_;
    std::optional<std::int32_t> plotX_;
    std::optional<std::int32_t> plotY_;
    // The owner of each unit and city of the plot, and the owner of the unit or city open in it.
    std::vector<std::int32_t> plotUnitOwners_;
    std::vector<std::int32_t> plotCityOwners_;
    std::optional<std::int32_t> ownerInPlot_;
    BlockBuffer player_;
    std::int32_t playerNumber_ = -1;
    std::int32_t droppedPlayers_ = 0;
    std::int32_t lastNewTeam_ = 0;
    BlockBuffer sign_;
    SignRecord signRecord_;
};

// Pass 3: team blocks with their placeholders, and every owner: units, cities and culture.
class TeamAndOwnerPass {
  public:
    TeamAndOwnerPass(const CropPlan& plan, CropReport& report) : plan_(plan), report_(report) {}
    BlockKind Block() const { return blocks_.Current(); }
    void Take(CurrentLine& line, LineSink& out);
    void Finish(LineSink& out);

  private:
    void CropTeamBlock(CurrentLine& line, LineSink& out);
    void RenumberTeamId(CurrentLine& line) const;
    void RenumberContact(CurrentLine& line) const;
    void RenumberRelations(CurrentLine& line) const;
    void WritePlaceholderTeams(const CurrentLine& line, LineSink& out);
    void OpenOwnedBlocks(const CurrentLine& line, LineSink& out);
    void RenumberUnitOwner(CurrentLine& line);
    void RenumberCityOwner(CurrentLine& line);
    void RenumberCulture(CurrentLine& line) const;
    void RemoveTeamReveal(CurrentLine& line) const;
    void CollectOwnedBlocks(CurrentLine& line);

    const CropPlan& plan_;
    CropReport& report_;
    scenario::BlockTracker blocks_;
    BlockBuffer team_;
    std::int32_t teamNumber_ = -1;
    std::int32_t droppedTeamBlocks_ = 0;
    bool teamsInserted_ = false;
    // A unit or city open, and the owner that the game reads last in it.
    BlockBuffer unit_;
    BlockBuffer city_;
    std::optional<std::int32_t> owner_;
};

// Follows the block marker that a line holds, if any.
inline void FollowMarker(scenario::BlockTracker& blocks, const CurrentLine& line) {
    if (const scenario::BlockMarker* marker = line.Keys().Marker()) {
        blocks.Take(*marker);
    }
}

}  // namespace crop
