/*
 * Gathers what one summary run reports into a ScenarioSummary. The record holds only a reference
 * to it, so the summary must outlive the record.
 */
#include "cli/summary_record.hpp"

namespace cli {

void SummaryRecord::ClearDescription() {
    summary_.description.clear();
}

void SummaryRecord::ClearOptions() {
    summary_.options.clear();
}

void SummaryRecord::ResetToCaptions() {
    summary_.victories.fill(false);
    summary_.values.fill(std::nullopt);
}

void SummaryRecord::CheckVictory(int box) {
    // The cast turns a negative box into a huge index, so at() throws std::out_of_range for it as
    // for one past the end.
    summary_.victories.at(static_cast<std::size_t>(box)) = true;
}

void SummaryRecord::ShowValue(scenario::SummaryLabel label, std::string_view value) {
    summary_.values.at(static_cast<std::size_t>(label)) = std::string(value);
}

void SummaryRecord::AddDescription(std::string_view line) {
    summary_.description.emplace_back(line);
}

void SummaryRecord::AddOption(std::string_view line) {
    summary_.options.emplace_back(line);
}

ScenarioSummary SummaryOf(const std::string& path) {
    ScenarioSummary summary;
    SummaryRecord record(summary);
    scenario::RunSummary(path, record, summary.size);
    return summary;
}

}  // namespace cli
