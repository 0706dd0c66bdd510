/*
 * Turns summaries, crop reports and undo reports into JSON objects, each returned as one string
 * without a final line break. Small helpers render one record each, ArrayOf applies them to whole
 * lists, and the public functions assemble the members. Scenario texts pass through DecodedString,
 * while fixed words and numbers go straight to the JSON builders. SummaryJson stands alone and is
 * also nested in the crop, map preview and undo objects, so a change to it shows in all of them.
 */
#include "cli/json_report.hpp"

#include <optional>
#include <string_view>
#include <vector>

#include "cli/json.hpp"
#include "scenario/cp1251.hpp"
#include "scenario/text.hpp"

namespace cli {

namespace {

using scenario::SummaryLabel;
using scenario::ValueKind;

// Decoding comes before quoting because JsonString passes bytes from 0x80 up unchanged; undecoded
// Windows-1251 letters would leave the output invalid as UTF-8.
std::string DecodedString(std::string_view bytes) {
    return JsonString(scenario::Cp1251ToUtf8(bytes));
}

std::string DecodedStrings(const std::vector<std::string>& texts) {
    std::vector<std::string> elements;
    elements.reserve(texts.size());
    for (const std::string& text : texts) {
        elements.push_back(DecodedString(text));
    }
    return JsonArray(elements);
}

std::string VictoryJson(const ScenarioSummary& summary) {
    std::vector<JsonMember> members;
    // The index ties the two lists together: victories[box] belongs to the field at the same
    // position in VictoryFields(), so both must keep one order.
    for (std::size_t box = 0; box < scenario::VictoryFields().size(); ++box) {
        members.emplace_back(scenario::VictoryFields()[box].jsonName,
                             JsonBoolean(summary.victories[box]));
    }
    return JsonObject(members);
}

// The team count is shown as the decimal text of an integer; a grid size that the summary saw
// is the integer that it converted.
std::string ValueJson(const ScenarioSummary& summary, const scenario::SummaryField& field) {
    const auto& value = summary.ValueOf(field.label);
    // This test comes before the choice by kind, so a grid size that no line matched is null
    // instead of whatever number summary.size holds.
    if (!value) {
        return JsonNull();
    }
    switch (field.kind) {
        case ValueKind::TeamCount:
            return JsonInteger(scenario::ParseInteger(*value));
        case ValueKind::MapSize:
            // The matched text only shows that the line was found; the number itself comes from
            // summary.size.
            return JsonInteger(field.label == SummaryLabel::Width ? summary.size.GridWidth
                                                                  : summary.size.GridHeight);
        case ValueKind::Text:
            break;
    }
    return DecodedString(*value);
}

std::string SettlersJson(const crop::WorkLists& lists) {
    std::vector<std::string> settlers;
    // The three lists run in parallel, one entry per settler, and settlerOwners sets the count. A
    // shorter coordinate list makes at() throw std::out_of_range. Owner 3 at 10, 7 gives
    // ["3","10","7"], strings because the lists hold texts.
    for (std::size_t i = 0; i < lists.settlerOwners.size(); ++i) {
        settlers.push_back(
            DecodedStrings({lists.settlerOwners[i], lists.settlerX.at(i), lists.settlerY.at(i)}));
    }
    return JsonArray(settlers);
}

// Each element of items as JSON, in an array.
template <class Item, class ToJson>
std::string ArrayOf(const std::vector<Item>& items, ToJson toJson) {
    std::vector<std::string> elements;
    elements.reserve(items.size());
    for (const Item& item : items) {
        elements.push_back(toJson(item));
    }
    return JsonArray(elements);
}

std::string PlaceJson(const crop::Place& place) {
    return JsonArray({JsonInteger(place.x), JsonInteger(place.y)});
}

std::string DropCauseJson(const crop::DroppedPlayer& player) {
    // Any cause other than Start is reported as "last settler", so a new DropCause value needs its
    // own word here.
    return JsonObject({
        {"player", JsonInteger(player.number)},
        {"cause", JsonString(player.cause == crop::DropCause::Start ? "start" : "last settler")},
        {"place", PlaceJson(player.place)},
    });
}

std::string RenumberedJson(const crop::Renumbered& renumbered) {
    // A pair, old number first: player 5 who becomes player 3 is [5,3].
    return JsonArray({JsonInteger(renumbered.before), JsonInteger(renumbered.after)});
}

std::string MovedStartJson(const crop::MovedStart& moved) {
    return JsonObject({{"player", JsonInteger(moved.player)},
                       {"from", PlaceJson(moved.from)},
                       {"to", PlaceJson(moved.to)}});
}

std::string CityJson(const crop::OwnerlessCity& city) {
    return JsonObject({{"owner", JsonInteger(city.owner)}, {"place", PlaceJson(city.place)}});
}

// What a player has and keeps: its number after the crop (null where dropped), its cities and
// units before and kept, and its start on the cropped map.
std::string PlayerOutcomeJson(const crop::PlayerOutcome& player) {
    // A missing keptAs or startAfter is written as null rather than left out, so each player's
    // object has the same members.
    return JsonObject({
        {"number", JsonInteger(player.number)},
        {"kept_as", player.keptAs ? JsonInteger(*player.keptAs) : JsonNull()},
        {"cities", JsonInteger(player.cities)},
        {"cities_kept", JsonInteger(player.citiesKept)},
        {"units", JsonInteger(player.units)},
        {"units_kept", JsonInteger(player.unitsKept)},
        {"start_after", player.startAfter ? PlaceJson(*player.startAfter) : JsonNull()},
        {"loses_cities", JsonBoolean(player.LosesCities())},
    });
}

std::string PlayerKind(const scenario::MapPlayer& player) {
    // The placeholder test comes first and decides the kind of a player for whom both tests hold.
    return player.IsPlaceholder() ? "placeholder" : player.IsEmptySlot() ? "empty slot" : "player";
}

std::string OptionalPlaceJson(const std::optional<scenario::PlotPlace>& place) {
    return place ? PlaceJson({place->x, place->y}) : JsonNull();
}

std::string PlayerJson(const scenario::MapPlayer& player) {
    // A negative team number means no team and becomes null; team 0 is a real number and stays 0.
    return JsonObject({
        {"number", JsonInteger(player.number)},
        {"kind", JsonString(PlayerKind(player))},
        {"civilization", DecodedString(player.civilization)},
        {"leader", DecodedString(player.leader)},
        {"team", player.team < 0 ? JsonNull() : JsonInteger(player.team)},
        {"start", OptionalPlaceJson(player.start)},
        {"cities", JsonInteger(player.cities)},
        {"units", JsonInteger(player.units)},
    });
}

// A count of the header that the crop writes, beside what the map gives: {"written": 7,
// "map_plots": 8}.
std::string CountJson(const crop::HeaderCountWritten& count, std::string_view blocksName) {
    // Both keys are held as views until JsonObject copies them; CropJson passes string literals
    // for blocksName, which outlive the call.
    return JsonObject(
        {{"written", JsonInteger(count.written)}, {blocksName, JsonInteger(count.blocks)}});
}

}  // namespace

std::string SummaryJson(const ScenarioSummary& summary) {
    std::vector<JsonMember> members{{"victory", VictoryJson(summary)}};
    // The field table sets the names and the order of these members, so a field added there
    // appears here without further code.
    for (const scenario::SummaryField& field : scenario::SummaryFields()) {
        members.emplace_back(field.jsonName, ValueJson(summary, field));
    }
    members.emplace_back("description", DecodedStrings(summary.description));
    members.emplace_back("options", DecodedStrings(summary.options));
    // Without a player list the member is absent, not null; a list that is there but empty gives
    // [].
    if (summary.players) {
        members.emplace_back("players", ArrayOf(*summary.players, PlayerJson));
    }
    return JsonObject(members);
}

// Serves the real crop and the dry run alike. The report cannot tell the two apart here, so the
// caller passes written: false for a preview, the result of CropWrites for a crop.
std::string CropJson(const crop::CropReport& report, const crop::WorkLists& lists,
                     const ScenarioSummary& after, bool written) {
    // JsonInteger is overloaded, so its bare name cannot be deduced as ArrayOf's ToJson; the
    // lambda settles on the 32-bit version.
    const auto integer = [](std::int32_t n) { return JsonInteger(n); };
    // The first two members are made from the same list in the same order, so entry i of
    // dropped_players and of drop_causes is the same player.
    std::vector<JsonMember> members{
        {"dropped_players",
         ArrayOf(report.droppedPlayers,
                 [](const crop::DroppedPlayer& p) { return JsonInteger(p.number); })},
        {"drop_causes", ArrayOf(report.droppedPlayers, DropCauseJson)},
        {"dropped_teams", ArrayOf(report.droppedTeams, integer)},
        {"renumbered_players", ArrayOf(report.renumberedPlayers, RenumberedJson)},
        {"renumbered_teams", ArrayOf(report.renumberedTeams, RenumberedJson)},
        {"moved_starts", ArrayOf(report.movedStarts, MovedStartJson)},
        {"players", ArrayOf(report.players, PlayerOutcomeJson)},
        {"cities_of_dropped_players", ArrayOf(report.citiesOfDroppedPlayers, CityJson)},
        {"dropped_cities", JsonInteger(report.droppedCities)},
        {"dropped_units", JsonInteger(report.droppedUnits)},
        {"dropped_signs", JsonInteger(report.droppedSigns)},
        {"keep_wrap", JsonBoolean(report.options.keepWrap)},
        {"keep_starts", JsonBoolean(report.options.keepStarts)},
        {"wrap_x_switched_off", JsonBoolean(report.wrapSwitchedOff)},
    };
    // The two header counts are optional and left out when the report has none, so a reader must
    // test for the member rather than for null.
    if (const auto& plots = report.plotCount) {
        members.emplace_back("plot_count", CountJson(*plots, "map_plots"));
    }
    if (const auto& signs = report.signCount) {
        members.emplace_back("sign_count", CountJson(*signs, "sign_blocks"));
    }
    // Appended after the optional counts to keep a fixed member order whether or not they are
    // there.
    members.insert(members.end(), {
                                      {"team_reveal_lines", JsonInteger(report.revealLines)},
                                      {"lf_line_ends", JsonInteger(report.lfLineEnds)},
                                      {"empty_lines", JsonInteger(report.emptyLines)},
                                      {"unchanged", JsonBoolean(report.unchanged)},
                                      {"settlers", SettlersJson(lists)},
                                      {"summary", SummaryJson(after)},
                                      {"written", JsonBoolean(written)},
                                  });
    return JsonObject(members);
}

std::string MapPreviewJson(const ScenarioSummary& summary) {
    // Without a cut there is no crop report to show, so the summary is that of the file as it
    // stands.
    return JsonObject({{"summary", SummaryJson(summary)}, {"written", JsonBoolean(false)}});
}

std::string UndoJson(const crop::UndoReport& report, const ScenarioSummary& after) {
    // The cast picks the 64-bit JsonInteger; an unsigned type such as std::size_t matches neither
    // overload exactly, and the call would be ambiguous.
    return JsonObject(
        {{"crops_left_to_undo", JsonInteger(static_cast<std::int64_t>(report.backupsLeft))},
         {"next_undo_is_original", JsonBoolean(report.nextIsOriginal)},
         {"summary", SummaryJson(after)}});
}

}  // namespace cli
