#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <vector>

#include "engine/render/PreparedQuad.h"

namespace eng {

namespace {

// Rows per band of a batch: a band of a 1024-pixel-wide target stays in the L2 cache while
// every quad of the batch draws into it.
constexpr int kBandBytes = 192 * 1024;

}  // namespace

void Rasterizer::clear(Image& target, uint32_t colour, const PixelRect* scissor) {
    if (target.empty()) return;
    int x0 = 0, y0 = 0, x1 = target.width, y1 = target.height;
    if (scissor) {
        x0 = std::max(x0, scissor->x);
        y0 = std::max(y0, scissor->y);
        x1 = int(std::min<long long>(x1, (long long)scissor->x + scissor->w));
        y1 = int(std::min<long long>(y1, (long long)scissor->y + scissor->h));
    }
    for (int y = y0; y < y1 && x0 < x1; ++y) {
        uint32_t* row = target.row(y);
        std::fill(row + x0, row + x1, colour);
    }
}

void Rasterizer::drawQuad(Image& target, const DrawQuad& q) {
    PreparedQuad p;
    if (p.prepare(target, q, spanKernels(activeSimdLevel()))) p.drawRows(target, p.rowBegin(), p.rowEnd());
}

void Rasterizer::drawQuads(Image& target, const DrawQuad* quads, size_t count,
                           const uint32_t* clearColour) {
    if (target.empty()) return;
    const SpanKernels& kernels = spanKernels(activeSimdLevel());
    std::vector<PreparedQuad> prepared(count);
    size_t used = 0;
    int top = target.height, bottom = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!prepared[used].prepare(target, quads[i], kernels)) continue;
        top = std::min(top, prepared[used].rowBegin());
        bottom = std::max(bottom, prepared[used].rowEnd());
        ++used;
    }
    if (clearColour) {
        top = 0;
        bottom = target.height;
    }
    // Each pixel still sees the quads in their order, so banding changes no result.
    const int band = std::max(4, kBandBytes / (target.width * 4));
    for (int y = top; y < bottom; y += band) {
        int yEnd = std::min(bottom, y + band);
        if (clearColour) {
            PixelRect rows{0, y, target.width, yEnd - y};
            clear(target, *clearColour, &rows);
        }
        for (size_t i = 0; i < used; ++i) {
            const PreparedQuad& p = prepared[i];
            if (p.rowBegin() < yEnd && p.rowEnd() > y) p.drawRows(target, y, yEnd);
        }
    }
}

}  // namespace eng
