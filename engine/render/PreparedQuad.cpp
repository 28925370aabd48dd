#include "engine/render/PreparedQuad.h"

#include <algorithm>

namespace eng {

namespace {

PixelRect clipRect(const Image& target, const DrawQuad& q) {
    PixelRect r{0, 0, target.width, target.height};
    if (!q.scissorOn) return r;
    int x0 = std::max(0, q.scissor.x), y0 = std::max(0, q.scissor.y);
    long long x1 = std::min<long long>(target.width, (long long)q.scissor.x + q.scissor.w);
    long long y1 = std::min<long long>(target.height, (long long)q.scissor.y + q.scissor.h);
    return {x0, y0, int(std::max<long long>(0, x1 - x0)), int(std::max<long long>(0, y1 - y0))};
}

}  // namespace

bool PreparedQuad::prepare(const Image& target, const DrawQuad& q, const SpanKernels& kernels) {
    if (target.empty() || target.pixels.size() != size_t(target.width) * target.height) return false;
    PixelRect clip = clipRect(target, q);
    if (clip.w <= 0 || clip.h <= 0) return false;
    writer_.setup(q.blend, q.mask, kernels);
    if (writer_.writesNothing()) return false;
    if (q.opacity == 0 && writer_.zeroSourceIsNoop()) return false;
    if (!sampler_.setup(q, kernels)) return false;
    return coverage_.setup(sampler_.coverageTransform(), q.source.size.width,
                           q.source.size.height, clip);
}

void PreparedQuad::drawRows(Image& target, int y0, int y1) const {
    const int chunk = sampler_.direct() ? 1 << 30 : QuadSampler::kChunk;
    alignas(32) uint32_t buf[QuadSampler::kChunk];
    y0 = std::max(y0, coverage_.rowBegin());
    y1 = std::min(y1, coverage_.rowEnd());
    for (int y = y0; y < y1; ++y) {
        int x0, x1;
        coverage_.span(y, x0, x1);
        uint32_t* row = target.row(y);
        for (int x = x0; x < x1; x += chunk) {
            int n = std::min(chunk, x1 - x);
            writer_.write(row + x, sampler_.fetch(x, y, n, buf), n);
        }
    }
}

}  // namespace eng
