#pragma once
// What each row of a picture holds, found once so that the rasteriser can skip work that cannot
// change a pixel: the texels outside a row's visible run are fully clear (a blend that keeps the
// target under a clear texel draws nothing there), and the texels of its longest opaque run hide
// whatever an earlier quad put under them.
#include <cstddef>
#include <vector>

#include "engine/render/Image.h"

namespace eng {

struct TexelRow {
    int visibleBegin = 0, visibleEnd = 0;  // every texel outside [begin, end) is 0 in all channels
    int opaqueBegin = 0, opaqueEnd = 0;    // the longest run of texels with alpha 255
};

struct TexelRows {
    std::vector<TexelRow> rows;  // one per image row, top-down

    static TexelRows scan(const Image& image);
};

}  // namespace eng
