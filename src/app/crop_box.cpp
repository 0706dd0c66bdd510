/*
 * Turns the cut of one edge into counts for all four, measures what such a box keeps, and wraps it
 * in a crop request.
 */
#include "app/crop_box.hpp"

#include "crop/crop_settings.hpp"

namespace app {

CropBox OneEdgeBox(crop::CropEdge edge, std::int32_t tiles) {
    const crop::CropCounts counts(edge, tiles);
    const auto at = [&counts](crop::CropEdge one) {
        // An edge for which TilesAt holds no count becomes 0.
        return crop::TilesAt(counts, one).value_or(0);
    };
    return {at(crop::CropEdge::Left), at(crop::CropEdge::Right), at(crop::CropEdge::Bottom),
            at(crop::CropEdge::Top)};
}

bool CutsNothing(const CropBox& box) {
    return box == CropBox{};
}

scenario::MapSize KeptSize(const CropBox& box, scenario::MapSize size) {
    // Plain subtraction without a check: 80 by 52 with left 4, right 6, bottom 2 gives 70 by 50.
    return {size.GridWidth - box.left - box.right, size.GridHeight - box.bottom - box.top};
}

crop::CropRequest BoxCropRequest(const std::string& path, const CropBox& box,
                                 scenario::MapSize size) {
    crop::CropRequest request{.scenarioPath = path, .size = size};
    request.box = crop::CropCounts::Box(box.left, box.right, box.bottom, box.top);
    return request;
}

}  // namespace app
