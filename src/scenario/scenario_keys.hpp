#pragma once
// Every text that a scenario line is recognised by, and the forms of the lines a crop writes.
// Tests on the line as read are marked "as read"; the others look at the normalised line.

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

// Block markers, as read.
inline constexpr std::string_view kBeginTeam = "BeginTeam";
inline constexpr std::string_view kEndTeam = "EndTeam";
inline constexpr std::string_view kBeginPlayer = "BeginPlayer";
inline constexpr std::string_view kEndPlayer = "EndPlayer";
inline constexpr std::string_view kBeginPlot = "BeginPlot";
inline constexpr std::string_view kEndPlot = "EndPlot";
inline constexpr std::string_view kBeginUnit = "BeginUnit";
inline constexpr std::string_view kEndUnit = "EndUnit";
inline constexpr std::string_view kBeginMap = "BeginMap";
inline constexpr std::string_view kBeginCity = "BeginCity";
inline constexpr std::string_view kEndCity = "EndCity";
inline constexpr std::string_view kBeginSign = "BeginSign";
inline constexpr std::string_view kEndSign = "EndSign";

// Plot blocks.
inline constexpr std::string_view kCensusCoordinates = ",y=";  // as read, settler census
inline constexpr std::string_view kPlotX = "x=";               // as read, and its label
inline constexpr std::string_view kPlotY = "y=";
inline constexpr std::string_view kSettler = "UnitType=UNIT_SETTLER, UnitOwner=";  // as read
inline constexpr std::string_view kSettlerValue = "UnitType=UNIT_SETTLER,UnitOwner=";
inline constexpr std::string_view kUnitType = "UnitType=";
inline constexpr std::string_view kUnitOwner = "UnitOwner=";  // as read, and its label
inline constexpr std::string_view kTeamReveal = "TeamReveal=";

// Cities inside plot blocks, and culture lines of plots and cities ("Player3Culture=120": the
// player number stands inside the key).
inline constexpr std::string_view kCityOwner = "CityOwner=";  // as read, and its label
inline constexpr std::string_view kCulturePrefix = "Player";
inline constexpr std::string_view kCultureSuffix = "Culture=";  // as read

// Signs, after the plots.
inline constexpr std::string_view kSignX = "plotX=";  // as read, and its label
inline constexpr std::string_view kSignY = "plotY=";
inline constexpr std::string_view kSignPlayer = "playerType=";

// Player blocks.
inline constexpr std::string_view kTeam = "Team=";           // as read, and its label
inline constexpr std::string_view kStartingX = "StartingX";  // as read
inline constexpr std::string_view kStartingXValue = "StartingX=";
inline constexpr std::string_view kStartingYValue = "StartingY=";
inline constexpr std::string_view kAttitudePlayer = "AttitudePlayer=";  // as read, and its label
inline constexpr std::string_view kLeaderType = "LeaderType=";
inline constexpr std::string_view kCivType = "CivType=";

// Team blocks.
inline constexpr std::string_view kTeamId = "TeamID=";            // as read, and its label
inline constexpr std::string_view kContact = "ContactWithTeam=";  // as read, and its label
// The other relations with a team, each followed by a team number and whatever the game writes
// after it on the same line.
inline constexpr std::string_view kTeamRelations[] = {
    "AtWar=",        "PermanentWarPeace=", "OpenBordersWithTeam=", "DefensivePactWithTeam=",
    "VassalOfTeam=", "EspionageTeam=",
};

// Map header, as read.
inline constexpr std::string_view kGridWidth = "grid width";
inline constexpr std::string_view kGridHeight = "grid height";
inline constexpr std::string_view kNumPlots = "num plots written";
inline constexpr std::string_view kNumSigns = "num signs written";
inline constexpr std::string_view kWrapX = "wrap X=";

// Forms of the lines a crop writes; each is followed by its number where it takes one.
inline constexpr std::string_view kWrittenPlotX = "\tx=";
inline constexpr std::string_view kWrittenPlotY = ",y=";
inline constexpr std::string_view kWrittenGridWidth = "\tgrid width=";
inline constexpr std::string_view kWrittenGridHeight = "\tgrid height=";
inline constexpr std::string_view kWrittenNumPlots = "\tnum plots written=";
inline constexpr std::string_view kWrittenNumSigns = "\tnum signs written=";
inline constexpr std::string_view kWrittenWrapX = "\twrap X=0";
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
