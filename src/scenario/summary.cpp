/*
 * Extracts a scenario's settings, victory kinds, map size, description and options, and passes
 * each to a sink as soon as its line is met. Two constant tables drive the matching, and the
 * scanners are built from those same tables, so the prefilter and the detailed tests agree on
 * which lines matter. RunSummary clears the sink and size, then feeds blocks from a LineReader
 * through SummaryLines, which strips CRs and tries the tables on each candidate line. A second
 * reader can share that scan and receives each block after the summary has finished with it.
 */
#include "scenario/summary.hpp"

#include <algorithm>

#include "scenario/key_scanner.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"
#include "scenario/text_file.hpp"

namespace scenario {

namespace {

// Rows must stay in SummaryLabel order, because FieldOf uses the enumerator as an index. Test and
// key differ for Era and Teams: the first picks out the line as read, the second is cut from its
// normalised form to leave the value.
constexpr std::array<SummaryField, kSummaryLabelCount> kSummaryFields = {{
    {SummaryLabel::Era, keys::kEra, true, keys::kEraValue, ValueKind::Text,
     "Стартовая эра:", "Стартовая эра: ", "era", "Era"},
    {SummaryLabel::Speed, keys::kSpeed, false, keys::kSpeed, ValueKind::Text,
     "Стартовая скорость:", "Скорость по умолчанию: ", "speed", "Speed"},
    {SummaryLabel::Calendar, keys::kCalendar, false, keys::kCalendar, ValueKind::Text,
     "Календарь:", "Календарь: ", "calendar", "Calendar"},
    {SummaryLabel::GameTurn, keys::kGameTurn, false, keys::kGameTurn, ValueKind::Text,
     "Игровой ход:", "Стартовый игровой ход: ", "game_turn", "Game turn"},
    {SummaryLabel::MaxTurns, keys::kMaxTurns, false, keys::kMaxTurns, ValueKind::Text,
     "Максимальное количество ходов:", "Максимальное количество ходов: ", "max_turns", "Max turns"},
    {SummaryLabel::MaxCityElimination, keys::kMaxCityElimination, false, keys::kMaxCityElimination,
     ValueKind::Text, "MaxCityElimination:", "MaxCityElimination: ", "max_city_elimination",
     "Max city elimination"},
    {SummaryLabel::NumAdvancedStartPoints, keys::kNumAdvancedStartPoints, false,
     keys::kNumAdvancedStartPoints, ValueKind::Text, "NumAdvancedStartPoints:",
     "NumAdvancedStartPoints: ", "num_advanced_start_points", "Advanced start points"},
    {SummaryLabel::TargetScore, keys::kTargetScore, false, keys::kTargetScore, ValueKind::Text,
     "TargetScore:", "TargetScore: ", "target_score", "Target score"},
    {SummaryLabel::StartYear, keys::kStartYear, false, keys::kStartYear, ValueKind::Text,
     "StartYear:", "StartYear: ", "start_year", "Start year"},
    {SummaryLabel::ModPath, keys::kModPath, false, keys::kModPath, ValueKind::Text,
     "ModPath:", "ModPath: ", "mod_path", "Mod path"},
    {SummaryLabel::Teams, keys::kSummaryTeamId, true, keys::kSummaryTeamIdValue,
     ValueKind::TeamCount, "Количество команд:", "Количество команд: ", "teams", "Teams"},
    {SummaryLabel::Width, keys::kGridWidthValue, false, keys::kGridWidthValue, ValueKind::MapSize,
     "Ширина:", "Ширина: ", "width", "Size"},
    {SummaryLabel::Height, keys::kGridHeightValue, false, keys::kGridHeightValue,
     ValueKind::MapSize, "Высота:", "Высота: ", "height", "Size"},
}};

// A row's position is the box number given to CheckVictory, so reordering rows would tick the
// wrong boxes.
constexpr std::array<VictoryField, kVictoryCount> kVictoryFields = {{
    {"Victory=VICTORY_TIME", "Время", "time", "time"},
    {"Victory=VICTORY_CONQUEST", "Завоевание", "conquest", "conquest"},
    {"Victory=VICTORY_DOMINATION", "Доминирование", "domination", "domination"},
    {"Victory=VICTORY_CULTURAL", "Культура", "cultural", "cultural"},
    {"Victory=VICTORY_RELIGIOUS", "Религиозная", "religious", "religious"},
    {"Victory=VICTORY_SPACE_RACE", "Космос", "space_race", "space race"},
    {"Victory=VICTORY_DIPLOMATIC", "Дипломатия", "diplomatic", "diplomatic"},
}};

// Every pattern that a summary tests a line for.
std::vector<std::string_view> SummaryPatterns() {
    // These two have no row in either table, so they are added by hand. A pattern that Take tests
    // but this list lacks would go unnoticed on lines holding nothing else, as they are dropped
    // before the tests run.
    std::vector<std::string_view> patterns{keys::kDescription, keys::kOption};
    for (const SummaryField& field : kSummaryFields) {
        patterns.push_back(field.test);
    }
    for (const VictoryField& victory : kVictoryFields) {
        patterns.push_back(victory.key);
    }
    return patterns;
}

// A line that may hold none of the summary's patterns is skipped unread.
const KeyScanner& SummaryKeys() {
    // Built on first use and then shared by all summaries, so the pattern list is assembled once
    // for this scanner.
    static const KeyScanner scanner(SummaryPatterns());
    return scanner;
}

// The patterns of the summary and of a reader beside it, found in one scan, and the reader's
// alone, to tell its lines.
struct SharedKeys {
    explicit SharedKeys(std::span<const std::string_view> besidePatterns)
        : both(Joined(besidePatterns)), beside(besidePatterns) {}

    static std::vector<std::string_view> Joined(std::span<const std::string_view> others) {
        std::vector<std::string_view> patterns = SummaryPatterns();
        patterns.insert(patterns.end(), others.begin(), others.end());
        return patterns;
    }

    KeyScanner both;
    KeyScanner beside;
};

// Whether a line may hold a key of the summary: a line that may not is not looked at further.
bool MayHoldKey(std::string_view line) {
    std::size_t from = 0;
    return SummaryKeys().NextLine(line, from).has_value();
}

bool Holds(const SummaryField& field, std::string_view line, std::string_view normalised) {
    return Contains(field.asRead ? line : normalised, field.test);
}

}  // namespace

const std::array<SummaryField, kSummaryLabelCount>& SummaryFields() {
    return kSummaryFields;
}

const SummaryField& FieldOf(SummaryLabel label) {
    // A label outside the table throws std::out_of_range instead of reading past its end.
    return kSummaryFields.at(static_cast<std::size_t>(label));
}

const std::array<VictoryField, kVictoryCount>& VictoryFields() {
    return kVictoryFields;
}

bool StatesMapSize(std::string_view line, SummaryLabel label) {
    return ContainsIgnoringBlanks(line, FieldOf(label).key);
}

std::string MapSizeText(std::string_view line, SummaryLabel label) {
    return RemoveAll(Normalised(line), FieldOf(label).key);
}

// Every row of the key table acts on the line that it matches, in table order: the victory
// boxes, the text values, the map size, the memos and last the team count.
void SummaryLines::Take(std::string_view line) {
    // Lines from TakeStored have been through a scanner already, but a caller may also hand lines
    // straight to Take, and this spares those the normalising and the table tests.
    if (!MayHoldKey(line)) {
        return;
    }
    CheckVictories(line);
    const std::string normalised = Normalised(line);
    // There is no early exit, so one line can set several labels. Values come from the normalised
    // line and lose their inner blanks: "Small Map" is shown as "SmallMap".
    for (const SummaryField& field : kSummaryFields) {
        if (field.kind == ValueKind::Text && Holds(field, line, normalised)) {
            sink_.ShowValue(field.label, RemoveAll(normalised, field.key));
        }
    }
    // A width that is no integer throws here, and the height, description, option and team steps
    // are then not reached for this line.
    TakeMapSize(normalised, SummaryLabel::Width, size_.GridWidth);
    TakeMapSize(normalised, SummaryLabel::Height, size_.GridHeight);
    // The key is looked for with blanks ignored, but the text is cut from the line as read, so the
    // spaces between the words of a description survive.
    if (Contains(normalised, keys::kDescription)) {
        sink_.AddDescription(RemoveAll(line, keys::kDescription));
    }
    if (Contains(line, keys::kOption)) {
        sink_.AddOption(RemoveAll(line, keys::kOptionValue));
    }
    if (Holds(FieldOf(SummaryLabel::Teams), line, normalised)) {
        TakeTeamId(normalised);
    }
}

// Only the lines that may hold a key are taken.
void SummaryLines::TakeStored(std::string_view stored) {
    std::size_t from = 0;
    while (const auto candidate = SummaryKeys().NextLine(stored, from)) {
        TakeCandidate(*candidate);
    }
}

void SummaryLines::TakeStored(std::string_view stored, const KeyScanner& keys,
                              const KeyScanner& besideKeys, std::vector<std::size_t>& besideLines) {
    std::size_t from = 0;
    while (const auto candidate = keys.NextLine(stored, from)) {
        TakeCandidate(*candidate);
        std::size_t inLine = 0;
        // The candidate is searched on its own from position 0, since the shared scan does not
        // tell which of the two readers a line is for.
        if (besideKeys.NextLine(*candidate, inLine)) {
            // The start is an offset into stored, which works because the candidate is a view into
            // that block: in "a\nb\n" the line "b" gives 2.
            besideLines.push_back(static_cast<std::size_t>(candidate->data() - stored.data()));
        }
    }
}

void SummaryLines::TakeCandidate(std::string_view stored) {
    line_.clear();
    // A CR left at the end of a line would reach ParseInteger as part of the value, and "12\r" is
    // no integer.
    std::copy_if(stored.begin(), stored.end(), std::back_inserter(line_),
                 [](char c) { return c != '\r'; });
    Take(line_);
}

void SummaryLines::CheckVictories(std::string_view line) {
    for (std::size_t box = 0; box < kVictoryFields.size(); ++box) {
        if (Contains(line, kVictoryFields[box].key)) {
            sink_.CheckVictory(static_cast<int>(box));
        }
    }
}

// The label shows the value before it is converted, so a value that is no integer is already on
// screen when the conversion fails.
void SummaryLines::TakeMapSize(std::string_view normalised, SummaryLabel label,
                               std::int32_t& target) {
    if (!StatesMapSize(normalised, label)) {
        return;
    }
    const std::string value = MapSizeText(normalised, label);
    sink_.ShowValue(label, value);
    // The target is assigned only after a successful conversion, so a failure keeps its earlier
    // value. When several lines state the same dimension, the last one wins.
    target = ParseInteger(value);
}

void SummaryLines::TakeTeamId(const std::string& normalised) {
    // The count is the highest ID so far plus one, not the number of distinct IDs: IDs 0, 3, 1
    // show 1, 4, 4. The maximum starts at 0, so a negative ID still shows at least 1. An ID of
    // 2147483647 shows -2147483648; adding in unsigned arithmetic avoids signed overflow.
    const std::int32_t id = ParseInteger(RemoveAll(normalised, FieldOf(SummaryLabel::Teams).key));
    teamIdMaximum_ = std::max(teamIdMaximum_, id);
    // The count wraps like the 32-bit arithmetic it stands for.
    const auto count = static_cast<std::int32_t>(static_cast<std::uint32_t>(teamIdMaximum_) + 1);
    sink_.ShowValue(SummaryLabel::Teams, IntegerText(count));
}

void RunSummary(const std::string& path, SummarySink& sink, MapSize& size,
                ReaderBesideSummary* beside) {
    // Sink and size are reset before the file is opened, so a path that cannot be opened leaves
    // them blank and not with the previous scenario's values.
    sink.ClearDescription();
    sink.ClearOptions();
    sink.ResetToCaptions();
    size = MapSize{};
    SummaryLines summary(sink, size);
    LineReader reader(path);
    if (beside == nullptr) {
        while (!reader.AtEnd()) {
            // The block is a view into the reader's buffer, which the next AtEnd may refill, so it
            // must be used up within this pass of the loop.
            summary.TakeStored(reader.ReadStoredLines());
        }
    } else {
        const SharedKeys keys(beside->Patterns());
        std::vector<std::size_t> besideLines;
        while (!reader.AtEnd()) {
            const std::string_view stored = reader.ReadStoredLines();
            // TakeStored only appends, and the starts count from the current block, so those of
            // the previous block must go first.
            besideLines.clear();
            summary.TakeStored(stored, keys.both, keys.beside, besideLines);
            // If the summary throws on a block, the other reader does not get that block.
            beside->TakeStored(stored, besideLines);
        }
    }
    // An explicit close goes through platform::Close, whereas the handle's destructor ignores a
    // failure to close.
    reader.Close();
}

MapSize ReadMapSize(const std::string& path) {
    // The whole summary still runs, so a team ID that is no integer fails this call too. A
    // scenario without size lines gives 0 by 0.
    IgnoringSummarySink sink;
    MapSize size;
    RunSummary(path, sink, size);
    return size;
}

}  // namespace scenario
