#pragma once
// The picture of a map, north up: one square of a few pixels per plot in the colour of its
// terrain, rivers, units and cities as squares in their owners' colours outlined in black or white
// to stand out on any land, starts labelled with the player's number, and each strip that a crop
// would cut shaded, hatched and framed. A map larger than the
// picture's side is drawn a pixel to a cell of the model, a square of plots, so the picture is
// never more than kPictureSide pixels a side, whatever size the header states.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "crop/crop_settings.hpp"
#include "scenario/map_model.hpp"

namespace picture {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// Colours of the plots, as a map maker reads them.
namespace colours {
inline constexpr Rgb kOcean{28, 68, 150};
inline constexpr Rgb kCoast{70, 130, 200};
inline constexpr Rgb kGrass{92, 170, 64};
inline constexpr Rgb kPlains{196, 170, 110};
inline constexpr Rgb kDesert{236, 214, 120};
inline constexpr Rgb kTundra{186, 184, 160};
inline constexpr Rgb kSnow{240, 244, 248};
inline constexpr Rgb kOtherLand{160, 140, 110};
inline constexpr Rgb kPeak{128, 128, 128};
inline constexpr Rgb kForest{34, 100, 40};
inline constexpr Rgb kJungle{20, 78, 52};
inline constexpr Rgb kIce{208, 232, 244};
inline constexpr Rgb kRiver{40, 100, 230};
// The hatching and the frame of what a crop cuts.
inline constexpr Rgb kCutHatch{200, 30, 30};
inline constexpr Rgb kCutFrame{255, 0, 0};
}  // namespace colours

// An image of palette indices; the palette holds the colours of the indices.
struct Picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;  // row after row from the top
    std::array<Rgb, 256> palette{};

    std::uint8_t IndexAt(std::int32_t x, std::int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    Rgb ColourAt(std::int32_t x, std::int32_t y) const { return palette[IndexAt(x, y)]; }
};

// Palette indices from this one on are the pixels of the cut strip.
inline constexpr std::uint8_t kFirstCutIndex = 128;

// What a crop would cut, set as the crop is set: the tiles of one edge, or of every edge of a
// box. The plots shaded are those that the crop's rule cuts (crop/crop_settings.hpp).
using Cut = crop::CropCounts;

// The most pixels along a side of a picture: a pixel to a cell where the cells stand for squares
// of plots.
inline constexpr std::int32_t kPictureSide = scenario::kMostCellsAlong;

// The side of one cell's square in pixels (a cell is a plot on maps up to kPictureSide plots a
// side): larger for small maps, one pixel from kPictureSide plots on.
std::int32_t PlotScale(scenario::MapSize size);

// The colour of a player's cities, units and start label: 32 colours told apart, the 33rd player
// taking the first again, and the barbarians' (the player number barbarian) apart from all.
Rgb PlayerColour(std::int32_t player, std::int32_t barbarian);

// The picture of model; the strips of cut are shaded when the crop would make it: every count 0
// or more, at least one row and column left, and something cut. Each plot of marked that lies on
// the map is framed in the colour of the strips' border: the cities that go with their owners
// although their plots stay.
picture::Picture DrawMap(const scenario::MapModel& model, const std::optional<Cut>& cut,
                         const std::vector<scenario::PlotPlace>& marked = {});

}  // namespace picture
