#pragma once
// The CPU renderer: draws quads into an image (the frame, or a render texture's own image).
// Results are deterministic: the same quads give the same pixels on every machine and with
// every SIMD level.
//
// Blending follows GL on premultiplied colours: result = src * srcFactor + dst * dstFactor per
// channel, rounded and clamped. Quads whose transform is an unscaled whole-pixel translation
// (flips included) copy texels exactly; all others are filtered bilinearly (6-bit weights),
// clamped to the source rect's edges. A pixel is drawn when its centre is inside the quad (see
// QuadCoverage). The scissor rectangle and the colour-write mask of each quad are honoured.
// A render texture is simply another target image.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawQuad.h"
#include "engine/render/Image.h"

namespace eng {

class PixelRegion;

class Rasterizer {
public:
    // Fills the target (or the part inside `scissor`) with a premultiplied colour; no blending.
    static void clear(Image& target, uint32_t premultipliedColour, const PixelRect* scissor = nullptr);
    static void drawQuad(Image& target, const DrawQuad& quad);
    // Draws quads in order, with the same result as drawQuad on each, but a band of rows at a
    // time so that the target stays in cache while layers pile up: the way to draw a frame.
    // With `clearColour` the whole target is first cleared to it (as clear() would), band by band.
    // With `region` only the pixels inside it are written, each as drawing everything would.
    static void drawQuads(Image& target, const DrawQuad* quads, size_t count,
                          const uint32_t* clearColour = nullptr, const PixelRegion* region = nullptr);
    static void drawQuads(Image& target, const std::vector<DrawQuad>& quads,
                          const uint32_t* clearColour = nullptr, const PixelRegion* region = nullptr) {
        drawQuads(target, quads.data(), quads.size(), clearColour, region);
    }
};

}  // namespace eng
