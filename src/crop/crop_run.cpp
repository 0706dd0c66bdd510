#include "crop/crop_run.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "crop/crop_report.hpp"
#include "crop/passes.hpp"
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

void RemoveIgnoringFailure(const std::string& path) {
    ::unlink(path.c_str());
}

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

[[noreturn]] void ThrowErrno() {
    throw scenario::EInOutError::FromErrno(errno);
}

void SyncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const scenario::FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen()) {
        ::fsync(dir.Get());
    }
}

}  // namespace

scenario::LineWriter WorkFileServices::Create(const std::string& path) {
    return scenario::LineWriter(path);
}

void WorkFileServices::Replace(const std::string& source, const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || ::chmod(source.c_str(), info.st_mode & 07777) != 0) {
        ThrowErrno();
    }
    if (::rename(source.c_str(), target.c_str()) != 0) {
        ThrowErrno();
    }
    SyncFolderOf(target);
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
