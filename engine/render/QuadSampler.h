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

    // Narrows [x0, x1) of row y to the pixels whose texels are not all clear by `rows` (of this
    // quad's image): outside it every fetched pixel is 0. Quads that are turned keep [x0, x1).
    void narrowToVisible(const TexelRows& rows, int y, int& x0, int& x1) const;
    // The pixels of row y, within [x0, x1), that fetch only opaque texels (exact mode only; in
    // other modes, or where there are none, x0 >= x1 on return).
    void opaquePixels(const TexelRows& rows, int y, int& x0, int& x1) const;

private:
    bool setupExact(const DrawQuad& q);
    void setupBilinear(const DrawQuad& q);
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
    int xMin_ = 0, xMax_ = 0, yMin_ = 0, yMax_ = 0;
    uint32_t solid_[kChunk];
};

}  // namespace eng
