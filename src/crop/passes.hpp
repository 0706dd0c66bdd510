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

// Runs a pass over every line of in, writing to out.
template <class Pass>
void RunLineLoop(scenario::LineReader& in, LineSink& out, Pass& pass) {
    CurrentLine line;
    while (!in.AtEnd()) {
        line.Reset(in.ReadLine());
        pass.Take(line, out);
        if (!line.Text().empty()) {
            out.WriteLines(line.Text(), line.Lines());
        }
    }
    pass.Finish(out);
}

// Pass 1: records every settler with the plot it stands on, the players, teams, signs and map
// size of the scenario, and checks the block structure.
class CensusPass {
  public:
    CensusPass(const CropSettings& crop, WorkLists& lists, Census& census)
        : crop_(crop), lists_(lists), census_(census) {}
    // Throws CropError for a broken block structure or too many blocks or settlers,
    // scenario::EConvertError for a number that is no integer text.
    void Take(CurrentLine& line, LineSink& out);
    // Throws CropError when a block is left open at the end of the scenario.
    void Finish(LineSink& out);

  private:
    void OpenBlock(BlockKind kind);
    void CloseBlock(BlockKind kind);
    void TakeTeamLine(const CurrentLine& line);
    void TakePlayerLine(const CurrentLine& line);
    void TakePlotLine(const CurrentLine& line);
    void TakeSignLine(const CurrentLine& line);
    void TakeMapSize(const CurrentLine& line);
    void RecordSettlers();

    const CropSettings& crop_;
    WorkLists& lists_;
    Census& census_;
    BlockStructureCheck structure_;
    // The plot block being read: its coordinates and the owners of its settlers.
    std::optional<std::int32_t> plotX_;
    std::optional<std::int32_t> plotY_;
    std::vector<std::string> plotSettlers_;
    SignRecord sign_;
};

// Pass 2: plot blocks, player blocks with their placeholders, signs and the map header.
class PlotAndPlayerPass {
  public:
    PlotAndPlayerPass(const CropPlan& plan, CropReport& report) : plan_(plan), report_(report) {}
    void Take(CurrentLine& line, LineSink& out);
    void Finish(LineSink& out);

  private:
    void CropPlotBlock(CurrentLine& line, LineSink& out);
    void MovePlotCoordinates(CurrentLine& line);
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
    BlockBuffer plot_;
    std::optional<std::int32_t> plotX_;
    std::optional<std::int32_t> plotY_;
    std::int64_t plotUnits_ = 0;
    std::int64_t plotCities_ = 0;
    std::vector<std::int32_t> plotCityOwners_;
    std::vector<std::int32_t> plotUnitOwners_;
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
    void Take(CurrentLine& line, LineSink& out);
    void Finish(LineSink& out);

  private:
    void CropTeamBlock(CurrentLine& line, LineSink& out);
    void RenumberTeamId(CurrentLine& line);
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
    BlockBuffer team_;
    std::optional<std::int32_t> teamId_;
    std::int32_t droppedTeamBlocks_ = 0;
    bool teamsInserted_ = false;
    BlockBuffer unit_;
    BlockBuffer city_;
};

}  // namespace crop
