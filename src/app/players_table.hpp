#pragma once
// The players of a map as a table in the preview: number, civilization, leader, team, start,
// cities and units, with empty slots and placeholders named so; and for the chosen cut what each
// player keeps: its cities and units now and after the cut, its start after the cut, the players
// that the cut would drop marked, and those that would lose cities although they stay.

#include <vector>

#include "crop/crop_report.hpp"
#include "scenario/map_model.hpp"

class QTableWidget;
class QWidget;

namespace app {

// An empty table with its column headings, which the user can read but not edit.
QTableWidget* NewPlayersTable(QWidget* parent);

// Whether outcomes count the cities and units that each player keeps (a dry run's report), or
// only tell the players dropped and the starts after the cut (a plan), the counts to follow.
enum class OutcomeCounts { Counted, Pending };

// One row per player, in player order, with what the cut would leave it where outcomes tell it;
// without outcomes, or where their counts are pending, the cities and units that the players have
// now.
void FillPlayersTable(QTableWidget& table, const std::vector<scenario::MapPlayer>& players,
                      const std::vector<crop::PlayerOutcome>& outcomes, OutcomeCounts counts);

}  // namespace app
