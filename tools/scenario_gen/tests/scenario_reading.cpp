/*
 * Reads a generated scenario back into plain lists and maps by matching each line against a few
 * known patterns and skipping the rest. Lines carry no context of their own, so the reader
 * remembers the latest plot, team and player team and files later lines under them. This relies on
 * the order of the text: coordinates before units and reveals, team IDs before contacts, a
 * player's team before its start.
 */
#include "scenario_reading.hpp"

#include <cstdio>
#include <sstream>

namespace gen_testing {

namespace {

class Reader {
  public:
    void Take(const std::string& line) {
        std::int32_t a = 0;
        std::int32_t b = 0;
        char text[64] = {};
        if (std::sscanf(line.c_str(), "\tx=%d,y=%d", &a, &b) == 2) {
            plot_ = {a, b};
            reading_.plots.push_back(plot_);
        } else if (std::sscanf(line.c_str(), "\t\tUnitType=UNIT_SETTLER, UnitOwner=%d", &a) == 1) {
            reading_.settlers.push_back({a, plot_});
        } else if (std::sscanf(line.c_str(), "\tTeamReveal=%63s", text) == 1) {
            reading_.reveals[plot_] = text;
        } else if (line == "EndPlot") {
            ++reading_.endPlots;
        } else {
            TakeHeaderLine(line);
        }
    }

    ScenarioReading Result() const { return reading_; }

  private:
    void TakeHeaderLine(const std::string& line) {
        std::int32_t a = 0;
        std::int32_t b = 0;
        if (std::sscanf(line.c_str(), "\tTeamID=%d", &a) == 1) {
            reading_.teamIds.push_back(a);
        } else if (std::sscanf(line.c_str(), "\tContactWithTeam=%d", &a) == 1) {
            // Needs a TeamID line before it, since back() on an empty vector is undefined. The
            // same goes for Team before StartingX below.
            reading_.contacts[reading_.teamIds.back()].push_back(a);
        } else if (std::sscanf(line.c_str(), "\tTeam=%d", &a) == 1) {
            reading_.playerTeams.push_back(a);
        } else if (std::sscanf(line.c_str(), "\tStartingX=%d, StartingY=%d", &a, &b) == 2) {
            reading_.starts[reading_.playerTeams.back()] = {a, b};
        } else if (std::sscanf(line.c_str(), "\tnum plots written=%d", &a) == 1) {
            reading_.plotsWritten = a;
        }
    }

    ScenarioReading reading_;
    Coordinates plot_;
};

}  // namespace

ScenarioReading ReadScenario(const std::string& text) {
    std::istringstream lines(text);
    Reader reader;
    std::string line;
    while (std::getline(lines, line)) {
        // getline removes just the LF. A CR left behind would make the exact comparison with
        // "EndPlot" fail.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        reader.Take(line);
    }
    return reader.Result();
}

}  // namespace gen_testing
