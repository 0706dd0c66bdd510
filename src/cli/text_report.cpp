/*
 * Turns a summary, a crop report, a map size and an undo report into text for people, each
 * returned as one string whose lines end in a line feed. The public functions at the end join
 * their lines in a fixed order from the helpers above them. Lists go through ListOr, which puts a
 * given word in place of an empty list. Scenario texts are decoded once, where they enter a line,
 * so text already passed on to Line or ListOr must not be decoded again. No state is kept between
 * calls.
 */
#include "cli/text_report.hpp"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "scenario/cp1251.hpp"

namespace cli {

namespace {

using scenario::SummaryLabel;

// Stands for a value that no line of the scenario gave.
constexpr std::string_view kMissing = "(missing)";

// Adds the line end itself, so callers join results directly and pass values without one.
std::string Line(std::string_view name, std::string_view value) {
    return std::string(name) + ": " + std::string(value) + "\n";
}

std::string ListOr(const std::vector<std::string>& items, std::string_view none) {
    if (items.empty()) {
        return std::string(none);
    }
    // Starting from the first item keeps the comma between items only: a, b and c give "a, b, c".
    // front() needs a non-empty list, hence the return above.
    std::string list = items.front();
    for (std::size_t i = 1; i < items.size(); ++i) {
        list += ", " + items[i];
    }
    return list;
}

std::string VictoryLine(const ScenarioSummary& summary) {
    std::vector<std::string> enabled;
    // The same index serves the field table and the victories array, so both must keep one order,
    // and the table must not outgrow the array, as [] does not check.
    for (std::size_t box = 0; box < scenario::VictoryFields().size(); ++box) {
        if (summary.victories[box]) {
            enabled.emplace_back(scenario::VictoryFields()[box].textName);
        }
    }
    return Line("Victory", ListOr(enabled, "none"));
}

// Only an absent value becomes "(missing)"; one that was found but is empty prints as empty.
std::string ValueText(const std::optional<std::string>& value) {
    return value ? scenario::Cp1251ToUtf8(*value) : std::string(kMissing);
}

// Width and height share one line.
std::string SizeLine(const ScenarioSummary& summary) {
    // The line carries the name of the width alone. Each side falls back separately, so a width of
    // 80 without a height gives "80 x (missing)".
    return Line(scenario::FieldOf(SummaryLabel::Width).textName,
                ValueText(summary.ValueOf(SummaryLabel::Width)) + " x " +
                    ValueText(summary.ValueOf(SummaryLabel::Height)));
}

// A heading, then the memo lines as they are, each indented under it.
std::string MemoLines(std::string_view heading, const std::vector<std::string>& lines) {
    // Without lines the heading still stands, with nothing under it, where the lists say "none".
    std::string text = std::string(heading) + ":\n";
    for (const std::string& line : lines) {
        text += "  " + scenario::Cp1251ToUtf8(line) + "\n";
    }
    return text;
}

// Works from the numbers of a MapSize, whereas SizeLine prints the texts that the summary
// reported.
std::string SizeText(const scenario::MapSize& size) {
    return std::to_string(size.GridWidth) + " x " + std::to_string(size.GridHeight);
}

std::string PlaceText(const crop::Place& place) {
    return std::to_string(place.x) + ", " + std::to_string(place.y);
}

// "0: LEADER_PETER, CIVILIZATION_RUSSIA (start at 3, 4 in the cut)"; a name that the player
// block lacks is left out.
std::string PlayerText(const crop::DroppedPlayer& player) {
    std::vector<std::string> names;
    for (const std::string& name : {player.leader, player.civilization}) {
        if (!name.empty()) {
            names.push_back(scenario::Cp1251ToUtf8(name));
        }
    }
    const std::string number = std::to_string(player.number);
    // Every cause other than Start reads as "last settler", so a further DropCause would need its
    // own text here.
    const std::string cause = player.cause == crop::DropCause::Start ? "start" : "last settler";
    // ListOr is called only when there is a name, so its empty fallback never shows. Without names
    // the colon goes too: "4 (last settler at 5, 6 in the cut)".
    return (names.empty() ? number : number + ": " + ListOr(names, "")) + " (" + cause + " at " +
           PlaceText(player.place) + " in the cut)";
}

// Each item as text, joined by commas, or none.
template <class Item, class ToText>
std::string ListText(const std::vector<Item>& items, ToText toText) {
    // ListOr takes strings only, so each item is converted first, in the order of items.
    std::vector<std::string> texts;
    for (const Item& item : items) {
        texts.push_back(toText(item));
    }
    return ListOr(texts, "none");
}

template <class Item, class ToText>
std::string ListLine(std::string_view name, const std::vector<Item>& items, ToText toText) {
    return Line(name, ListText(items, toText));
}

std::string RenumberedText(const crop::Renumbered& renumbered) {
    return std::to_string(renumbered.before) + " -> " + std::to_string(renumbered.after);
}

// The counts of the header that differ from what the map gives, where there are such.
std::string CountLines(const crop::CropReport& report) {
    // Stays empty when neither count is set, so the caller can append the result without a test.
    std::string text;
    if (const auto& plots = report.plotCount) {
        text += Line("Plot count written",
                     std::to_string(plots->written) +
                         ", the kept plot blocks that the game reads (the map has " +
                         std::to_string(plots->blocks) + " plots)");
    }
    if (const auto& signs = report.signCount) {
        text += Line("Sign count written",
                     std::to_string(signs->written) + ", the kept signs that the game reads (of " +
                         std::to_string(signs->blocks) + " sign blocks written)");
    }
    return text;
}

// "unchanged", or what the crop does to the wrap lines.
std::string_view WrapText(const crop::CropReport& report) {
    // Tested first, so the note on the option is shown whatever wrapSwitchedOff says. The views
    // returned here point at literals and stay valid after the call.
    if (report.options.keepWrap) {
        return "kept as the file has it (--keep-wrap)";
    }
    return report.wrapSwitchedOff ? "switched off" : "unchanged";
}

// The starts that move to a last settler: none where the starts are kept as written.
std::string MovedStartsLine(const crop::CropReport& report) {
    const std::string moved = ListText(report.movedStarts, [](const crop::MovedStart& start) {
        return std::to_string(start.player) + ": " + PlaceText(start.from) + " -> " +
               PlaceText(start.to);
    });
    // The note on the option follows the list even when that is empty: "none (--keep-starts)".
    return Line("Starts moved to the last settler",
                report.options.keepStarts ? moved + " (--keep-starts)" : moved);
}

// The kept players whose cities the cut takes: "3 (10 -> 2 cities)".
std::string CityLossLine(const crop::CropReport& report) {
    // Filtering comes before formatting, so the line says "none" when there are players but none
    // of them loses a city.
    std::vector<crop::PlayerOutcome> losing;
    std::copy_if(report.players.begin(), report.players.end(), std::back_inserter(losing),
                 [](const crop::PlayerOutcome& player) { return player.LosesCities(); });
    return ListLine("Kept players that lose cities", losing, [](const crop::PlayerOutcome& player) {
        return std::to_string(player.number) + " (" + std::to_string(player.cities) + " -> " +
               std::to_string(player.citiesKept) + " cities)";
    });
}

// Every change to the text beyond what the crop drops.
std::string RewriteLines(const crop::CropReport& report) {
    std::string text =
        ListLine("Renumbered players", report.renumberedPlayers, RenumberedText) +
        ListLine("Renumbered teams", report.renumberedTeams, RenumberedText) +
        MovedStartsLine(report) +
        ListLine("Cities of dropped players outside the cut", report.citiesOfDroppedPlayers,
                 [](const crop::OwnerlessCity& city) {
                     // An owner 2 with a city at 7, 9 reads "2 at 7, 9".
                     return std::to_string(city.owner) + " at " + PlaceText(city.place);
                 }) +
        CityLossLine(report);
    text += Line("East-west wrap", WrapText(report));
    text += CountLines(report);
    // This count and the two after it are printed even at 0, unlike those of CountLines.
    text += Line("Team-reveal lines removed", std::to_string(report.revealLines));
    text += Line("LF line ends made CR LF", std::to_string(report.lfLineEnds));
    text += Line("Empty lines removed", std::to_string(report.emptyLines));
    return text;
}

// "Dropped players: none", or the heading and one line per player.
std::string DroppedPlayerLines(const std::vector<crop::DroppedPlayer>& players) {
    // The empty case stays on one line, while a filled list puts each player on an indented line
    // of its own.
    if (players.empty()) {
        return Line("Dropped players", "none");
    }
    std::string text = "Dropped players:\n";
    for (const crop::DroppedPlayer& player : players) {
        text += "  " + PlayerText(player) + "\n";
    }
    return text;
}

// "3: CIVILIZATION_RUSSIA, LEADER_PETER, team 3, start 10, 4, 2 cities, 5 units"; an empty
// slot and a placeholder say so in place of their names.
std::string MapPlayerText(const scenario::MapPlayer& player) {
    std::string text = std::to_string(player.number) + ": ";
    // Asked before IsEmptySlot, so a player that meets both tests reads as a placeholder. Team,
    // start and counts follow in all three cases.
    if (player.IsPlaceholder()) {
        text += "placeholder";
    } else if (player.IsEmptySlot()) {
        text += "empty slot";
    } else {
        text += scenario::Cp1251ToUtf8(player.civilization) + ", " +
                scenario::Cp1251ToUtf8(player.leader.empty() ? kMissing : player.leader);
    }
    // Team 0 is a number like the others; only a negative one prints as "(missing)". An absent
    // start says "none" instead.
    text += ", team " + (player.team < 0 ? std::string(kMissing) : std::to_string(player.team));
    text += ", start " +
            (player.start ? std::to_string(player.start->x) + ", " + std::to_string(player.start->y)
                          : std::string("none"));
    return text + ", " + std::to_string(player.cities) + " cities, " +
           std::to_string(player.units) + " units";
}

std::string PlayerLines(const std::vector<scenario::MapPlayer>& players) {
    std::string text = "Players:\n";
    for (const scenario::MapPlayer& player : players) {
        text += "  " + MapPlayerText(player) + "\n";
    }
    return text;
}

}  // namespace

std::string SummaryText(const ScenarioSummary& summary) {
    std::string text = VictoryLine(summary);
    // Fields of the MapSize kind are passed over because SizeLine gives width and height together
    // after the loop.
    for (const scenario::SummaryField& field : scenario::SummaryFields()) {
        if (field.kind != scenario::ValueKind::MapSize) {
            text += Line(field.textName, ValueText(summary.ValueOf(field.label)));
        }
    }
    text += SizeLine(summary);
    text += MemoLines("Description", summary.description);
    text += MemoLines("Options", summary.options);
    // Tests whether players were read, not whether there are some: a list that was read but is
    // empty still prints its heading.
    if (summary.players) {
        text += PlayerLines(*summary.players);
    }
    return text;
}

std::string CropText(const crop::CropReport& report) {
    std::string text = Line("Size before", SizeText(report.before)) +
                       Line("Size after", SizeText(report.after)) +
                       DroppedPlayerLines(report.droppedPlayers);
    std::vector<std::string> teams;
    for (const std::int32_t team : report.droppedTeams) {
        teams.push_back(std::to_string(team));
    }
    text += Line("Dropped teams", ListOr(teams, "none"));
    text += Line("Dropped cities", std::to_string(report.droppedCities));
    text += Line("Dropped units", std::to_string(report.droppedUnits));
    text += Line("Dropped signs", std::to_string(report.droppedSigns));
    text += RewriteLines(report);
    // Added after the full report, which is printed in either case.
    if (report.unchanged) {
        text += "Nothing changes: the file's bytes stay as they are\n";
    }
    return text;
}

std::string MapSizeText(const scenario::MapSize& size) {
    return Line("Size", SizeText(size));
}

std::string UndoText(const crop::UndoReport& report, const scenario::MapSize& size) {
    std::string text = Line("Size after undo", SizeText(size)) +
                       Line("Crops left to undo", std::to_string(report.backupsLeft));
    // Speaks of the undo after the one just made. When UndoCrop starts with two backups, one is
    // left and this line appears; after UndoAllCrops none is left and it does not.
    if (report.nextIsOriginal) {
        text += Line("Next undo", "back to the original, as it was before its first crop");
    }
    return text;
}

}  // namespace cli
