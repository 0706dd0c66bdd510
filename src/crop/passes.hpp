#pragma once
// The three passes of a crop run. Each takes the lines of its input one by one; what a pass
// leaves in the line is written, unless it is empty.

#include <string>

#include "crop/block_structure.hpp"
#include "crop/dropped_teams.hpp"
#include "crop/run_state.hpp"
#include "scenario/text_file.hpp"

namespace crop {

// Runs a pass over every line of in, writing to out.
template <class Pass>
void RunLineLoop(scenario::LineReader& in, scenario::LineWriter& out, Pass& pass) {
    std::string text;
    while (!in.AtEnd()) {
        in.ReadLine(text);
        CurrentLine line(text);
        pass.Take(line, out);
        if (!text.empty()) {
            out.WriteLine(text);
        }
    }
}

// Pass 1: records every settler with the plot it stands on, and checks the block structure.
class SettlerCensus {
  public:
    SettlerCensus(RunState& state, WorkLists& lists) : state_(state), lists_(lists) {}
    void Take(CurrentLine& line, scenario::LineWriter& out);
    // Throws CropError when a block is left open at the end of the scenario.
    void Finish() const { structure_.Finish(); }

  private:
    RunState& state_;
    WorkLists& lists_;
    BlockStructureCheck structure_;
};

// Pass 2: plot blocks, player blocks with their placeholders, and the map header.
class PlotAndPlayerPass {
  public:
    PlotAndPlayerPass(const CropSettings& crop, RunState& state, WorkLists& lists)
        : crop_(crop), state_(state), lists_(lists) {}
    void Take(CurrentLine& line, scenario::LineWriter& out);

  private:
    const CropSettings& crop_;
    RunState& state_;
    WorkLists& lists_;
};

// Pass 3: team blocks with their placeholders, unit owners and team reveals.
class TeamPass {
  public:
    // Throws scenario::EConvertError for a dropped-team entry that is no integer text.
    TeamPass(RunState& state, const WorkLists& lists)
        : state_(state), dropped_(lists.droppedTeams) {}
    void Take(CurrentLine& line, scenario::LineWriter& out);

  private:
    RunState& state_;
    DroppedTeams dropped_;
};

// The steps of pass 2, in the order the pass runs them.
void CropPlotBlock(const CropSettings& crop, RunState& state, CurrentLine& line);
void CropPlayerBlock(const CropSettings& crop, RunState& state, WorkLists& lists,
                     CurrentLine& line);
void RewriteMapHeader(const CropSettings& crop, CurrentLine& line);
void WritePlaceholderPlayers(const RunState& state, const CurrentLine& line,
                             scenario::LineWriter& out);

// The steps of pass 3, in the order the pass runs them.
void RenumberTeamBlock(RunState& state, const DroppedTeams& dropped, CurrentLine& line);
void WritePlaceholderTeams(RunState& state, const CurrentLine& line, scenario::LineWriter& out);
void OpenUnitBlock(RunState& state, const CurrentLine& line);
void RenumberUnitOwner(RunState& state, const DroppedTeams& dropped, CurrentLine& line);
void RemoveTeamReveal(CurrentLine& line);
void CollectUnitBlock(RunState& state, CurrentLine& line);

}  // namespace crop
