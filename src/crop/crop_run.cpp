#include "crop/crop_run.hpp"

#include <algorithm>
#include <string_view>

#include "crop/backups.hpp"
#include "crop/crop_plan.hpp"
#include "crop/passes.hpp"
#include "crop/result_check.hpp"
#include "crop/same_bytes.hpp"
#include "scenario/output_file.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace {

// The files of a run: the scenario read, and the file written (the scenario itself unless an
// output is given), as the output's checks found it.
struct RunFiles {
    std::string scenario;
    std::string target;
};

RunFiles FilesFor(const CropRequest& request) {
    if (request.outputPath.empty()) {
        return {request.scenarioPath, scenario::OutputTarget(request.scenarioPath, {})};
    }
    return {request.scenarioPath, scenario::OutputTarget(request.outputPath, request.scenarioPath)};
}

// The size the scenario states must be the one the crop was asked for: a scenario changed on
// disk since its summary would be cropped by the wrong rules.
void RefuseChangedSize(const Census& census, scenario::MapSize summarised) {
    if ((census.width && *census.width != summarised.GridWidth) ||
        (census.height && *census.height != summarised.GridHeight)) {
        throw CropError(CropError::Kind::ChangedSinceRead);
    }
}

// The size that the cropped scenario states: the new size along each axis whose size the
// scenario states.
scenario::MapSize WrittenSize(const Census& census, scenario::MapSize after) {
    return {census.width ? after.GridWidth : 0, census.height ? after.GridHeight : 0};
}

// The scenario replaced in its place is kept as a backup unless the request declines it.
void Commit(const CropRequest& request, const RunFiles& files, scenario::OutputFile& work) {
    if (!request.outputPath.empty()) {
        work.Commit();
    } else if (request.keepBackup) {
        CommitKeepingBackup(work, files.target);
    } else {
        CommitWithoutBackup(work, files.target);
    }
}

// What Commit would refuse before it writes: a backup whose name is too long.
void RefuseCommit(const CropRequest& request, const RunFiles& files) {
    if (request.outputPath.empty() && request.keepBackup) {
        RefuseBackupNameTooLong(files.target);
    }
}

// A count that the header states and the crop writes, where it is not what the map gives.
std::optional<HeaderCountWritten> UnusualCount(bool stated, std::int64_t written,
                                               std::int64_t blocks) {
    if (!stated || written == blocks) {
        return std::nullopt;
    }
    return HeaderCountWritten{written, blocks};
}

// What the plan tells of the crop, before the passes count what they cut.
CropReport PlannedReport(const CropPlan& plan, const Census& census) {
    CropReport report;
    report.before = plan.Settings().size;
    report.after = SizeAfter(plan.Settings());
    report.options = plan.Settings().options;
    report.players = plan.PlayerOutcomes();
    report.plotCount =
        UnusualCount(census.plotCount.has_value(), plan.KeptReadPlots(),
                     std::int64_t{report.after.GridWidth} * std::int64_t{report.after.GridHeight});
    report.signCount =
        UnusualCount(census.signCount.has_value(), plan.KeptReadSigns(), plan.KeptSigns());
    report.droppedPlayers = plan.DroppedPlayers();
    report.droppedTeams = plan.DroppedTeams();
    report.renumberedPlayers = plan.RenumberedPlayers();
    report.renumberedTeams = plan.RenumberedTeams();
    report.movedStarts = plan.MovedStarts();
    return report;
}

CropReport ReportOf(const CropPlan& plan, const Census& census, WorkLists& lists) {
    CropReport report = PlannedReport(plan, census);
    for (const std::int32_t team : report.droppedTeams) {
        lists.droppedTeams.push_back(scenario::IntegerText(team));
    }
    return report;
}

class FileSink : public LineSink {
  public:
    explicit FileSink(scenario::OutputFile& file) : file_(file) {}
    void WriteLine(std::string_view text) override { file_.WriteLine(text); }

  private:
    scenario::OutputFile& file_;
};

class DiscardingSink : public LineSink {
  public:
    void WriteLine(std::string_view) override {}
};

// Hands every line a pass writes to the next pass, as the next pass would read it from a work
// file: a text holding CR LF is several lines. Lines whose keys are known are not searched again:
// each stands in the next pass where it stood in this one. Lines of a block that the next pass
// leaves as they are go on together, as the one text that they are, once the next pass writes
// anything else or the block ends.
template <class Pass>
class PassChain : public LineSink {
  public:
    PassChain(Pass& next, LineSink& out) : next_(next), out_(out), ordered_(*this) {}

    void WriteLine(std::string_view text) override {
        for (std::size_t end = text.find("\r\n"); end != std::string_view::npos;
             end = text.find("\r\n")) {
            line_.Reset(text.substr(0, end), next_.Block());
            Take();
            text.remove_prefix(end + 2);
        }
        line_.Reset(text, next_.Block());
        Take();
    }
    void WriteLines(std::string_view text, std::span<const LineEntry> lines) override {
        if (lines.empty()) {
            WriteLine(text);
            return;
        }
        std::size_t at = 0;
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const std::string_view read = text.substr(at, lines[index].length);
            line_.Reset(read, next_.Block(), lines[index].keys);
            next_.Take(line_, ordered_);
            if (!read.empty() && line_.Text().data() == read.data() &&
                line_.Text().size() == read.size()) {
                Keep(text, at, lines, index);
            } else {
                WriteKept();
                WriteTaken();
            }
            at = std::min(text.size(), at + lines[index].length + 2);
        }
        WriteKept();
    }
    void Finish() {
        WriteKept();
        next_.Finish(out_);
    }

  private:
    // Whatever the next pass writes comes after the lines kept before it.
    class Ordered : public LineSink {
      public:
        explicit Ordered(PassChain& chain) : chain_(chain) {}
        void WriteLine(std::string_view text) override {
            chain_.WriteKept();
            chain_.out_.WriteLine(text);
        }
        void WriteLines(std::string_view text, std::span<const LineEntry> lines) override {
            chain_.WriteKept();
            chain_.out_.WriteLines(text, lines);
        }

      private:
        PassChain& chain_;
    };

    void Take() {
        next_.Take(line_, ordered_);
        WriteTaken();
    }
    void WriteTaken() {
        if (!line_.Text().empty()) {
            ordered_.WriteLines(line_.Text(), line_.Lines());
        }
    }
    // The line at index of text, left as it was, joins the lines kept just before it.
    void Keep(std::string_view text, std::size_t at, std::span<const LineEntry> lines,
              std::size_t index) {
        if (keptLines_.empty()) {
            keptText_ = text.substr(at, lines[index].length);
            keptLines_ = lines.subspan(index, 1);
            return;
        }
        keptText_ = std::string_view(
            keptText_.data(),
            static_cast<std::size_t>(text.data() + at - keptText_.data()) + lines[index].length);
        keptLines_ = std::span(keptLines_.data(), keptLines_.size() + 1);
    }
    void WriteKept() {
        if (keptLines_.empty()) {
            return;
        }
        const std::string_view text = keptText_;
        const std::span<const LineEntry> lines = keptLines_;
        keptLines_ = {};
        out_.WriteLines(text, lines);
    }

    Pass& next_;
    LineSink& out_;
    Ordered ordered_;
    CurrentLine line_;
    std::string_view keptText_;
    std::span<const LineEntry> keptLines_;
};

// The checked cut of request, with what the crop leaves as the scenario states it.
CropSettings SettingsFor(const CropRequest& request) {
    CropSettings settings = CheckedCut(request.counts, request.size);
    settings.options = request.options;
    return settings;
}

// The opening checks of a run, and the scenario opened for its passes.
struct OpenedRun {
    explicit OpenedRun(const CropRequest& request)
        : crop(SettingsFor(request)), paths(FilesFor(request)), scenarioLines(paths.scenario) {}

    const CropSettings crop;
    const RunFiles paths;
    scenario::LineReader scenarioLines;
};

// Pass 1 over the scenario: the census, whatever the cut.
void TakeCensus(scenario::LineReader& lines, WorkLists& lists, Census& census) {
    DiscardingSink nothing;
    CensusPass censusPass(lists, census);
    RunLineLoop(lines, nothing, censusPass);
}

// The plan of the cut of request from the census of its scenario.
CropPlan PlanFrom(const CropRequest& request, const CropSettings& crop, const Census& census,
                  const WorkLists& lists) {
    RefuseChangedSize(census, request.size);
    return CropPlan(crop, census, lists);
}

// Pass 1 over the scenario, and from its census the plan that passes 2 and 3 follow.
CropPlan PlanCrop(const CropRequest& request, OpenedRun& run, WorkLists& lists, Census& census) {
    TakeCensus(run.scenarioLines, lists, census);
    return PlanFrom(request, run.crop, census, lists);
}

// Passes 2 and 3: pass 2 reads the scenario again from its start and hands every line it writes
// straight to pass 3, whose lines go to out once they pass the read-back check, which tells
// summary what a summary of them reads. No crop writes a scenario that the program would refuse,
// or that reads with another size than the one it was cropped to. The lines are compared with
// the scenario's bytes on their way.
CropReport CropLines(const CropPlan& plan, const Census& census, WorkLists& lists, OpenedRun& run,
                     LineSink& out, const ResultSummary& summary) {
    CropReport report = ReportOf(plan, census, lists);
    SameBytesCheck compared(run.paths.scenario, out);
    ResultCheck checked(compared, WrittenSize(census, report.after), summary.sink);
    TeamAndOwnerPass teamsAndOwners(plan, report);
    PassChain<TeamAndOwnerPass> chain(teamsAndOwners, checked);
    PlotAndPlayerPass plotsAndPlayers(plan, report);
    run.scenarioLines.Rewind();
    RunLineLoop(run.scenarioLines, chain, plotsAndPlayers);
    chain.Finish();
    checked.Finish();
    summary.size = checked.WrittenSize();
    report.lfLineEnds = run.scenarioLines.LfLineEnds();
    report.unchanged = compared.Same();
    return report;
}

// The summary of a run's result where nobody asks for it.
struct IgnoredSummary {
    scenario::IgnoringSummarySink sink;
    scenario::MapSize size;
    ResultSummary Result() { return {sink, size}; }
};

}  // namespace

CropReport RunCrop(const CropRequest& request, WorkLists& lists) {
    IgnoredSummary summary;
    return RunCrop(request, lists, summary.Result());
}

CropReport RunCrop(const CropRequest& request, WorkLists& lists, const ResultSummary& result) {
    lists = WorkLists{};
    OpenedRun run(request);
    Census census;
    const CropPlan plan = PlanCrop(request, run, lists, census);
    // The new scenario is written to a work file, which takes the target's place only once it
    // is complete, on the disk and readable, and the scenario as it was is kept.
    scenario::OutputFile work(run.paths.target);
    FileSink sink(work);
    CropReport report = CropLines(plan, census, lists, run, sink, result);
    work.Close();
    run.scenarioLines.Close();
    if (CropWrites(request, report)) {
        Commit(request, run.paths, work);
    }
    return report;
}

CropReport DryRunCrop(const CropRequest& request) {
    WorkLists lists;
    IgnoredSummary summary;
    return DryRunCrop(request, lists, summary.Result());
}

// The same steps as a crop, the read-back check included, with nothing written.
CropReport DryRunCrop(const CropRequest& request, WorkLists& lists, const ResultSummary& result) {
    lists = WorkLists{};
    OpenedRun run(request);
    Census census;
    const CropPlan plan = PlanCrop(request, run, lists, census);
    // The crop's work file would be made here; it is made and removed.
    scenario::TryOutputFolder(run.paths.target);
    DiscardingSink nothing;
    CropReport report = CropLines(plan, census, lists, run, nothing, result);
    if (CropWrites(request, report)) {
        RefuseCommit(request, run.paths);
    }
    return report;
}

ScenarioCensus ReadCensus(const std::string& scenarioPath) {
    scenario::LineReader lines(scenarioPath);
    ScenarioCensus read;
    TakeCensus(lines, read.settlers, read.census);
    return read;
}

CropReport PlannedCrop(const CropRequest& request, const ScenarioCensus& read) {
    const CropSettings crop = SettingsFor(request);
    return PlannedReport(PlanFrom(request, crop, read.census, read.settlers), read.census);
}

bool CropWrites(const CropRequest& request, const CropReport& report) {
    return !request.outputPath.empty() || !report.unchanged;
}

}  // namespace crop
