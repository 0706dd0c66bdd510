#include "cli/json_report.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/json.hpp"
#include "scenario/cp1251.hpp"
#include "scenario/text.hpp"

namespace cli {

namespace {

using scenario::SummaryLabel;

// The keys of the victory kinds, in the order of the victory boxes.
constexpr std::array<std::string_view, scenario::kVictoryCount> kVictoryKeys = {
    "time", "conquest", "domination", "cultural", "religious", "space_race", "diplomatic",
};

struct TextKey {
    std::string_view key;
    SummaryLabel label;
};
constexpr std::array<TextKey, 10> kTextKeys = {{
    {"era", SummaryLabel::Era},
    {"speed", SummaryLabel::Speed},
    {"calendar", SummaryLabel::Calendar},
    {"game_turn", SummaryLabel::GameTurn},
    {"max_turns", SummaryLabel::MaxTurns},
    {"max_city_elimination", SummaryLabel::MaxCityElimination},
    {"num_advanced_start_points", SummaryLabel::NumAdvancedStartPoints},
    {"target_score", SummaryLabel::TargetScore},
    {"start_year", SummaryLabel::StartYear},
    {"mod_path", SummaryLabel::ModPath},
}};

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
    for (std::size_t box = 0; box < kVictoryKeys.size(); ++box) {
        members.emplace_back(kVictoryKeys[box], JsonBoolean(summary.victories[box]));
    }
    return JsonObject(members);
}

std::string TextOrNull(const std::optional<std::string>& value) {
    return value ? DecodedString(*value) : JsonNull();
}

// The team count is shown as the decimal text of an integer.
std::string TeamsJson(const ScenarioSummary& summary) {
    const auto& teams = summary.ValueOf(SummaryLabel::Teams);
    return teams ? JsonInteger(scenario::ParseInteger(*teams)) : JsonNull();
}

// A grid size that the summary saw is the integer that it converted.
std::string SizeJson(const ScenarioSummary& summary, SummaryLabel label, std::int32_t size) {
    return summary.ValueOf(label) ? JsonInteger(size) : JsonNull();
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
    for (const TextKey& text : kTextKeys) {
        members.emplace_back(text.key, TextOrNull(summary.ValueOf(text.label)));
    }
    members.emplace_back("teams", TeamsJson(summary));
    members.emplace_back("width", SizeJson(summary, SummaryLabel::Width, summary.size.GridWidth));
    members.emplace_back("height",
                         SizeJson(summary, SummaryLabel::Height, summary.size.GridHeight));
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

}  // namespace cli
