#pragma once
// The source colours of a quad, span by span: texels (exact or bilinear), modulated by the
// quad's tint and opacity, or one solid colour.
#include <cstdint>

#include "engine/render/DrawQuad.h"
#include "engine/render/SpanKernels.h"
#include "engine/render/TexelRows.h"

namespace eng {

class QuadSampler {
public:
    static constexpr int kChunk = 256;  // the longest span fetch() may be asked for
    enum class Mode { Solid, Exact, Bilinear };

    QuadSampler() {}  // user-provided: batches of samplers skip zeroing the solid span

    // False when there is nothing to sample (empty image, a source rect outside it, a
    // transform that cannot be inverted).
    bool setup(const DrawQuad& q, const SpanKernels& kernels);

    Mode mode() const { return mode_; }
    // The transform to compute coverage with: in exact mode snapped to whole pixels.
    const Affine& coverageTransform() const { return coverage_; }
    // True when fetch() returns image memory without using its buffer, for spans of any length.
    bool direct() const { return mode_ == Mode::Exact && stepX_ > 0 && !modulated_; }
    // Premultiplied modulation colour: the solid colour, and (0 alpha) a sign that nothing shows.
    uint32_t modulation() const { return modulation_; }

    // Source pixels for target pixels [x, x + n) of row y; n <= kChunk unless direct().
    // Bilinear samples step from the sample position of pixel `gridX` (<= x, at most kChunk
    // before it), so a span fetched in pieces gives what one fetch from gridX would.
    const uint32_t* fetch(int x, int y, int n, uint32_t* buf) const { return fetch(x, y, n, buf, x); }
    const uint32_t* fetch(int x, int y, int n, uint32_t* buf, int gridX) const;

    // By `rows` (of this quad's image), for pixels [x0, x1) of row y: with `visible`, narrows
    // them to those whose texels are not all clear (outside, every fetched pixel is 0); with
    // `opaque`, sets [o0, o1) to those of what is left that fetch only opaque texels (before
    // modulation), empty where none are known. Solid quads, and quads turned so far that a
    // row reads many texel rows, keep [x0, x1) and own none.
    void narrowToRuns(const TexelRows& rows, int y, bool visible, bool opaque, int& x0, int& x1, int& o0,
                      int& o1) const;

private:
    bool setupExact(const DrawQuad& q);
    void setupBilinear(const DrawQuad& q);
    // The most texel rows a row of pixels may read for narrowToRuns() to look at them.
    static constexpr double kMostRowsRead = 8;
    // The texel rows [ty0, ty1], clamped, that the bilinear samples of pixels [x0, x1) of row y
    // read; false when they may be more than kMostRowsRead.
    bool rowsRead(int y, int x0, int x1, int& ty0, int& ty1) const;
    // Bilinear samples of an unturned span; those whose four texels lie in a run of equal
    // texels of both rows are that texel, filled without sampling.
    void sampleUnturned(uint32_t* out, int n, const BilinearSpan& sp) const;

    const SpanKernels* kernels_ = nullptr;
    const Image* image_ = nullptr;
    const TexelRows* runs_ = nullptr;  // the image's rows, when known, for bilinear fills
    Mode mode_ = Mode::Solid;
    Affine coverage_;
    uint32_t modulation_ = 0xFFFFFFFFu;
    bool modulated_ = false;
    // Exact: texel (baseX + stepX * x, baseY + stepY * y) for target pixel (x, y).
    int baseX_ = 0, stepX_ = 1, baseY_ = 0, stepY_ = 1;
    // Bilinear: target pixel centre to image texel space (texel centres at integers).
    double ua_ = 0, uc_ = 0, ut_ = 0, va_ = 0, vc_ = 0, vt_ = 0;
    double perUa_ = 0;  // 1 / ua, 0 when ua is 0
    int xMin_ = 0, xMax_ = 0, yMin_ = 0, yMax_ = 0;
    uint32_t solid_[kChunk];
};

}  // namespace eng
