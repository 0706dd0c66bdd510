#include "crop/line_values.hpp"
#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

#include <tuple>

namespace crop {

namespace keys = scenario::keys;

namespace {

using scenario::Entry;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Keeps the entries of line before its first reveal entry, and removes that one; where the
// entry after it starts.
std::size_t TakeUpToReveal(std::string_view line, EditedLine& edited) {
    for (std::size_t segment = 0; segment <= line.size();) {
        const Entry entry = scenario::EntryAt(line, segment);
        segment = entry.segmentEnd + 1;
        if (entry.hasEquals && entry.key == keys::kTeamReveal) {
            edited.Remove();
            return segment;
        }
        edited.Take(entry, EntryEdit::Keep());
    }
    return line.size() + 1;
}

// Keeps every entry of line from the one whose segment starts at segment.
void KeepFrom(std::string_view line, std::size_t segment, EditedLine& edited) {
    while (segment <= line.size()) {
        const Entry entry = scenario::EntryAt(line, segment);
        segment = entry.segmentEnd + 1;
        edited.Take(entry, EntryEdit::Keep());
    }
}

// What an entry of a list of numbers is: blank, a number (digits alone between blanks), or
// neither, which ends the list.
enum class Listed { Blank, Number, Neither };

// The entry whose segment starts at segment, read a byte at a time: lists hold many tiny entries.
// end is set to where its segment ends where it is blank or a number.
Listed ListedAt(std::string_view line, std::size_t segment, std::size_t& end) {
    std::size_t at = scenario::SkipBlanks(line, segment);
    const bool blank = at == line.size() || line[at] == ',';
    const std::size_t digits = at;
    while (at < line.size() && IsDigit(line[at])) {
        ++at;
    }
    if (!blank && at == digits) {
        return Listed::Neither;
    }
    at = scenario::SkipBlanks(line, at);
    if (at < line.size() && line[at] != ',') {
        return Listed::Neither;
    }
    end = at;
    return blank ? Listed::Blank : Listed::Number;
}

// Removes the numbers listed from the entry whose segment starts at segment on, and keeps the
// blank entries among them; where the first entry that is neither starts.
std::size_t TakeListed(std::string_view line, std::size_t segment, EditedLine& edited) {
    for (std::size_t end = 0; segment <= line.size(); segment = end + 1) {
        const Listed listed = ListedAt(line, segment, end);
        if (listed == Listed::Neither) {
            break;
        }
        if (listed == Listed::Blank) {
            edited.Take(scenario::EntryAt(line, segment), EntryEdit::Keep());
        } else {
            edited.Remove();
        }
    }
    return segment;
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
// The line holds no other key that the game reads, and its others stay: it gives culture where a
// culture entry stays, and nothing else.
void TeamAndOwnerPass::RenumberCulture(CurrentLine& line) const {
    if (!line.Contains(LineKey::Culture)) {
        return;
    }
    const auto mayBeCulture = [](std::size_t, char first) {
        return first == keys::kCulturePrefix.front();
    };
    bool cultureStays = false;
    // The key of the player renumbered last, made again only for another player.
    std::optional<std::int32_t> renumbered;
    std::string renamed;
    std::string text = EditedEntries(line.Text(), mayBeCulture, [&](const Entry& entry) {
        const auto player = entry.hasEquals ? scenario::CulturePlayer(entry.key) : std::nullopt;
        if (!player) {
            return EntryEdit::Keep();
        }
        const std::optional<std::int32_t> kept = plan_.KeptPlayer(*player);
        if (!kept) {
            return EntryEdit::Remove();
        }
        cultureStays = true;
        if (*kept == *player) {
            return EntryEdit::Keep();
        }
        if (renumbered != kept) {
            renumbered = kept;
            renamed = std::string(keys::kCulturePrefix) + scenario::IntegerText(*kept) +
                      std::string(keys::kCultureSuffix);
        }
        return EntryEdit{false, renamed};
    });
    line.Replace(std::move(text), cultureStays ? LineKeys{LineKey::Culture} : LineKeys{});
}

// The teams that see a plot are not kept: the reveal key goes with the numbers listed after it,
// and its line where it holds nothing else. The key read is the first reveal entry of the line;
// the blank entries of the list stay, as every entry before and after them.
void TeamAndOwnerPass::RemoveTeamReveal(CurrentLine& line) const {
    if (!line.Contains(LineKey::TeamReveal)) {
        return;
    }
    ++report_.revealLines;
    const std::string_view text = line.Text();
    EditedLine edited(text);
    const std::size_t list = TakeUpToReveal(text, edited);
    KeepFrom(text, TakeListed(text, list, edited), edited);
    line.Replace(std::move(edited).Finished());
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
