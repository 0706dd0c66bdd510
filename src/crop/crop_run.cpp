#include "crop/crop_run.hpp"

#include "crop/crop_report.hpp"
#include "crop/passes.hpp"
#include "scenario/platform.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace {

struct WorkFilePaths {
    std::string scenario;
    std::string tmp1;
    std::string tmp;
};

WorkFilePaths PathsFor(const std::string& scenario) {
    return {scenario, scenario + ".tmp1", scenario + ".tmp"};
}

using scenario::platform::RemoveIgnoringFailure;

// The tile count must leave at least one row or column of the map.
CropSettings CheckedSettings(const CropRequest& request) {
    const std::int32_t tiles = scenario::ParseInteger(request.tileCountText);
    const std::int32_t extent = ExtentAlongCut(request.edge, request.size);
    if (extent <= 0) {
        throw CropError("The map size of this scenario is unknown");
    }
    if (tiles < 0 || tiles >= extent) {
        throw CropError("Tile count " + scenario::IntegerText(tiles) + " is out of range 0.." +
                        scenario::IntegerText(extent - 1));
    }
    return {request.edge, tiles, request.size};
}

enum class Durability { Closed, OnDisk };

// Runs pass over every line of the file at input into a new file at output.
template <class Pass>
void RunPass(const std::string& input, const std::string& output, WorkFileServices& files,
             Pass& pass, Durability durability = Durability::Closed) {
    scenario::LineReader in(input);
    scenario::LineWriter out = files.Create(output);
    RunLineLoop(in, out, pass);
    if (durability == Durability::OnDisk) {
        out.Sync();
    }
    out.Close();
    in.Close();
}

void ResetBeforeTeamPass(RunState& state) {
    state.BlockOpen = false;
    state.DroppedCount = 0;
    state.TeamsInserted = false;
}

// A scenario that this user may not write is refused before any work file is made; a missing one
// is left to the first pass, which reports it.
void RefuseReadOnly(const std::string& scenarioPath) {
    namespace platform = scenario::platform;
    if (platform::KindOf(scenarioPath) != platform::FileKind::Missing &&
        !platform::MayWrite(scenarioPath)) {
        platform::ThrowAccessDenied();
    }
}

}  // namespace

scenario::LineWriter WorkFileServices::Create(const std::string& path) {
    return scenario::LineWriter(path);
}

void WorkFileServices::Replace(const std::string& source, const std::string& target) {
    scenario::platform::ReplaceKeepingPermissions(source, target);
}

bool RunCrop(const CropRequest& request, WorkLists& lists) {
    WorkFileServices files;
    return RunCrop(request, lists, files);
}

bool RunCrop(const CropRequest& request, WorkLists& lists, WorkFileServices& files) {
    lists = WorkLists{};
    if (request.tileCountText.empty()) {
        return false;
    }
    const CropSettings crop = CheckedSettings(request);
    const WorkFilePaths paths = PathsFor(request.scenarioPath);
    RefuseReadOnly(paths.scenario);
    RunState state;
    SettlerCensus census(state, lists);
    RunPass(paths.scenario, paths.tmp1, files, census);
    census.Finish();
    PlotAndPlayerPass plotsAndPlayers(crop, state, lists);
    RunPass(paths.tmp1, paths.tmp, files, plotsAndPlayers);
    RemoveIgnoringFailure(paths.tmp1);
    ResetBeforeTeamPass(state);
    // The new scenario is written to the .tmp1 work file and takes the scenario's place only
    // once it is complete and on the disk.
    TeamPass teams(state, lists);
    RunPass(paths.tmp, paths.tmp1, files, teams, Durability::OnDisk);
    files.Replace(paths.tmp1, paths.scenario);
    RemoveIgnoringFailure(paths.tmp);
    return true;
}

// Interim: the size only, until the passes report what they drop.
CropReport DryRunCrop(const CropRequest& request) {
    const CropSettings crop = CheckedSettings(request);
    CropReport report;
    report.before = request.size;
    report.after = request.size;
    (CutsRows(crop.edge) ? report.after.GridHeight : report.after.GridWidth) -= crop.tiles;
    return report;
}

}  // namespace crop
