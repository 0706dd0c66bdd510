#include "crop/line_values.hpp"
#include "crop/passes.hpp"
#include "scenario/key_readings.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

using scenario::Entry;

// What belongs to a dropped player goes: with its whole unit or city block where it stands in
// one, else its keys alone.
void DropOwned(BlockBuffer& block, CurrentLine& line,
               std::initializer_list<std::string_view> owned) {
    if (block.open) {
        block.dropped = true;
        return;
    }
    line.Replace(EditedEntries(line.Text(), [owned](const Entry& entry) {
        const bool isOwned =
            entry.hasEquals && std::find(owned.begin(), owned.end(), entry.key) != owned.end();
        return isOwned ? EntryEdit::Remove() : EntryEdit::Keep();
    }));
}

// Whether the entry is a number in a list: no key, only digits.
bool IsBareNumber(const Entry& entry) {
    return !entry.hasEquals && !entry.key.empty() &&
           entry.key.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

void TeamAndOwnerPass::OpenOwnedBlocks(const CurrentLine& line, LineSink& out) {
    if (line.Contains(LineKey::BeginUnit)) {
        unit_.Start(out);
    }
    if (line.Contains(LineKey::BeginCity)) {
        city_.Start(out);
    }
}

// A unit of a dropped player is dropped; every other unit names its owner's new number, on a line
// that holds the unit's type and owner alone in the written form.
void TeamAndOwnerPass::RenumberUnitOwner(CurrentLine& line) {
    const std::optional<std::int32_t> owner = NumberOf(line, LineKey::UnitOwner);
    if (!owner) {
        return;
    }
    if (plan_.PlayerDropped(*owner)) {
        ++report_.droppedUnits;
        DropOwned(unit_, line, {keys::kUnitType, keys::kUnitOwner});
        return;
    }
    if (const auto unit = OnlyPair(line.Text(), keys::kUnitType, keys::kUnitOwner)) {
        line.Replace(std::string(keys::kWrittenUnitType) + std::string(unit->first.value) +
                     std::string(keys::kWrittenUnitOwner) +
                     scenario::IntegerText(plan_.NewPlayer(*owner)));
        return;
    }
    RenumberKey(line, LineKey::UnitOwner,
                [this](std::int32_t player) { return plan_.KeptPlayer(player); });
}

// A city of a dropped player is dropped whole; a kept city names its owner's new number.
void TeamAndOwnerPass::RenumberCityOwner(CurrentLine& line) {
    const std::optional<std::int32_t> owner = NumberOf(line, LineKey::CityOwner);
    if (!owner) {
        return;
    }
    if (plan_.PlayerDropped(*owner)) {
        ++report_.droppedCities;
        DropOwned(city_, line, {keys::kCityOwner});
        return;
    }
    RenumberKey(line, LineKey::CityOwner,
                [this](std::int32_t player) { return plan_.KeptPlayer(player); });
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
        return *kept == *player
                   ? EntryEdit::Keep()
                   : EntryEdit{false,
                               std::string(keys::kCulturePrefix) + scenario::IntegerText(*kept) +
                                   std::string(keys::kCultureSuffix),
                               std::nullopt};
    }));
}

// The teams that see a plot are not kept: the reveal key goes with the numbers listed after it,
// and its line where it holds nothing else.
void TeamAndOwnerPass::RemoveTeamReveal(CurrentLine& line) const {
    if (!line.Contains(LineKey::TeamReveal)) {
        return;
    }
    ++report_.revealLines;
    bool inList = false;
    line.Replace(EditedEntries(line.Text(), [&inList](const Entry& entry) {
        inList = (entry.hasEquals && entry.key == keys::kTeamReveal) ||
                 (inList && (IsBareNumber(entry) || entry.Blank()));
        return inList && !entry.Blank() ? EntryEdit::Remove() : EntryEdit::Keep();
    }));
}

void TeamAndOwnerPass::CollectOwnedBlocks(CurrentLine& line) {
    for (const auto& [block, end] :
         {std::pair{&unit_, LineKey::EndUnit}, std::pair{&city_, LineKey::EndCity}}) {
        if (block->open && line.Contains(end)) {
            block->Close(line);
        }
        if (block->open) {
            block->Append(line);
        }
    }
}

}  // namespace crop
