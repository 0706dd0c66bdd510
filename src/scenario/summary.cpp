#include "scenario/summary.hpp"

#include <algorithm>
#include <array>

#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"
#include "scenario/text_file.hpp"

namespace scenario {

namespace {

constexpr std::array<LabelTexts, kSummaryLabelCount> kLabelTexts = {{
    {"Стартовая эра:", "Стартовая эра: "},
    {"Стартовая скорость:", "Скорость по умолчанию: "},
    {"Календарь:", "Календарь: "},
    {"Игровой ход:", "Стартовый игровой ход: "},
    {"Максимальное количество ходов:", "Максимальное количество ходов: "},
    {"MaxCityElimination:", "MaxCityElimination: "},
    {"NumAdvancedStartPoints:", "NumAdvancedStartPoints: "},
    {"TargetScore:", "TargetScore: "},
    {"StartYear:", "StartYear: "},
    {"ModPath:", "ModPath: "},
    {"Количество команд:", "Количество команд: "},
    {"Ширина:", "Ширина: "},
    {"Высота:", "Высота: "},
}};

// Settings whose label shows the normalised line less the key.
struct SettingRow {
    std::string_view key;
    SummaryLabel label;
};
constexpr std::array<SettingRow, 9> kSettingRows = {{
    {keys::kSpeed, SummaryLabel::Speed},
    {keys::kCalendar, SummaryLabel::Calendar},
    {keys::kGameTurn, SummaryLabel::GameTurn},
    {keys::kMaxTurns, SummaryLabel::MaxTurns},
    {keys::kMaxCityElimination, SummaryLabel::MaxCityElimination},
    {keys::kNumAdvancedStartPoints, SummaryLabel::NumAdvancedStartPoints},
    {keys::kTargetScore, SummaryLabel::TargetScore},
    {keys::kStartYear, SummaryLabel::StartYear},
    {keys::kModPath, SummaryLabel::ModPath},
}};

class SummaryReader {
  public:
    SummaryReader(SummarySink& sink, MapSize& size) : sink_(sink), size_(size) {}

    // Every row of the key table acts on the line that it matches, in table order.
    void Take(const std::string& line) {
        CheckVictories(line);
        const std::string normalised = Normalised(line);
        if (Contains(line, keys::kEra)) {
            sink_.ShowValue(SummaryLabel::Era, RemoveAll(normalised, keys::kEraValue));
        }
        for (const SettingRow& row : kSettingRows) {
            if (Contains(normalised, row.key)) {
                sink_.ShowValue(row.label, RemoveAll(normalised, row.key));
            }
        }
        TakeMapSize(normalised, keys::kGridWidthValue, SummaryLabel::Width, size_.GridWidth);
        TakeMapSize(normalised, keys::kGridHeightValue, SummaryLabel::Height, size_.GridHeight);
        if (Contains(normalised, keys::kDescription)) {
            sink_.AddDescription(RemoveAll(line, keys::kDescription));
        }
        if (Contains(line, keys::kOption)) {
            sink_.AddOption(RemoveAll(line, keys::kOptionValue));
        }
        if (Contains(line, keys::kSummaryTeamId)) {
            TakeTeamId(normalised);
        }
    }

  private:
    void CheckVictories(const std::string& line) {
        for (int box = 0; box < kVictoryCount; ++box) {
            if (Contains(line, keys::kVictories[box])) {
                sink_.CheckVictory(box);
            }
        }
    }

    // The label shows the value before it is converted, so a value that is no integer is
    // already on screen when the conversion fails.
    void TakeMapSize(const std::string& normalised, std::string_view key, SummaryLabel label,
                     std::int32_t& target) {
        if (!Contains(normalised, key)) {
            return;
        }
        const std::string value = RemoveAll(normalised, key);
        sink_.ShowValue(label, value);
        target = ParseInteger(value);
    }

    void TakeTeamId(const std::string& normalised) {
        const std::int32_t id = ParseInteger(RemoveAll(normalised, keys::kTeamId));
        teamIdMaximum_ = std::max(teamIdMaximum_, id);
        // The count wraps like the 32-bit arithmetic it stands for.
        const auto count =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(teamIdMaximum_) + 1);
        sink_.ShowValue(SummaryLabel::Teams, IntegerText(count));
    }

    SummarySink& sink_;
    MapSize& size_;
    std::int32_t teamIdMaximum_ = 0;
};

// Takes everything a summary reports and keeps nothing.
class IgnoringSink : public SummarySink {
  public:
    void ClearDescription() override {}
    void ClearOptions() override {}
    void ResetToCaptions() override {}
    void CheckVictory(int) override {}
    void ShowValue(SummaryLabel, std::string_view) override {}
    void AddDescription(std::string_view) override {}
    void AddOption(std::string_view) override {}
};

}  // namespace

const LabelTexts& TextsOf(SummaryLabel label) {
    return kLabelTexts.at(static_cast<std::size_t>(label));
}

void RunSummary(const std::string& path, SummarySink& sink, MapSize& size) {
    sink.ClearDescription();
    sink.ClearOptions();
    sink.ResetToCaptions();
    size = MapSize{};
    SummaryReader summary(sink, size);
    LineReader reader(path);
    std::string line;
    while (!reader.AtEnd()) {
        reader.ReadLine(line);
        summary.Take(line);
    }
    reader.Close();
}

MapSize ReadMapSize(const std::string& path) {
    IgnoringSink sink;
    MapSize size;
    RunSummary(path, sink, size);
    return size;
}

}  // namespace scenario
