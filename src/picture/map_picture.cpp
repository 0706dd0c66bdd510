#include "picture/map_picture.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "crop/crop_settings.hpp"

namespace picture {

namespace {

using scenario::Feature;
using scenario::MapModel;
using scenario::MapPlot;
using scenario::PlotKind;
using scenario::PlotPlace;
using scenario::Terrain;

// Palette indices below kFirstCutIndex; a shaded copy of each lies kFirstCutIndex above it.
enum Index : std::uint8_t {
    kTerrainIndex = 0,  // one per Terrain value
    kHillsIndex = 8,    // one per Terrain value, darker
    kPeakIndex = 16,
    kForestIndex,
    kJungleIndex,
    kIceIndex,
    kRiverIndex,
    kBlackIndex,
    kWhiteIndex,
    kBarbarianIndex,
    kOtherOwnerIndex,
    kPlayerIndex = 32,
};
inline constexpr int kPlayerColourCount = 32;
inline constexpr std::uint8_t kHatchIndex = 250;
inline constexpr std::uint8_t kBorderIndex = 251;

// In the order of the Terrain values.
constexpr std::array<Rgb, 8> kTerrainColours = {
    colours::kOtherLand, colours::kGrass, colours::kPlains, colours::kDesert,
    colours::kTundra,    colours::kSnow,  colours::kCoast,  colours::kOcean,
};

// Thirty-two colours that stay apart from one another and from the barbarians' by a CIEDE2000
// difference of 16 at least: twelve well-known distinct colours first, for the players of most
// maps, then those farthest from all chosen before them among the colours neither too dark nor
// too grey to tell.
constexpr std::array<Rgb, kPlayerColourCount> kPlayerColours = {{
    {230, 25, 75},   {255, 225, 25},  {0, 130, 200}, {245, 130, 48},  {145, 30, 180},
    {70, 240, 240},  {240, 50, 230},  {60, 180, 75}, {250, 190, 212}, {0, 128, 128},
    {170, 110, 40},  {255, 255, 255}, {0, 68, 17},   {102, 34, 0},    {136, 170, 255},
    {34, 51, 102},   {136, 255, 187}, {85, 68, 0},   {119, 34, 68},   {102, 119, 0},
    {136, 119, 170}, {255, 204, 170}, {0, 187, 238}, {51, 85, 255},   {170, 255, 0},
    {187, 119, 136}, {204, 204, 153}, {204, 51, 0},  {187, 153, 0},   {102, 170, 153},
    {0, 136, 85},    {204, 153, 255},
}};
constexpr Rgb kBarbarianColour{30, 30, 30};
constexpr Rgb kOtherOwnerColour{150, 150, 150};
constexpr Rgb kCutTint{60, 20, 20};

// Three pixels wide, five high: bit 2 is the left column.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 2, 2, 2},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

constexpr std::int32_t kLargestScale = 16;

Rgb Scaled(Rgb colour, double factor) {
    const auto scale = [factor](std::uint8_t c) {
        return static_cast<std::uint8_t>(std::min(255.0, c * factor));
    };
    return {scale(colour.r), scale(colour.g), scale(colour.b)};
}

Rgb Blend(Rgb colour, Rgb tint, double weight) {
    const auto mix = [weight](std::uint8_t c, std::uint8_t t) {
        return static_cast<std::uint8_t>(c * (1.0 - weight) + t * weight);
    };
    return {mix(colour.r, tint.r), mix(colour.g, tint.g), mix(colour.b, tint.b)};
}

std::array<Rgb, 256> MakePalette() {
    std::array<Rgb, 256> palette{};
    for (std::size_t terrain = 0; terrain < kTerrainColours.size(); ++terrain) {
        palette[kTerrainIndex + terrain] = kTerrainColours[terrain];
        palette[kHillsIndex + terrain] = Scaled(kTerrainColours[terrain], 0.72);
    }
    palette[kPeakIndex] = colours::kPeak;
    palette[kForestIndex] = colours::kForest;
    palette[kJungleIndex] = colours::kJungle;
    palette[kIceIndex] = colours::kIce;
    palette[kRiverIndex] = colours::kRiver;
    palette[kBlackIndex] = {0, 0, 0};
    palette[kWhiteIndex] = {255, 255, 255};
    palette[kBarbarianIndex] = kBarbarianColour;
    palette[kOtherOwnerIndex] = kOtherOwnerColour;
    for (std::size_t player = 0; player < kPlayerColours.size(); ++player) {
        palette[kPlayerIndex + player] = kPlayerColours[player];
    }
    for (std::size_t index = 0; index < kFirstCutIndex; ++index) {
        palette[kFirstCutIndex + index] = Blend(palette[index], kCutTint, 0.55);
    }
    palette[kHatchIndex] = colours::kCutHatch;
    palette[kBorderIndex] = colours::kCutFrame;
    return palette;
}

std::uint8_t PlotIndex(const MapPlot& plot) {
    switch (plot.feature) {
        case Feature::Forest:
            return kForestIndex;
        case Feature::Jungle:
            return kJungleIndex;
        case Feature::Ice:
            return kIceIndex;
        case Feature::None:
        case Feature::Other:
            break;
    }
    const auto terrain = static_cast<std::uint8_t>(plot.terrain);
    switch (plot.kind) {
        case PlotKind::Peak:
            return kPeakIndex;
        case PlotKind::Hills:
            return static_cast<std::uint8_t>(kHillsIndex + terrain);
        case PlotKind::Water:
        case PlotKind::Flat:
            break;
    }
    return static_cast<std::uint8_t>(kTerrainIndex + terrain);
}

// The relative luminance of a colour, as the contrast of text on a background is measured.
double Luminance(Rgb colour) {
    const auto linear = [](std::uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

// The outline of a city or unit on land of colour: black or white, whichever stands out more.
std::uint8_t OutlineOn(Rgb land) {
    const double luminance = Luminance(land);
    return (luminance + 0.05) / 0.05 >= 1.05 / (luminance + 0.05) ? kBlackIndex : kWhiteIndex;
}

std::uint8_t OwnerIndex(std::int32_t owner, std::int32_t barbarian) {
    if (owner == barbarian) {
        return kBarbarianIndex;
    }
    if (owner < 0 || owner >= scenario::kOtherOwner) {
        return kOtherOwnerIndex;
    }
    return static_cast<std::uint8_t>(kPlayerIndex + owner % kPlayerColourCount);
}

struct Box {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Draws on a picture; everything outside the picture is left out.
class Painter {
  public:
    Painter(const MapModel& model) : model_(model), scale_(PlotScale(model.Size())) {
        picture_.width = model.CellGrid().GridWidth * scale_;
        picture_.height = model.CellGrid().GridHeight * scale_;
        picture_.pixels.assign(
            static_cast<std::size_t>(picture_.width) * static_cast<std::size_t>(picture_.height),
            kTerrainIndex + static_cast<std::uint8_t>(Terrain::Ocean));
        picture_.palette = MakePalette();
    }

    Picture Finished() { return std::move(picture_); }

    void DrawPlots() {
        ForEachCell([this](PlotPlace cell, const MapPlot& plot) {
            const Box box = CellBox(cell);
            Fill(box, PlotIndex(plot));
            DrawRivers(box, plot);
            DrawUnits(box, plot);
        });
        ForEachCell([this](PlotPlace cell, const MapPlot& plot) {
            if (plot.cityOwner != scenario::kNoOwner) {
                DrawCity(CellBox(cell), plot);
            }
        });
    }

    void DrawStarts() {
        for (const scenario::MapPlayer& player : model_.players) {
            const auto start = player.EffectiveStart();
            if (start && model_.Contains(*start)) {
                DrawLabel(*start, player.number);
            }
        }
    }

    // Each edge's strip, framed on its own: the strips of a box crop overlap in its corners.
    void DrawCut(const Cut& cut) {
        for (const crop::CropEdge edge : crop::kCropEdges) {
            const std::optional<std::int32_t> tiles = crop::TilesAt(cut, edge);
            if (tiles && *tiles > 0) {
                DrawStrip(StripBox(edge, *tiles));
            }
        }
    }

    // A frame one pixel outside the plot's square.
    void DrawFrame(PlotPlace place) {
        if (!model_.Contains(place)) {
            return;
        }
        const Box plot = PlotBox(place);
        const Box frame{plot.left - 1, plot.top - 1, plot.width + 2, plot.height + 2};
        Fill({frame.left, frame.top, frame.width, 1}, kBorderIndex);
        Fill({frame.left, frame.top + frame.height - 1, frame.width, 1}, kBorderIndex);
        Fill({frame.left, frame.top, 1, frame.height}, kBorderIndex);
        Fill({frame.left + frame.width - 1, frame.top, 1, frame.height}, kBorderIndex);
    }

  private:
    template <typename Visit>
    void ForEachCell(Visit visit) const {
        for (std::int32_t y = 0; y < model_.CellGrid().GridHeight; ++y) {
            for (std::int32_t x = 0; x < model_.CellGrid().GridWidth; ++x) {
                visit(PlotPlace{x, y}, model_.Cell({x, y}));
            }
        }
    }

    // North up: row 0 of the map is the bottom row of the picture.
    Box CellBox(PlotPlace cell) const {
        return {cell.x * scale_, (model_.CellGrid().GridHeight - 1 - cell.y) * scale_, scale_,
                scale_};
    }

    // The square of the cell that holds place.
    Box PlotBox(PlotPlace place) const {
        const std::int32_t plots = model_.PlotsPerCell();
        return CellBox({place.x / plots, place.y / plots});
    }

    void DrawRivers(const Box& box, const MapPlot& plot) {
        if (scale_ < 3) {
            return;
        }
        if (plot.riverOnSouthEdge) {
            Fill({box.left, box.top + box.height - 1, box.width, 1}, kRiverIndex);
        }
        if (plot.riverOnEastEdge) {
            Fill({box.left + box.width - 1, box.top, 1, box.height}, kRiverIndex);
        }
    }

    // A square in the owner's colour at least two pixels across, outlined, in the plot's top
    // left corner; none where a plot has fewer than four pixels a side.
    void DrawUnits(const Box& box, const MapPlot& plot) {
        if (scale_ < 4 || plot.unitOwner == scenario::kNoOwner) {
            return;
        }
        DrawMark({box.left, box.top, UnitSide(), UnitSide()}, plot, plot.unitOwner);
    }

    // The outline included.
    std::int32_t UnitSide() const { return std::max(2, scale_ / 4) + 2; }

    // A square in the owner's colour, outlined, in the middle of the plot: two thirds of the plot
    // across (the outline included) and larger than a unit's where the plot has room, three
    // pixels at least.
    void DrawCity(const Box& box, const MapPlot& plot) {
        const std::int32_t side =
            scale_ < 4 ? 3 : std::min(scale_, std::max(UnitSide() + 1, (2 * scale_ + 2) / 3));
        // Half the room left, rounded up, and down where the mark is wider than the plot.
        const std::int32_t room = scale_ - side + 1;
        const std::int32_t offset = room >= 0 ? room / 2 : -((1 - room) / 2);
        DrawMark({box.left + offset, box.top + offset, side, side}, plot, plot.cityOwner);
    }

    // mark filled in the owner's colour within an outline that stands out on the plot's land.
    void DrawMark(const Box& mark, const MapPlot& plot, std::uint8_t owner) {
        Fill(mark, OutlineOn(picture_.palette[PlotIndex(plot)]));
        Fill(Inside(mark), OwnerIndex(owner, Barbarian()));
    }

    // The player's number in black on white, framed in the player's colour, over the plot.
    void DrawLabel(PlotPlace place, std::int32_t player) {
        const std::string text = std::to_string(player);
        const std::int32_t dot = std::clamp(scale_ / 4, 2, 3);
        const std::int32_t textWidth = static_cast<std::int32_t>(text.size()) * 4 * dot - dot;
        const Box plot = PlotBox(place);
        const Box frame =
            WithinPicture({plot.left + scale_ / 2 - (textWidth + 4) / 2,
                           plot.top + scale_ / 2 - (5 * dot + 4) / 2, textWidth + 4, 5 * dot + 4});
        Fill(frame, OwnerIndex(player, Barbarian()));
        Fill(Inside(frame), kWhiteIndex);
        for (std::size_t i = 0; i < text.size(); ++i) {
            DrawDigit(frame.left + 2 + static_cast<std::int32_t>(i) * 4 * dot, frame.top + 2,
                      text[i] - '0', dot);
        }
    }

    void DrawDigit(std::int32_t left, std::int32_t top, int digit, std::int32_t dot) {
        const auto& rows = kDigits[static_cast<std::size_t>(digit)];
        for (std::int32_t row = 0; row < 5; ++row) {
            for (std::int32_t column = 0; column < 3; ++column) {
                if (rows[static_cast<std::size_t>(row)] & (4 >> column)) {
                    Fill({left + column * dot, top + row * dot, dot, dot}, kBlackIndex);
                }
            }
        }
    }

    void DrawStrip(const Box& strip) {
        for (std::int32_t y = strip.top; y < strip.top + strip.height; ++y) {
            for (std::int32_t x = strip.left; x < strip.left + strip.width; ++x) {
                Pixel(x, y) = CutIndex(x, y, strip);
            }
        }
    }

    // The cells that hold a plot of the strip of tiles at edge: all of them, where a cell holds
    // plots on both sides of the cut.
    Box StripBox(crop::CropEdge edge, std::int32_t tiles) const {
        const scenario::MapSize size = model_.Size();
        switch (edge) {
            case crop::CropEdge::Bottom:
                return RowsBox(0, tiles);
            case crop::CropEdge::Top:
                return RowsBox(size.GridHeight - tiles, size.GridHeight);
            case crop::CropEdge::Left:
                return ColumnsBox(0, tiles);
            case crop::CropEdge::Right:
                break;
        }
        return ColumnsBox(size.GridWidth - tiles, size.GridWidth);
    }

    // The pixels of the cells that hold plot columns first to end (not included).
    Box ColumnsBox(std::int32_t first, std::int32_t end) const {
        const auto [left, right] = CellSpan(first, end);
        return {left * scale_, 0, (right - left) * scale_, picture_.height};
    }

    // The pixels of the cells that hold plot rows first to end (not included), north up.
    Box RowsBox(std::int32_t first, std::int32_t end) const {
        const auto [bottom, top] = CellSpan(first, end);
        return {0, (model_.CellGrid().GridHeight - top) * scale_, picture_.width,
                (top - bottom) * scale_};
    }

    // The first cell that holds plot first, and the cell past the one that holds plot end - 1.
    std::pair<std::int32_t, std::int32_t> CellSpan(std::int32_t first, std::int32_t end) const {
        const std::int32_t plots = model_.PlotsPerCell();
        return {first / plots, (end - 1) / plots + 1};
    }

    // The strip's frame two pixels wide, diagonal hatching, and everything else shaded.
    std::uint8_t CutIndex(std::int32_t x, std::int32_t y, const Box& strip) const {
        const bool onFrame = x < strip.left + 2 || y < strip.top + 2 ||
                             x >= strip.left + strip.width - 2 || y >= strip.top + strip.height - 2;
        if (onFrame) {
            return kBorderIndex;
        }
        if ((x + y) % 8 == 0) {
            return kHatchIndex;
        }
        const std::uint8_t index = picture_.IndexAt(x, y);
        return index < kFirstCutIndex ? static_cast<std::uint8_t>(index + kFirstCutIndex) : index;
    }

    // box moved so that as much of it as possible lies in the picture.
    Box WithinPicture(Box box) const {
        box.left = std::max(0, std::min(box.left, picture_.width - box.width));
        box.top = std::max(0, std::min(box.top, picture_.height - box.height));
        return box;
    }

    static Box Inside(const Box& box) {
        return {box.left + 1, box.top + 1, box.width - 2, box.height - 2};
    }

    void Fill(const Box& box, std::uint8_t index) {
        const std::int32_t left = std::max(0, box.left);
        const std::int32_t top = std::max(0, box.top);
        const std::int32_t right = std::min(picture_.width, box.left + box.width);
        const std::int32_t bottom = std::min(picture_.height, box.top + box.height);
        for (std::int32_t y = top; y < bottom; ++y) {
            std::fill_n(&Pixel(left, y), std::max(0, right - left), index);
        }
    }

    std::uint8_t& Pixel(std::int32_t x, std::int32_t y) {
        return picture_
            .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_.width) +
                    static_cast<std::size_t>(x)];
    }

    std::int32_t Barbarian() const { return model_.BarbarianNumber(); }

    const MapModel& model_;
    std::int32_t scale_;
    Picture picture_;
};

// Whether a crop of cut would be made on a map of size, leaving a plot, and cut a plot of it.
bool CropWouldCut(const Cut& cut, scenario::MapSize size) {
    return crop::LeavesAPlot(cut, size) && !crop::CutsNoTile(cut);
}

}  // namespace

std::int32_t PlotScale(scenario::MapSize size) {
    const std::int32_t longest = std::max({size.GridWidth, size.GridHeight, 1});
    return std::clamp(kPictureSide / longest, 1, kLargestScale);
}

Rgb PlayerColour(std::int32_t player, std::int32_t barbarian) {
    return MakePalette()[OwnerIndex(player, barbarian)];
}

Picture DrawMap(const MapModel& model, const std::optional<Cut>& cut,
                const std::vector<scenario::PlotPlace>& marked) {
    Painter painter(model);
    painter.DrawPlots();
    painter.DrawStarts();
    if (cut && CropWouldCut(*cut, model.Size())) {
        painter.DrawCut(*cut);
    }
    for (const scenario::PlotPlace& place : marked) {
        painter.DrawFrame(place);
    }
    return painter.Finished();
}

}  // namespace picture
