#pragma once
// The box that the preview chooses: how many plot columns or rows a crop cuts off each edge, and
// the crop request of it.

#include <cstdint>
#include <string>

#include "crop/crop_edge.hpp"
#include "crop/crop_run.hpp"
#include "scenario/summary.hpp"

namespace app {

struct CropBox {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t top = 0;
    bool operator==(const CropBox&) const = default;
};

// The box of a crop of tiles rows or columns off one edge.
CropBox OneEdgeBox(crop::CropEdge edge, std::int32_t tiles);

// Whether box cuts nothing at all.
bool CutsNothing(const CropBox& box);

// The size of what box keeps of a map of size.
scenario::MapSize KeptSize(const CropBox& box, scenario::MapSize size);

// The request of a crop of the scenario at path, of size, to box: a box crop, every edge cut by
// its count.
crop::CropRequest BoxCropRequest(const std::string& path, const CropBox& box,
                                 scenario::MapSize size);

}  // namespace app
