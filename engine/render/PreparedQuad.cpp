/*
 * Prepares a quad once, then finds and draws its pixels row by row. prepare() must return true
 * before the other methods are used; they are const and only read what it set up. Each row goes
 * from coverage, through optional trimming by texel rows, to fetching source pixels and blending
 * them. The TexelRows pointer is kept, so that object must outlive the drawing.
 */
#include "engine/render/PreparedQuad.h"

#include <algorithm>

namespace eng {

namespace {

PixelRect clipRect(const Image& target, const DrawQuad& q) {
    PixelRect r{0, 0, target.width, target.height};
    if (!q.scissorOn) return r;
    int x0 = std::max(0, q.scissor.x), y0 = std::max(0, q.scissor.y);
    // The sum is taken in 64 bits because x + w may exceed an int. A scissor at x = -10 with w =
    // 30 gives columns 0 to 20; one wholly outside gives a size of 0.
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
    // With zero opacity the quad is dropped only if the blend leaves the target alone for a zero
    // source; otherwise it must still be drawn.
    if (q.opacity == 0 && writer_.zeroSourceIsNoop()) return false;
    if (!sampler_.setup(q, kernels)) return false;
    // The sampler has to be set up first, since it supplies the transform used here.
    if (!coverage_.setup(sampler_.coverageTransform(), q.source.size.width, q.source.size.height, clip))
        return false;
    const bool rowsFit = q.image && q.rows && q.rows->describe(*q.image, q.source);
    // Clear texels may be skipped only when writing them would change nothing.
    rows_ = rowsFit && writer_.zeroSourceIsNoop() ? q.rows : nullptr;
    opaqueRows_ = nullptr;
    owns_ = Owns::None;
    // A modulation alpha below 255 would make even opaque texels translucent, so they would no
    // longer hide the target.
    const bool opaqueModulation = pixelA(sampler_.modulation()) == 255;
    if (writer_.sourceReplaces()) {
        owns_ = Owns::Everything;
    } else if (writer_.opaqueSourceReplaces() && opaqueModulation) {
        if (sampler_.mode() == QuadSampler::Mode::Solid) {
            owns_ = Owns::Everything;
        } else if (rowsFit) {
            owns_ = Owns::OpaqueTexels;
            opaqueRows_ = q.rows;
        }
    }
    return true;
}

void PreparedQuad::span(int y, int& cover0, int& x0, int& x1) const {
    coverage_.span(y, x0, x1);
    // Saved before trimming, because drawSpan() counts its chunks from the untrimmed start.
    cover0 = x0;
    int o0, o1;
    if (rows_ && x0 < x1) sampler_.narrowToRuns(*rows_, y, true, false, x0, x1, o0, o1);
}

void PreparedQuad::spanAndOwn(int y, int lo, int hi, int& cover0, int& x0, int& x1, int& o0, int& o1) const {
    coverage_.span(y, x0, x1);
    cover0 = x0;
    x0 = std::max(x0, lo);
    x1 = std::min(x1, hi);
    o0 = o1 = x0;
    if (x0 >= x1) return;
    if (rows_ || opaqueRows_) {
        sampler_.narrowToRuns(rows_ ? *rows_ : *opaqueRows_, y, rows_ != nullptr, opaqueRows_ != nullptr, x0, x1, o0,
                              o1);
    }
    // Runs after the trimming, so the owned part matches the final [x0, x1).
    if (owns_ == Owns::Everything) o0 = x0, o1 = x1;
}

void PreparedQuad::drawSpan(Image& target, int y, int cover0, int x0, int x1) const {
    if (x0 >= x1) return;
    uint32_t* row = target.row(y);
    if (sampler_.direct()) {
        writer_.write(row + x0, sampler_.fetch(x0, y, x1 - x0, nullptr), x1 - x0);
        return;
    }
    // Pieces on the grid of kChunk pixels from where the covered span begins, as one fetch per
    // chunk of the whole span would take them.
    alignas(32) uint32_t buf[QuadSampler::kChunk];
    constexpr int kChunk = QuadSampler::kChunk;
    // If kChunk were 64, cover0 = 10 and x0 = 100 would give c = 74, with the first piece starting
    // at 100. fetch() receives c as well as the piece's own start.
    for (int c = cover0 + (x0 - cover0) / kChunk * kChunk; c < x1; c += kChunk) {
        const int a = std::max(x0, c), b = std::min(x1, c + kChunk);
        writer_.write(row + a, sampler_.fetch(a, y, b - a, buf, c), b - a);
    }
}

void PreparedQuad::drawRows(Image& target, int y0, int y1) const {
    // This clamp is essential: for an axis-aligned quad coverage_.span() returns the same columns
    // whatever y is.
    y0 = std::max(y0, coverage_.rowBegin());
    y1 = std::min(y1, coverage_.rowEnd());
    for (int y = y0; y < y1; ++y) {
        int cover0, x0, x1;
        span(y, cover0, x0, x1);
        drawSpan(target, y, cover0, x0, x1);
    }
}

}  // namespace eng
