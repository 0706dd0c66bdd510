#pragma once
// The players of a map as a table in the preview: number, civilization, leader, team, start,
// cities and units, with empty slots and placeholders named so, and the players that the chosen
// cut would drop marked.

#include <cstdint>
#include <vector>

#include "scenario/map_model.hpp"

class QTableWidget;
class QWidget;

namespace app {

// An empty table with its column headings, which the user can read but not edit.
QTableWidget* NewPlayersTable(QWidget* parent);

// One row per player, in player order; the rows of dropped players marked.
void FillPlayersTable(QTableWidget& table, const std::vector<scenario::MapPlayer>& players,
                      const std::vector<std::int32_t>& dropped);

}  // namespace app
