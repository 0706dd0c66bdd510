/*
 * Takes the text out of a failure and finishes it for display.
 */
#include "scenario/messages.hpp"

namespace scenario {

std::string MessageOf(const std::exception& failure) {
    if (const auto* scenarioFailure = dynamic_cast<const ScenarioFailure*>(&failure)) {
        return scenarioFailure->Message();
    }
    return failure.what();
}

std::string WithFullStop(std::string_view message) {
    std::string shown(message);
    // Unsigned, so a last byte of 0x80 or more also gets a stop.
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') {
        shown += '.';
    }
    return shown;
}

}  // namespace scenario
