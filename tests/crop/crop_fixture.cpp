/*
 * Builds small scenario texts, crops texts in a temporary folder and picks the results apart for
 * comparison. Crop and CropBox only prepare a request; both pass it to CropOf, which writes the
 * text, runs the crop and reads the file back. CropEdgesOneAfterAnother chains such crops, feeding
 * the text of one to the next. Input is built with LF while results are split at CR LF, so the
 * line helpers are not interchangeable.
 */
#include "crop_fixture.hpp"

#include <algorithm>
#include <regex>

namespace crop_testing {

std::string Lf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// A final line without a break is kept, and a closing CR LF adds no empty line: "a\r\nb" gives a
// and b, "a\r\n\r\n" gives a and an empty line. A lone LF does not split.
std::vector<std::string> CrLfLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        lines.emplace_back(text.substr(0, end));
        // Without the npos case, end + 2 would wrap to 1 and the last line would come back again
        // and again, one character shorter each time.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
    }
    return lines;
}

std::vector<std::string> LinesWith(std::string_view text, std::string_view pattern) {
    std::vector<std::string> found;
    for (const std::string& line : CrLfLines(text)) {
        if (line.find(pattern) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

namespace {

// The request is taken by value because its path is replaced here; callers leave it empty. The
// text is read back while the folder is still in scope.
CropOutcome CropOf(std::string_view scenario, crop::CropRequest request) {
    const testing_support::TempFolder folder;
    request.scenarioPath = folder.Write("map.CivBeyondSwordWBSave", scenario);
    CropOutcome outcome;
    crop::RunCrop(request, outcome.lists);
    outcome.text = testing_support::ReadBytes(request.scenarioPath);
    return outcome;
}

}  // namespace

CropOutcome Crop(std::string_view scenario, crop::CropEdge edge, std::int32_t tiles,
                 scenario::MapSize size, crop::CropOptions options) {
    crop::CropRequest request{{}, crop::CropCounts(edge, tiles), size};
    request.options = options;
    return CropOf(scenario, request);
}

CropOutcome CropBox(std::string_view scenario, const crop::CropCounts& counts,
                    scenario::MapSize size) {
    return CropOf(scenario, {.counts = counts, .size = size});
}

std::string CropEdgesOneAfterAnother(std::string_view scenario, const crop::CropCounts& box,
                                     scenario::MapSize size) {
    std::string text(scenario);
    for (const crop::CropEdge edge : crop::kCropEdges) {
        // An edge without a count is still cropped, by 0, so it goes through a rewrite like the
        // others.
        const std::int32_t tiles = crop::TilesAt(box, edge).value_or(0);
        // Each crop needs the size its input has now, so the size shrinks only afterwards. Cutting
        // 6 x 4 by 1 left and 2 bottom passes 6 x 4, 5 x 4, 5 x 4 and 5 x 2.
        text = Crop(text, edge, tiles, size).text;
        (crop::CutsRows(edge) ? size.GridHeight : size.GridWidth) -= tiles;
    }
    return text;
}

std::string PlayersAndMap(const std::string& text) {
    // The tab and the equals sign keep "\tTeamID=" and "\tContactWithTeam=" lines out of the
    // match.
    static const std::regex teamNumber("\tTeam=-?[0-9]+");
    // A missing marker gives npos, the largest value, so the other one wins. With neither, the cap
    // at the text's size below yields an empty string where substr would throw.
    const std::size_t players = std::min(text.find("BeginPlayer"), text.find("BeginMap"));
    return std::regex_replace(text.substr(std::min(players, text.size())), teamNumber, "\tTeam=?");
}

namespace {

void AddTeams(std::vector<std::string>& lines, int players) {
    for (int team = 0; team < players; ++team) {
        lines.push_back("BeginTeam");
        lines.push_back("\tTeamID=" + std::to_string(team));
        // Every team also lists itself, so 2 players give 4 contact lines.
        for (int contact = 0; contact < players; ++contact) {
            lines.push_back("\tContactWithTeam=" + std::to_string(contact));
        }
        lines.push_back("EndTeam");
    }
}

void AddPlayers(std::vector<std::string>& lines, const std::vector<int>& startX) {
    for (std::size_t player = 0; player < startX.size(); ++player) {
        lines.push_back("BeginPlayer");
        lines.push_back("\tTeam=" + std::to_string(player));
        lines.push_back("\tStartingX=" + std::to_string(startX[player]) + ", StartingY=0");
        lines.push_back("EndPlayer");
    }
}

void AddMap(std::vector<std::string>& lines, int width, int height) {
    lines.push_back("BeginMap");
    lines.push_back("\tgrid width=" + std::to_string(width));
    lines.push_back("\tgrid height=" + std::to_string(height));
    lines.push_back("\twrap X=1");
    lines.push_back("\tnum plots written=" + std::to_string(width * height));
    lines.push_back("EndMap");
    // Plots run column by column, y fastest, and their number must match the count written in the
    // header above.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            lines.push_back("BeginPlot");
            lines.push_back("\tx=" + std::to_string(x) + ",y=" + std::to_string(y));
            lines.push_back("\tTerrainType=TERRAIN_GRASS");
            lines.push_back("EndPlot");
        }
    }
}

}  // namespace

// The length of startX sets both teams and players: {0, 3} with 4 x 3 gives two of each and 12
// plots. Players must precede the map, as PlayersAndMap cuts from the first of them.
std::string SmallScenario(const std::vector<int>& startX, int width, int height) {
    std::vector<std::string> lines = {"BeginGame", "\tEra=ERA_ANCIENT", "EndGame"};
    AddTeams(lines, static_cast<int>(startX.size()));
    AddPlayers(lines, startX);
    AddMap(lines, width, height);
    return Lf(lines);
}

}  // namespace crop_testing
