#pragma once
// What one summary of a scenario reported, kept for the command line's output.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/map_model.hpp"
#include "scenario/summary.hpp"

namespace cli {

// Texts are scenario bytes, as the summary reported them.
struct ScenarioSummary {
    std::array<bool, scenario::kVictoryCount> victories{};
    // One per value label; empty where no line of the scenario matched.
    std::array<std::optional<std::string>, scenario::kSummaryLabelCount> values;
    std::vector<std::string> description;
    std::vector<std::string> options;
    scenario::MapSize size;
    // The players, where they were read: the summary command reads them, a crop's summary not.
    std::optional<std::vector<scenario::MapPlayer>> players = std::nullopt;

    const std::optional<std::string>& ValueOf(scenario::SummaryLabel label) const {
        return values.at(static_cast<std::size_t>(label));
    }
};

// A summary sink that writes what it is told into a ScenarioSummary.
class SummaryRecord : public scenario::SummarySink {
  public:
    explicit SummaryRecord(ScenarioSummary& summary) : summary_(summary) {}

    void ClearDescription() override;
    void ClearOptions() override;
    void ResetToCaptions() override;
    void CheckVictory(int box) override;
    void ShowValue(scenario::SummaryLabel label, std::string_view value) override;
    void AddDescription(std::string_view line) override;
    void AddOption(std::string_view line) override;

  private:
    ScenarioSummary& summary_;
};

// The summary of the scenario at path.
// Throws scenario::EInOutError and scenario::EConvertError.
ScenarioSummary SummaryOf(const std::string& path);

}  // namespace cli
