/*
 * Turns the map into the text of its plot section. The exported function walks the grid, and each
 * step writes one block: coordinates, terrain, units, revealing teams, end mark. Terrain is
 * computed on the spot from seed and position, while units, home status and revealing teams are
 * asked of the layout. Nothing is carried from one plot to the next, so the loops alone decide the
 * order of the blocks.
 */
#include "plot_blocks.hpp"

#include <string>

#include "plot_terrain.hpp"

namespace scenario_gen {

namespace {

void WriteTerrain(LineSink& sink, const PlotTerrain& terrain) {
    // An empty name drops its whole line, so a plain flat plot gets just TerrainType and
    // PlotType=2.
    if (!terrain.feature.empty()) {
        sink.Line("\tFeatureType=", terrain.feature, ", FeatureVariety=", terrain.featureVariety);
    }
    if (!terrain.bonus.empty()) {
        sink.Line("\tBonusType=", terrain.bonus);
    }
    sink.Line("\tTerrainType=", terrain.terrain);
    sink.Line("\tPlotType=", terrain.plotType);
}

void WriteUnit(LineSink& sink, const Unit& unit) {
    sink.Line("\tBeginUnit");
    sink.Line("\t\tUnitType=", unit.type, ", UnitOwner=", unit.owner);
    sink.Line("\t\tDamage=0");
    sink.Line("\t\tLevel=1, Experience=0");
    sink.Line("\t\tFacingDirection=4");
    sink.Line("\t\tUnitAIType=", unit.ai);
    sink.Line("\tEndUnit");
}

void WriteTeamReveal(LineSink& sink, const std::string& teams) {
    if (!teams.empty()) {
        sink.Line("\tTeamReveal=", teams);
    }
}

void WritePlotBlock(LineSink& sink, const GeneratorOptions& options, const MapLayout& layout,
                    Plot plot) {
    sink.Line("BeginPlot");
    sink.Line("\tx=", plot.x, ",y=", plot.y);
    WriteTerrain(sink, TerrainAt(options.seed, plot, options.height, layout.IsHome(plot)));
    for (const Unit& unit : layout.UnitsAt(plot)) {
        WriteUnit(sink, unit);
    }
    WriteTeamReveal(sink, layout.RevealingTeams(plot));
    sink.Line("EndPlot");
}

}  // namespace

void WritePlotBlocks(LineSink& sink, const GeneratorOptions& options, const MapLayout& layout) {
    for (std::int32_t x = 0; x < options.width; ++x) {
        for (std::int32_t y = 0; y < options.height; ++y) {
            WritePlotBlock(sink, options, layout, {x, y});
        }
    }
}

}  // namespace scenario_gen
