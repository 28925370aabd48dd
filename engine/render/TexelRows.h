#pragma once
// What each row of a picture holds, found once so that the rasteriser can skip work that cannot
// change a pixel: the texels outside a row's visible run are fully clear (a blend that keeps the
// target under a clear texel draws nothing there), and the texels of its longest opaque run hide
// whatever an earlier quad put under them; bilinear samples within a run of equal texels are
// that texel.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/DrawQuad.h"
#include "engine/render/Image.h"

namespace eng {

struct TexelRow {
    int visibleBegin = 0, visibleEnd = 0;  // every texel outside [begin, end) is 0 in all channels
    int opaqueBegin = 0, opaqueEnd = 0;    // the longest run of texels with alpha 255
    // The longest run of equal texels within the visible run, when it has kMinUniformRun or
    // more (else empty): filtered anywhere inside it, they give `uniformTexel`.
    int uniformBegin = 0, uniformEnd = 0;
    uint32_t uniformTexel = 0;
    static constexpr int kMinUniformRun = 16;
};

struct TexelRows {
    // The texels described: the whole image, or a part of it (an atlas region) whose rows say
    // nothing of the texels around it.
    PixelRect area;
    int imageWidth = 0, imageHeight = 0;
    std::vector<TexelRow> rows;  // one per row of `area`, top-down, in image columns
    // Every texel of the area is `uniformTexel`: filtered anywhere inside it, at any angle or
    // scale, it gives that value, so a quad sampling only the area draws as a solid quad of it.
    bool uniform = false;
    uint32_t uniformTexel = 0;

    static TexelRows scan(const Image& image);
    static TexelRows scan(const Image& image, const PixelRect& area);
    // Image row y, which must lie in the area.
    const TexelRow& row(int y) const { return rows[size_t(y - area.y)]; }
    // Whether these rows were scanned from an image of this size and describe every texel that
    // `source` (as a sampler clamps it to the image) may read.
    bool describe(const Image& image, const Rect& source) const;
};

// How many texels pictures may scan for their rows in one frame: a scene that shows many new
// pictures at once spreads the scans over its first frames (a picture not scanned yet draws
// without its rows, to the same pixels). Counted in texels, so runs stay the same.
class TexelRowBudget {
public:
    static constexpr size_t kPerFrame = size_t(1) << 20;
    static void newFrame();
    // Takes `texels` from this frame's budget; false when it is already spent (a picture may
    // overdraw what is left).
    static bool take(size_t texels);
};

}  // namespace eng
