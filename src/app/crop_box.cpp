#include "app/crop_box.hpp"

namespace app {

CropBox OneEdgeBox(crop::CropEdge edge, std::int32_t tiles) {
    CropBox box;
    switch (edge) {
        case crop::CropEdge::Bottom:
            box.bottom = tiles;
            break;
        case crop::CropEdge::Top:
            box.top = tiles;
            break;
        case crop::CropEdge::Left:
            box.left = tiles;
            break;
        case crop::CropEdge::Right:
            box.right = tiles;
            break;
    }
    return box;
}

bool CutsNothing(const CropBox& box) {
    return box == CropBox{};
}

scenario::MapSize KeptSize(const CropBox& box, scenario::MapSize size) {
    return {size.GridWidth - box.left - box.right, size.GridHeight - box.bottom - box.top};
}

crop::CropRequest BoxCropRequest(const std::string& path, const CropBox& box,
                                 scenario::MapSize size) {
    crop::CropRequest request{.scenarioPath = path, .size = size};
    request.box = crop::CropCounts::Box(box.left, box.right, box.bottom, box.top);
    return request;
}

}  // namespace app
