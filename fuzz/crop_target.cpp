// The crop on any scenario text. A first byte below 0x80 makes a one-edge crop: its two lowest
// bits choose the edge, its next two whether the crop keeps the wrap and the starts, and the
// second byte the tile count. A first byte of 0x80 or more makes a box crop: its two lowest bits
// choose the options, and the next four bytes the tiles cut at the left, right, bottom and top
// edges. The rest is the scenario. Beyond not crashing, the dry run that comes first and the crop
// agree: both refuse with the same message, the scenario left as it was, or both succeed with the
// same report; a crop that succeeds leaves no work file, makes the map exactly what it cuts
// smaller, keeps every line that must stay, makes the game read the kept plot and sign blocks
// among those it read before, and writes a scenario that the program itself accepts for another
// crop; its undo then gives the scenario back byte for byte and leaves no backup.

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "crop/backups.hpp"
#include "crop/crop_report.hpp"
#include "crop/crop_run.hpp"
#include "crop/crop_settings.hpp"
#include "crop_oracle.hpp"
#include "fuzz_target.hpp"
#include "scenario/summary.hpp"
#include "scenario/text.hpp"
#include "scratch_folder.hpp"

namespace fuzz {

namespace {

constexpr unsigned char kFirstBoxByte = 0x80;
constexpr std::size_t kOneEdgeSettingBytes = 2;
constexpr std::size_t kBoxSettingBytes = 5;

// What the setting bytes ask for: the cut that the checks expect, and the request that makes it.
struct Settings {
    CutBox cut;
    crop::CropRequest request;
};

unsigned char ByteAt(std::string_view input, std::size_t index) {
    return static_cast<unsigned char>(input[index]);
}

bool IsBoxInput(std::string_view input) {
    return !input.empty() && ByteAt(input, 0) >= kFirstBoxByte;
}

std::size_t SettingBytes(std::string_view input) {
    return IsBoxInput(input) ? kBoxSettingBytes : kOneEdgeSettingBytes;
}

crop::CropEdge EdgeOf(unsigned char byte) {
    constexpr std::array<crop::CropEdge, 4> kEdges{crop::CropEdge::Bottom, crop::CropEdge::Top,
                                                   crop::CropEdge::Left, crop::CropEdge::Right};
    return kEdges[byte % kEdges.size()];
}

// Mostly a count the map allows, now and then one past either end of the range.
std::int64_t TileCountOf(unsigned char byte, std::int32_t extent) {
    if (extent <= 0) {
        return byte;
    }
    return static_cast<std::int64_t>(byte) % (static_cast<std::int64_t>(extent) + 2) - 1;
}

// Whether the crop keeps the wrap and the starts: the two lowest bits of bits.
crop::CropOptions OptionsOf(unsigned bits) {
    return {.keepWrap = (bits & 1U) != 0, .keepStarts = (bits & 2U) != 0};
}

Settings OneEdgeSettings(std::string_view input, const std::string& path, scenario::MapSize size) {
    const crop::CropEdge edge = EdgeOf(ByteAt(input, 0));
    const std::int32_t extent = crop::CutsRows(edge) ? size.GridHeight : size.GridWidth;
    const std::int64_t tiles = TileCountOf(ByteAt(input, 1), extent);
    crop::CropRequest request{path, crop::CropCounts(edge, static_cast<std::int32_t>(tiles)), size};
    request.options = OptionsOf(ByteAt(input, 0) >> 2U);
    return {CutBox::OneEdge(edge, tiles, size), request};
}

// The count of the edge across from one cut by across, drawn from what that cut leaves, so that
// most boxes keep a plot and some keep none.
std::int64_t TileCountAcross(unsigned char byte, std::int32_t extent, std::int64_t across) {
    return TileCountOf(byte, static_cast<std::int32_t>(extent - std::max<std::int64_t>(across, 0)));
}

Settings BoxSettings(std::string_view input, const std::string& path, scenario::MapSize size) {
    CutBox cut;
    cut.size = size;
    cut.left = TileCountOf(ByteAt(input, 1), size.GridWidth);
    cut.right = TileCountAcross(ByteAt(input, 2), size.GridWidth, cut.left);
    cut.bottom = TileCountOf(ByteAt(input, 3), size.GridHeight);
    cut.top = TileCountAcross(ByteAt(input, 4), size.GridHeight, cut.bottom);
    const crop::CropCounts counts = crop::CropCounts::Box(
        static_cast<std::int32_t>(cut.left), static_cast<std::int32_t>(cut.right),
        static_cast<std::int32_t>(cut.bottom), static_cast<std::int32_t>(cut.top));
    crop::CropRequest request{path, counts, size};
    request.options = OptionsOf(ByteAt(input, 0));
    return {cut, request};
}

std::string SizeText(scenario::MapSize size) {
    return scenario::IntegerText(size.GridWidth) + "x" + scenario::IntegerText(size.GridHeight);
}

void CheckRefusal(const std::string& path, std::string_view before, const std::exception& error) {
    Require(ReadWholeFile(path) == before,
            std::string("a refused crop changed the scenario: ") + error.what());
}

// What a dry run or a crop tells: its report, or the message it refused with.
struct Outcome {
    std::optional<crop::CropReport> report;
    std::string refusal;
};

Outcome DryRun(const crop::CropRequest& request) {
    Outcome outcome;
    try {
        outcome.report = crop::DryRunCrop(request);
    } catch (const Finding&) {
        throw;
    } catch (const std::exception& refusal) {
        outcome.refusal = refusal.what();
    }
    Require(ScratchEntries().size() == 1, "a dry run wrote a file");
    return outcome;
}

// Everything that a report tells but the size, which CheckReport checks on its own.
bool SameDrops(const crop::CropReport& dry, const crop::CropReport& done) {
    std::vector<std::int32_t> dryPlayers;
    std::vector<std::int32_t> donePlayers;
    for (const crop::DroppedPlayer& player : dry.droppedPlayers) {
        dryPlayers.push_back(player.number);
    }
    for (const crop::DroppedPlayer& player : done.droppedPlayers) {
        donePlayers.push_back(player.number);
    }
    return dryPlayers == donePlayers && dry.droppedTeams == done.droppedTeams &&
           dry.droppedCities == done.droppedCities && dry.droppedUnits == done.droppedUnits &&
           dry.droppedSigns == done.droppedSigns &&
           dry.renumberedPlayers == done.renumberedPlayers &&
           dry.renumberedTeams == done.renumberedTeams && dry.movedStarts == done.movedStarts &&
           dry.citiesOfDroppedPlayers == done.citiesOfDroppedPlayers &&
           dry.wrapSwitchedOff == done.wrapSwitchedOff && dry.revealLines == done.revealLines &&
           dry.lfLineEnds == done.lfLineEnds && dry.emptyLines == done.emptyLines &&
           dry.unchanged == done.unchanged && dry.options == done.options &&
           dry.players == done.players && dry.plotCount == done.plotCount &&
           dry.signCount == done.signCount;
}

void CheckReport(const crop::CropReport& done, const Outcome& dry, const CutBox& cut) {
    const scenario::MapSize expected = cut.SizeAfter();
    Require(
        done.after.GridWidth == expected.GridWidth && done.after.GridHeight == expected.GridHeight,
        "the crop reports the size " + SizeText(done.after) + ", not " + SizeText(expected));
    Require(dry.report.has_value(), "the dry run refused a crop that succeeds: " + dry.refusal);
    Require(SameDrops(*dry.report, done), "the dry run and the crop report different drops");
}

// The program accepts what it wrote: its summary reads it, and a crop of it by 0 tiles, of the
// kind that wrote it, is not refused.
void CheckAccepted(const crop::CropRequest& done) {
    const auto none = [](std::optional<std::int32_t> tiles) {
        return tiles ? std::optional<std::int32_t>(0) : std::nullopt;
    };
    crop::CropRequest again{done.scenarioPath};
    again.counts.left = none(done.counts.left);
    again.counts.right = none(done.counts.right);
    again.counts.bottom = none(done.counts.bottom);
    again.counts.top = none(done.counts.top);
    try {
        again.size = scenario::ReadMapSize(done.scenarioPath);
        crop::DryRunCrop(again);
    } catch (const std::exception& error) {
        throw Finding(std::string("the program refuses the scenario it wrote: ") + error.what());
    }
}

// A crop that changes the scenario leaves its backup beside it; one that changes no byte leaves
// the scenario as it was and nothing beside it. The game reads the kept plots and signs that it
// read before.
void CheckSuccess(const std::string& path, std::string_view before, const CutBox& cut,
                  const crop::CropReport& done) {
    const bool unchanged = done.unchanged;
    if (unchanged) {
        Require(ReadWholeFile(path) == before, "a crop that changes nothing changed the scenario");
        Require(ScratchEntries().size() == 1, "a crop that changes nothing left a file");
    } else {
        Require(ScratchEntries().size() == 2, "the crop left other files than its backup");
    }
    scenario::MapSize after;
    try {
        after = scenario::ReadMapSize(path);
    } catch (const std::exception& error) {
        throw Finding(std::string("the summary refuses the cropped scenario: ") + error.what());
    }
    const scenario::MapSize expected = cut.SizeAfter();
    Require(after.GridWidth == expected.GridWidth && after.GridHeight == expected.GridHeight,
            "the cropped map is " + SizeText(after) + ", not " + SizeText(expected));
    const std::string text = ReadWholeFile(path);
    const std::optional<std::string> missing =
        FirstMissingLine(LinesThatMustStay(before, cut), text);
    Require(!missing, "the crop lost the line '" + missing.value_or("") + "'");
    std::set<std::int32_t> dropped;
    for (const crop::DroppedPlayer& player : done.droppedPlayers) {
        dropped.insert(player.number);
    }
    const std::optional<std::string> fault = FirstReadingFault(before, text, cut, dropped);
    Require(!fault, "after the crop " + fault.value_or(""));
}

void CheckUndo(const std::string& path, std::string_view before) {
    crop::UndoCrop(path);
    Require(ReadWholeFile(path) == before, "the undo did not give the scenario back");
    Require(ScratchEntries().size() == 1, "the undo left a file beside the scenario");
}

}  // namespace

void CheckInput(std::string_view input) {
    if (input.size() < SettingBytes(input)) {
        return;
    }
    EmptyScratchFolder();
    const std::string_view before = input.substr(SettingBytes(input));
    const std::string path = WriteScratchFile("map.CivBeyondSwordWBSave", before);
    scenario::MapSize size;
    try {
        size = scenario::ReadMapSize(path);
    } catch (const std::exception&) {
        return;  // the window offers no crop of a scenario that its summary refuses
    }
    const auto [cut, request] =
        IsBoxInput(input) ? BoxSettings(input, path, size) : OneEdgeSettings(input, path, size);
    const Outcome dry = DryRun(request);
    crop::WorkLists lists;
    std::optional<crop::CropReport> done;
    try {
        done = crop::RunCrop(request, lists);
    } catch (const crop::ReadBackError& error) {
        throw Finding(std::string("the crop wrote a scenario that it cannot read: ") +
                      error.what());
    } catch (const std::exception& refusal) {
        CheckRefusal(path, before, refusal);
        Require(dry.refusal == refusal.what(), "the crop refuses with '" +
                                                   std::string(refusal.what()) +
                                                   "', the dry run with '" + dry.refusal + "'");
        return;
    }
    CheckSuccess(path, before, cut, *done);
    CheckReport(*done, dry, cut);
    CheckAccepted(request);
    if (!done->unchanged) {
        CheckUndo(path, before);
    }
}

}  // namespace fuzz
