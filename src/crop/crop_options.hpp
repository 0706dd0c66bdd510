#pragma once
// What a crop leaves as the scenario states it where the user asks: the map's wrapping, and the
// starts that the player blocks give. Without them a crop switches east-west wrapping off and
// takes a player's start from its own last settler.

namespace crop {

struct CropOptions {
    // The wrap lines stay as they stand.
    bool keepWrap = false;
    // A player's start stays where its block puts it, moved with the map, and decides whether the
    // player is dropped; its settlers do not move it.
    bool keepStarts = false;

    bool operator==(const CropOptions&) const = default;
};

}  // namespace crop
