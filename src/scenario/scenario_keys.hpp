#pragma once
// Every text that a scenario line is recognised by, and the forms of the lines a crop writes.
// The summary's tests on the line as read are marked "as read"; its others look at the normalised
// line.

#include <string_view>

namespace scenario::keys {

// Game settings, read by the summary (its victory lines stand in its table of victory kinds).
inline constexpr std::string_view kEra = "\tEra=";  // as read
inline constexpr std::string_view kEraValue = "Era=";
inline constexpr std::string_view kSpeed = "Speed=";
inline constexpr std::string_view kCalendar = "Calendar=";
inline constexpr std::string_view kGameTurn = "GameTurn=";
inline constexpr std::string_view kMaxTurns = "MaxTurns=";
inline constexpr std::string_view kMaxCityElimination = "MaxCityElimination=";
inline constexpr std::string_view kNumAdvancedStartPoints = "NumAdvancedStartPoints=";
inline constexpr std::string_view kTargetScore = "TargetScore=";
inline constexpr std::string_view kStartYear = "StartYear=";
inline constexpr std::string_view kModPath = "ModPath=";
inline constexpr std::string_view kGridWidthValue = "gridwidth=";
inline constexpr std::string_view kGridHeightValue = "gridheight=";
inline constexpr std::string_view kDescription = "Description=";
inline constexpr std::string_view kOption = "\tOption=";  // as read
inline constexpr std::string_view kOptionValue = "Option=";
inline constexpr std::string_view kSummaryTeamId = "\tTeamID=";  // as read
inline constexpr std::string_view kSummaryTeamIdValue = "TeamID=";

// Block markers: an entry of a line that is the marker alone.
inline constexpr std::string_view kBeginGame = "BeginGame";
inline constexpr std::string_view kEndGame = "EndGame";
inline constexpr std::string_view kBeginTeam = "BeginTeam";
inline constexpr std::string_view kEndTeam = "EndTeam";
inline constexpr std::string_view kBeginPlayer = "BeginPlayer";
inline constexpr std::string_view kEndPlayer = "EndPlayer";
inline constexpr std::string_view kBeginPlot = "BeginPlot";
inline constexpr std::string_view kEndPlot = "EndPlot";
inline constexpr std::string_view kBeginUnit = "BeginUnit";
inline constexpr std::string_view kEndUnit = "EndUnit";
inline constexpr std::string_view kBeginMap = "BeginMap";
inline constexpr std::string_view kEndMap = "EndMap";
inline constexpr std::string_view kBeginCity = "BeginCity";
inline constexpr std::string_view kEndCity = "EndCity";
inline constexpr std::string_view kBeginSign = "BeginSign";
inline constexpr std::string_view kEndSign = "EndSign";

// The keys of the blocks that this program names, as the game looks them up in the entries of a
// line (scenario/line_entries.hpp): the entry "\tTeam=3" has the key kTeam and the value 3. The
// order in which the game tests them is its tables' (scenario/game_reading.cpp).

// Plot blocks.
inline constexpr std::string_view kPlotX = "x";
inline constexpr std::string_view kPlotY = "y";
inline constexpr std::string_view kPlotType = "PlotType";
inline constexpr std::string_view kTerrainType = "TerrainType";
inline constexpr std::string_view kFeatureType = "FeatureType";
// Rivers are flags: entries without a value.
inline constexpr std::string_view kNorthOfRiver = "isNOfRiver";
inline constexpr std::string_view kWestOfRiver = "isWOfRiver";
inline constexpr std::string_view kUnitType = "UnitType";
inline constexpr std::string_view kUnitOwner = "UnitOwner";
// The unit type of a settler.
inline constexpr std::string_view kSettlerType = "UNIT_SETTLER";
// The teams that see the plot: the value and the bare numbers after it on its line.
inline constexpr std::string_view kTeamReveal = "TeamReveal";

// Cities inside plot blocks, and culture of plots and cities: "Player3Culture=120", the player
// number inside the key in decimal, without sign, blanks or a leading zero.
inline constexpr std::string_view kCityOwner = "CityOwner";
inline constexpr std::string_view kCityName = "CityName";
inline constexpr std::string_view kCulturePrefix = "Player";
inline constexpr std::string_view kCultureSuffix = "Culture";

// Signs, after the plots.
inline constexpr std::string_view kSignX = "plotX";
inline constexpr std::string_view kSignY = "plotY";
inline constexpr std::string_view kSignPlayer = "playerType";
inline constexpr std::string_view kCaption = "caption";

// Player blocks.
inline constexpr std::string_view kTeam = "Team";
inline constexpr std::string_view kStartingX = "StartingX";
inline constexpr std::string_view kStartingY = "StartingY";
// An attitude towards another player; its extra belongs to it.
inline constexpr std::string_view kAttitudePlayer = "AttitudePlayer";
inline constexpr std::string_view kAttitudeExtra = "AttitudeExtra";
inline constexpr std::string_view kLeaderType = "LeaderType";
inline constexpr std::string_view kCivType = "CivType";

// Team blocks.
inline constexpr std::string_view kTeamId = "TeamID";
inline constexpr std::string_view kContact = "ContactWithTeam";
// The other relations with a team, each followed by a team number.
inline constexpr std::string_view kTeamRelations[] = {
    "AtWar",        "PermanentWarPeace", "OpenBordersWithTeam", "DefensivePactWithTeam",
    "VassalOfTeam", "EspionageTeam",
};
// The espionage spent against the team of an EspionageTeam entry; it belongs to it.
inline constexpr std::string_view kEspionageAmount = "EspionageAmount";

// The map header. Its size lines are read as the summary reads them (kGridWidthValue,
// kGridHeightValue), its other keys as the game does.
inline constexpr std::string_view kNumPlots = "num plots written";
inline constexpr std::string_view kNumSigns = "num signs written";
inline constexpr std::string_view kWrapX = "wrap X";

// Forms of the lines a crop writes; each is followed by its number where it takes one.
inline constexpr std::string_view kWrittenPlotX = "\tx=";
inline constexpr std::string_view kWrittenPlotY = ",y=";
inline constexpr std::string_view kWrittenGridWidth = "\tgrid width=";
inline constexpr std::string_view kWrittenGridHeight = "\tgrid height=";
inline constexpr std::string_view kWrittenNumPlots = "\tnum plots written=";
inline constexpr std::string_view kWrittenNumSigns = "\tnum signs written=";
inline constexpr std::string_view kWrittenWrapX = "\twrap X=";  // followed by 0
inline constexpr std::string_view kWrittenTeam = "\tTeam=";
inline constexpr std::string_view kWrittenStartingX = "\tStartingX=";
inline constexpr std::string_view kWrittenStartingY = ", StartingY=";
inline constexpr std::string_view kWrittenTeamId = "\tTeamID=";
inline constexpr std::string_view kWrittenContact = "\tContactWithTeam=";
inline constexpr std::string_view kWrittenUnitType = "\t\tUnitType=";
inline constexpr std::string_view kWrittenUnitOwner = ", UnitOwner=";
inline constexpr std::string_view kPlaceholderTeam = "BeginTeam\r\nEndTeam";
inline constexpr std::string_view kPlaceholderPlayerStart = "BeginPlayer\r\n\tTeam=";
inline constexpr std::string_view kPlaceholderPlayerEnd = "\r\nEndPlayer";

// Joins the lines of a block; a written text holding it becomes several lines of the file.
inline constexpr std::string_view kLineBreak = "\r\n";

}  // namespace scenario::keys
