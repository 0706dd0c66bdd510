#pragma once
// The refusals of a crop run and of an undo, and the failure to read a scenario back after
// either. A refusal has a kind and the values that its message quotes, so that a window can say it
// in words of its own; its message is the English text of its kind.

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "crop/crop_edge.hpp"
#include "scenario/messages.hpp"

namespace crop {

class CropError : public scenario::ScenarioFailure {
  public:
    // Each kind with the values its message quotes, in their order.
    enum class Kind {
        TileCountOutOfRange,      // the count, the most it may be
        EdgeTileCountOutOfRange,  // the count, the most it may be; the edge
        BoxOffMap,  // x0, y0, x1, y1 of the box; the map's width, height, last x, last y
        UnknownMapSize,
        ChangedSinceRead,
        TooManyTeamBlocks,  // the most there may be
        TooManyPlayerBlocks,
        TooManySettlers,
        NoMapHeaderAfterPlayers,
        BlockTooLong,               // the block's begin marker, its line
        UnterminatedBlock,          // the block's begin marker, its line
        SeveralMarkers,             // the line
        MarkerBesideEntries,        // the line
        TeamBlockAfterPlayers,      // the line, the line of the first player block
        TeamBlockAfterMapHeader,    // the line, the line of the map header
        PlayerBlockAfterMapHeader,  // the line, the line of the map header
        SecondMapHeader,            // the line, the line of the first map header
        MapSizeInBlock,             // the line, the block's begin marker, its line
        PlotCountPastBlocks,        // the count's line, the count, the plot blocks after the header
        UnreadSignWouldBeRead,      // the sign block's line
        ResultUnreadable,           // none; the cause tells why
        ResultSizeChanged,
        NothingToUndo,
        ChangedSinceCrop,
        BackupNameTooLong,
    };

    explicit CropError(Kind kind, std::vector<std::string> values = {},
                       std::optional<CropEdge> edge = std::nullopt);
    // A refusal because of another failure, whose message the refusal's message ends with.
    CropError(Kind kind, std::exception_ptr cause);

    Kind GetKind() const { return kind_; }
    const std::vector<std::string>& Values() const { return values_; }
    std::optional<CropEdge> Edge() const { return edge_; }
    // The failure that caused the refusal; none for most kinds.
    const std::exception_ptr& Cause() const { return cause_; }

  private:
    Kind kind_;
    std::vector<std::string> values_;
    std::optional<CropEdge> edge_;
    std::exception_ptr cause_;
};

// The message of a failure that cause holds.
std::string MessageOfCause(const std::exception_ptr& cause);

// A failure to read a scenario back after a crop or an undo has replaced it: the message says
// that the crop or the undo itself was done, then why the reading failed.
class ReadBackError : public scenario::ScenarioFailure {
  public:
    enum class After { Crop, Undo };
    ReadBackError(std::exception_ptr cause, After after);

    After WhatWasDone() const { return after_; }
    const std::exception_ptr& Cause() const { return cause_; }

  private:
    std::exception_ptr cause_;
    After after_;
};

}  // namespace crop
