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
    if (!value) {
        return JsonNull();
    }
    switch (field.kind) {
        case ValueKind::TeamCount:
            return JsonInteger(scenario::ParseInteger(*value));
        case ValueKind::MapSize:
            return JsonInteger(field.label == SummaryLabel::Width ? summary.size.GridWidth
                                                                  : summary.size.GridHeight);
        case ValueKind::Text:
            break;
    }
    return DecodedString(*value);
}

std::string SettlersJson(const crop::WorkLists& lists) {
    std::vector<std::string> settlers;
    for (std::size_t i = 0; i < lists.settlerOwners.size(); ++i) {
        settlers.push_back(
            DecodedStrings({lists.settlerOwners[i], lists.settlerX.at(i), lists.settlerY.at(i)}));
    }
    return JsonArray(settlers);
}

}  // namespace

std::string SummaryJson(const ScenarioSummary& summary) {
    std::vector<JsonMember> members{{"victory", VictoryJson(summary)}};
    for (const scenario::SummaryField& field : scenario::SummaryFields()) {
        members.emplace_back(field.jsonName, ValueJson(summary, field));
    }
    members.emplace_back("description", DecodedStrings(summary.description));
    members.emplace_back("options", DecodedStrings(summary.options));
    return JsonObject(members);
}

std::string CropJson(const crop::CropReport& report, const crop::WorkLists& lists,
                     const ScenarioSummary& after, bool written) {
    std::vector<std::string> players;
    for (const crop::DroppedPlayer& player : report.droppedPlayers) {
        players.push_back(JsonInteger(player.number));
    }
    std::vector<std::string> teams;
    for (const std::int32_t team : report.droppedTeams) {
        teams.push_back(JsonInteger(team));
    }
    return JsonObject({
        {"dropped_players", JsonArray(players)},
        {"dropped_teams", JsonArray(teams)},
        {"dropped_cities", JsonInteger(report.droppedCities)},
        {"dropped_units", JsonInteger(report.droppedUnits)},
        {"dropped_signs", JsonInteger(report.droppedSigns)},
        {"settlers", SettlersJson(lists)},
        {"summary", SummaryJson(after)},
        {"written", JsonBoolean(written)},
    });
}

std::string MapPreviewJson(const ScenarioSummary& summary) {
    return JsonObject({{"summary", SummaryJson(summary)}, {"written", JsonBoolean(false)}});
}

std::string UndoJson(const crop::UndoReport& report, const ScenarioSummary& after) {
    return JsonObject(
        {{"crops_left_to_undo", JsonInteger(static_cast<std::int64_t>(report.backupsLeft))},
         {"summary", SummaryJson(after)}});
}

}  // namespace cli
