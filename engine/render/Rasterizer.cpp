#include "engine/render/Rasterizer.h"

#include <algorithm>

#include "engine/render/QuadCoverage.h"
#include "engine/render/QuadSampler.h"
#include "engine/render/SpanWriter.h"

namespace eng {

namespace {

// The target's pixels, limited to a scissor rectangle when there is one.
PixelRect clipRect(const Image& target, const PixelRect* scissor) {
    PixelRect r{0, 0, target.width, target.height};
    if (!scissor) return r;
    int x0 = std::max(r.x, scissor->x), y0 = std::max(r.y, scissor->y);
    int x1 = std::min<long long>(r.w, (long long)scissor->x + scissor->w);
    int y1 = std::min<long long>(r.h, (long long)scissor->y + scissor->h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

void Rasterizer::clear(Image& target, uint32_t colour, const PixelRect* scissor) {
    if (target.empty()) return;
    PixelRect r = clipRect(target, scissor);
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t* row = target.row(y) + r.x;
        std::fill(row, row + r.w, colour);
    }
}

void Rasterizer::drawQuad(Image& target, const DrawQuad& q) {
    if (target.empty() || target.pixels.size() != size_t(target.width) * target.height) return;
    PixelRect clip = clipRect(target, q.scissorOn ? &q.scissor : nullptr);
    if (clip.w <= 0 || clip.h <= 0) return;
    const SpanKernels& kernels = spanKernels(activeSimdLevel());
    SpanWriter writer;
    writer.setup(q.blend, q.mask, kernels);
    if (writer.writesNothing()) return;
    if (q.opacity == 0 && writer.zeroSourceIsNoop()) return;
    QuadSampler sampler;
    if (!sampler.setup(q, kernels)) return;
    QuadCoverage coverage;
    if (!coverage.setup(sampler.coverageTransform(), q.source.size.width, q.source.size.height, clip))
        return;
    const int chunk = sampler.direct() ? 1 << 30 : QuadSampler::kChunk;
    alignas(32) uint32_t buf[QuadSampler::kChunk];
    for (int y = coverage.rowBegin(); y < coverage.rowEnd(); ++y) {
        int x0, x1;
        coverage.span(y, x0, x1);
        uint32_t* row = target.row(y);
        for (int x = x0; x < x1; x += chunk) {
            int n = std::min(chunk, x1 - x);
            writer.write(row + x, sampler.fetch(x, y, n, buf), n);
        }
    }
}

}  // namespace eng
