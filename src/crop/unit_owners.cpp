#include "crop/line_values.hpp"
#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

// What belongs to a dropped player goes: with its whole unit or city block where it stands in
// one, else alone.
void DropOwned(BlockBuffer& block, CurrentLine& line) {
    if (block.open) {
        block.dropped = true;
    } else {
        line.Clear();
    }
}

void WriteUnitLine(std::string_view unitType, std::int32_t owner, CurrentLine& line) {
    line.Replace(std::string(keys::kWrittenUnitType) + std::string(unitType) +
                 std::string(keys::kWrittenUnitOwner) + scenario::IntegerText(owner));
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

// A unit of a dropped player is dropped; every other unit line is written in the written form
// with its owner's new number. A unit line without a comma names no owner and stays as read.
void TeamAndOwnerPass::RenumberUnitOwner(CurrentLine& line) {
    if (!line.Contains(LineKey::UnitOwner)) {
        return;
    }
    const std::string text = scenario::RemoveAll(
        scenario::RemoveAll(line.Normalised(), keys::kUnitType), keys::kUnitOwner);
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        return;
    }
    const std::int32_t owner = scenario::ParseInteger(text.substr(comma + 1));
    if (plan_.PlayerDropped(owner)) {
        ++report_.droppedUnits;
        DropOwned(unit_, line);
    } else {
        WriteUnitLine(std::string_view(text).substr(0, comma), plan_.NewPlayer(owner), line);
    }
}

// A city of a dropped player is dropped whole; a kept city names its owner's new number.
void TeamAndOwnerPass::RenumberCityOwner(CurrentLine& line) {
    if (!line.Contains(LineKey::CityOwner)) {
        return;
    }
    const auto owner = NumberAfterKey(line.Text(), keys::kCityOwner);
    if (plan_.PlayerDropped(owner->value)) {
        ++report_.droppedCities;
        DropOwned(city_, line);
    } else if (plan_.NewPlayer(owner->value) != owner->value) {
        line.Replace(WithNumber(line.Text(), *owner, plan_.NewPlayer(owner->value)));
    }
}

// The culture of a dropped player goes; a kept player's culture names its new number.
void TeamAndOwnerPass::RenumberCulture(CurrentLine& line) const {
    if (!line.Contains(LineKey::CultureSuffix)) {
        return;
    }
    const auto player = CulturePlayer(line.Text());
    if (!player) {
        return;
    }
    if (plan_.PlayerDropped(player->value)) {
        line.Clear();
    } else if (plan_.NewPlayer(player->value) != player->value) {
        line.Replace(WithNumber(line.Text(), *player, plan_.NewPlayer(player->value)));
    }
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
