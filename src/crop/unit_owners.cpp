#include "crop/line_values.hpp"
#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

#include <tuple>

namespace crop {

namespace keys = scenario::keys;

namespace {

using scenario::Entry;

// Whether the entry is a number in a list: no key, only digits.
bool IsBareNumber(const Entry& entry) {
    return !entry.hasEquals && !entry.key.empty() &&
           entry.key.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

// Units and cities are blocks of their plot, where the game reads them.
void TeamAndOwnerPass::OpenOwnedBlocks(const CurrentLine& line, LineSink& out) {
    const BlockKind now = blocks_.Current();
    if (line.Contains(LineKey::BeginUnit) && now == BlockKind::Unit) {
        unit_.Start(out);
        owner_.reset();
    }
    if (line.Contains(LineKey::BeginCity) && now == BlockKind::City) {
        city_.Start(out);
        owner_.reset();
    }
}

// Every unit line names its owner's new number, on a line that holds the unit's type and owner
// alone in the written form; a unit whose owner is dropped goes with its block when it ends.
void TeamAndOwnerPass::RenumberUnitOwner(CurrentLine& line) {
    if (!line.Contains(LineKey::UnitType)) {
        return;
    }
    const scenario::LineReading& reading = line.Reading();
    const std::int32_t owner = scenario::IntegerValue(*reading.companion);
    owner_ = owner;
    const std::int32_t newOwner = plan_.NewPlayer(owner);
    if (OnlyPair(line.Text(), keys::kUnitType, keys::kUnitOwner)) {
        line.Replace(std::string(keys::kWrittenUnitType) + std::string(reading.entry.value) +
                     std::string(keys::kWrittenUnitOwner) + scenario::IntegerText(newOwner));
        return;
    }
    if (newOwner != owner) {
        ReplaceNumber(line, *reading.companion, newOwner);
    }
}

// Every city owner names its owner's new number; a city whose owner is dropped goes with its
// block when it ends.
void TeamAndOwnerPass::RenumberCityOwner(CurrentLine& line) {
    const std::optional<std::int32_t> owner = NumberOf(line, LineKey::CityOwner);
    if (!owner) {
        return;
    }
    owner_ = owner;
    RenumberKey(line, LineKey::CityOwner,
                [this](std::int32_t player) { return plan_.NewPlayer(player); });
}

// The culture of a dropped player goes; a kept player's culture names its new number in its key.
void TeamAndOwnerPass::RenumberCulture(CurrentLine& line) const {
    if (!line.Contains(LineKey::Culture)) {
        return;
    }
    line.Replace(EditedEntries(line.Text(), [this](const Entry& entry) {
        const auto player = entry.hasEquals ? scenario::CulturePlayer(entry.key) : std::nullopt;
        if (!player) {
            return EntryEdit::Keep();
        }
        const std::optional<std::int32_t> kept = plan_.KeptPlayer(*player);
        if (!kept) {
            return EntryEdit::Remove();
        }
        return *kept == *player ? EntryEdit::Keep()
                                : EntryEdit{false, std::string(keys::kCulturePrefix) +
                                                       scenario::IntegerText(*kept) +
                                                       std::string(keys::kCultureSuffix)};
    }));
}

// The teams that see a plot are not kept: the reveal key goes with the numbers listed after it,
// and its line where it holds nothing else.
void TeamAndOwnerPass::RemoveTeamReveal(CurrentLine& line) const {
    if (!line.Contains(LineKey::TeamReveal)) {
        return;
    }
    ++report_.revealLines;
    const std::size_t read = line.Reading().entry.segmentBegin;
    bool inList = false;
    line.Replace(EditedEntries(line.Text(), [&inList, read](const Entry& entry) {
        inList = entry.segmentBegin == read || (inList && (IsBareNumber(entry) || entry.Blank()));
        return inList && !entry.Blank() ? EntryEdit::Remove() : EntryEdit::Keep();
    }));
}

// A unit or city goes where the owner that the game reads last in it is dropped.
void TeamAndOwnerPass::CollectOwnedBlocks(CurrentLine& line) {
    for (const auto& [block, end, dropped] :
         {std::tuple{&unit_, LineKey::EndUnit, &report_.droppedUnits},
          std::tuple{&city_, LineKey::EndCity, &report_.droppedCities}}) {
        if (block->open && line.Contains(end)) {
            block->dropped = owner_ && plan_.PlayerDropped(*owner_);
            if (block->Close(line)) {
                ++*dropped;
            }
        }
        if (block->open) {
            block->Append(line);
        }
    }
}

}  // namespace crop
