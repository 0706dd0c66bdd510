#include "app/crop_box.hpp"

#include <array>
#include <optional>
#include <utility>

#include "scenario/text.hpp"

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
    const std::array<std::pair<crop::CropEdge, std::int32_t>, 4> edges = {{
        {crop::CropEdge::Left, box.left},
        {crop::CropEdge::Right, box.right},
        {crop::CropEdge::Bottom, box.bottom},
        {crop::CropEdge::Top, box.top},
    }};
    std::optional<crop::CropRequest> request;
    for (const auto& [edge, tiles] : edges) {
        if (tiles != 0 && request) {
            throw crop::CropError("A box of more than one edge is not cropped yet");
        }
        if (tiles != 0) {
            request = crop::CropRequest{path, scenario::IntegerText(tiles), edge, size};
        }
    }
    return request.value_or(crop::CropRequest{path, "0", crop::CropEdge::Left, size});
}

}  // namespace app
