// The summary on any scenario text: beyond not crashing, it fails only with the errors it
// declares, leaves the file as it was, and reads the same size as the size reader alone; the
// players read beside it are those of the whole map model wherever the model reads.

#include <string>

#include "fuzz_target.hpp"
#include "scenario/map_model.hpp"
#include "scenario/summary.hpp"
#include "scenario/text.hpp"
#include "scenario/text_file.hpp"
#include "scratch_folder.hpp"

namespace fuzz {

namespace {

// Copies every text the summary shows, so that the sanitizers see a text that points nowhere.
class CopyingSink : public scenario::SummarySink {
  public:
    void ClearDescription() override { shown_.clear(); }
    void ClearOptions() override { shown_.clear(); }
    void ResetToCaptions() override { shown_.clear(); }
    void CheckVictory(int box) override {
        Require(box >= 0 && box < scenario::kVictoryCount, "a victory box out of range");
    }
    void ShowValue(scenario::SummaryLabel, std::string_view value) override { Copy(value); }
    void AddDescription(std::string_view line) override { Copy(line); }
    void AddOption(std::string_view line) override { Copy(line); }

  private:
    void Copy(std::string_view text) { shown_.assign(text.begin(), text.end()); }
    std::string shown_;
};

// Where the whole model reads, the players' reading beside the summary gives its players; where
// it fails on a number, the players' reading, which reads fewer lines, may still give players.
void CheckPlayers(const std::string& path) {
    CopyingSink sink;
    scenario::MapSize size;
    scenario::SummaryPlayers read = scenario::RunSummaryWithPlayers(path, sink, size);
    std::vector<scenario::MapPlayer> whole;
    try {
        whole = scenario::ReadMapModel(path).players;
    } catch (const scenario::EConvertError&) {
        return;
    } catch (const scenario::MapModelError&) {
        return;
    }
    Require(std::move(read).Players() == whole,
            "the players read beside the summary are not those of the whole model");
}

}  // namespace

void CheckInput(std::string_view input) {
    EmptyScratchFolder();
    const std::string path = WriteScratchFile("map.CivBeyondSwordWBSave", input);
    CopyingSink sink;
    scenario::MapSize size;
    bool summarised = false;
    try {
        scenario::RunSummary(path, sink, size);
        summarised = true;
    } catch (const scenario::EConvertError&) {
    } catch (const scenario::EInOutError&) {
    }
    Require(ReadWholeFile(path) == input, "the summary changed the scenario");
    if (!summarised) {
        return;
    }
    const scenario::MapSize alone = scenario::ReadMapSize(path);
    Require(alone.GridWidth == size.GridWidth && alone.GridHeight == size.GridHeight,
            "the size reader and the summary disagree on the map size");
    CheckPlayers(path);
}

}  // namespace fuzz
