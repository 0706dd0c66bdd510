/*
 * Turns each refusal of a crop or an undo into its English message, which is fixed when the
 * exception is built. A kind selects a text with numbered places, the values fill these places,
 * and the result goes to the base class, while the kind, values and edge stay beside it for
 * callers that word the refusal themselves. Where another failure is the reason, its own message
 * is appended instead and the exception is kept as the cause. The values carry no names, so their
 * order at the throw must match the numbers in the text.
 */
#include "crop/crop_error.hpp"

#include <utility>

namespace crop {

namespace {

using Kind = CropError::Kind;

// The name of an edge's count in a refusal of a box crop.
std::string EdgeName(CropEdge edge) {
    switch (edge) {
        case CropEdge::Bottom:
            return "Bottom";
        case CropEdge::Top:
            return "Top";
        case CropEdge::Left:
            return "Left";
        case CropEdge::Right:
            break;
    }
    return "Right";
}

// The text of kind, "%1" to "%9" standing for the values it quotes.
std::string EnglishText(Kind kind, std::optional<CropEdge> edge) {
    // The switch has no default, so a compiler that checks enum switches can report a kind without
    // a case; at run time such a kind would get the backup name text after the switch.
    switch (kind) {
        case Kind::TileCountOutOfRange:
            return "Tile count %1 is out of range 0..%2";
        case Kind::EdgeTileCountOutOfRange:
            // A refusal thrown without an edge reads as one of the left edge, though Edge() still
            // returns nothing.
            return EdgeName(edge.value_or(CropEdge::Left)) + " tile count %1 is out of range 0..%2";
        case Kind::BoxOffMap:
            return "The box %1,%2,%3,%4 does not lie on the map of %5 x %6 plots, whose x runs "
                   "from 0 to %7 and y from 0 to %8";
        case Kind::UnknownMapSize:
            return "The map size of this scenario is unknown";
        case Kind::ChangedSinceRead:
            return "The scenario has changed since it was read; select it again";
        case Kind::TooManyTeamBlocks:
            return "The scenario holds more than %1 team blocks";
        case Kind::TooManyPlayerBlocks:
            return "The scenario holds more than %1 player blocks";
        case Kind::TooManySettlers:
            return "The scenario holds more than %1 settlers";
        case Kind::NoMapHeaderAfterPlayers:
            return "No map header follows the player blocks to keep the place of dropped players";
        case Kind::BlockTooLong:
            return "The %1 block at line %2 is too long";
        case Kind::UnterminatedBlock:
            return "Unterminated %1 block at line %2";
        case Kind::SeveralMarkers:
            return "Line %1 holds more than one block marker";
        case Kind::MarkerBesideEntries:
            return "Line %1 holds a block marker beside other entries";
        // BlockStructureCheck::Fail puts the current line in front of the values it is given, so
        // the one value passed for this kind, the line of the first player block, is %2 here.
        case Kind::TeamBlockAfterPlayers:
            return "Line %1 is a team block after the player block at line %2";
        case Kind::TeamBlockAfterMapHeader:
            return "Line %1 is a team block after the map header at line %2";
        case Kind::PlayerBlockAfterMapHeader:
            return "Line %1 is a player block after the map header at line %2";
        case Kind::SecondMapHeader:
            return "Line %1 is a second map header after the one at line %2";
        case Kind::MapSizeInBlock:
            return "Line %1 holds a size of the map inside the %2 block at line %3";
        case Kind::PlotCountPastBlocks:
            return "Line %1 gives the plot count %2, but %3 plot blocks follow the map header: the "
                   "game does not load the scenario";
        case Kind::UnreadSignWouldBeRead:
            return "The sign block at line %1 is not read by the game, but would be after the crop";
        case Kind::ResultUnreadable:
            return "The cropped scenario could not be read back: ";
        case Kind::ResultSizeChanged:
            return "The cropped scenario does not read back with its new size";
        case Kind::NothingToUndo:
            return "There is no crop of this scenario to undo";
        case Kind::ChangedSinceCrop:
            return "The scenario has changed since its last crop; undoing the crop would lose "
                   "those changes";
        case Kind::BackupNameTooLong:
            break;
    }
    return "The scenario's name is too long to keep a backup beside it; give the scenario a "
           "shorter name, or crop it with --no-backup";
}

// text with "%N" replaced by the Nth of values.
std::string Quoting(std::string_view text, const std::vector<std::string>& values) {
    std::string quoted;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A character below '1' wraps round to a huge index and so fails the bound below, as does
        // a digit beyond the values given: the '%' then stays in the text. With the values 12 and
        // 9, "%1" has index 0 and gives 12, "%2" index 1 and gives 9.
        const std::size_t index = at + 1 < text.size() ? std::size_t(text[at + 1] - '1') : 9;
        if (text[at] == '%' && index < values.size()) {
            // Inserted text is not scanned again, so a '%' within a value stays as it is.
            quoted += values[index];
            ++at;
        } else {
            quoted += text[at];
        }
    }
    return quoted;
}

}  // namespace

// The base is initialised before the members, so the message is built from values before they are
// moved away.
CropError::CropError(Kind kind, std::vector<std::string> values, std::optional<CropEdge> edge)
    : ScenarioFailure(Quoting(EnglishText(kind, edge), values)),
      kind_(kind),
      values_(std::move(values)),
      edge_(edge) {}

// The text does not pass through Quoting, so this constructor suits only kinds whose text has no
// numbered places.
CropError::CropError(Kind kind, std::exception_ptr cause)
    : ScenarioFailure(EnglishText(kind, std::nullopt) + MessageOfCause(cause)),
      kind_(kind),
      cause_(std::move(cause)) {}

// Rethrowing is the way to reach the object that an exception_ptr holds. A null cause, which must
// not be rethrown, and an exception not derived from std::exception both give an empty string.
std::string MessageOfCause(const std::exception_ptr& cause) {
    try {
        if (cause) {
            std::rethrow_exception(cause);
        }
    } catch (const std::exception& failure) {
        return scenario::MessageOf(failure);
    } catch (...) {
    }
    return {};
}

ReadBackError::ReadBackError(std::exception_ptr cause, After after)
    : ScenarioFailure(
          std::string(after == After::Crop ? "The scenario was cropped" : "The crop was undone") +
          ", but reading it back failed: " + MessageOfCause(cause)),
      cause_(std::move(cause)),
      after_(after) {}

}  // namespace crop
