#pragma once
// A quad with its sampling, coverage and blending worked out once, drawable row band by row
// band. Drawing all rows at once equals drawing them band after band, pixel for pixel.
#include "engine/render/DrawQuad.h"
#include "engine/render/QuadCoverage.h"
#include "engine/render/QuadSampler.h"
#include "engine/render/SpanWriter.h"

namespace eng {

class PreparedQuad {
public:
    // False when the quad draws nothing into a target of this size.
    bool prepare(const Image& target, const DrawQuad& q, const SpanKernels& kernels);

    int rowBegin() const { return coverage_.rowBegin(); }
    int rowEnd() const { return coverage_.rowEnd(); }
    // Draws the quad's rows that lie in [y0, y1).
    void drawRows(Image& target, int y0, int y1) const;

    // The pixels [x0, x1) of row y that drawing may change: those covered, less clear texels at
    // either end where the image's rows are known. `cover0` is where the covered span begins.
    void span(int y, int& cover0, int& x0, int& x1) const;
    // The same for the pixels of the row within [lo, hi) only, with the part [o0, o1) of
    // [x0, x1) that this quad sets to values of its own, whatever the target held before
    // (o0 >= o1 when none is known).
    void spanAndOwn(int y, int lo, int hi, int& cover0, int& x0, int& x1, int& o0, int& o1) const;
    // Whether some pixels of a row may be set regardless of the target (ownSpan can be non-empty).
    bool mayOwnPixels() const { return owns_ != Owns::None; }
    // Draws pixels [x0, x1) of row y, a part of span(y, cover0, ...).
    void drawSpan(Image& target, int y, int cover0, int x0, int x1) const;

private:
    enum class Owns { None, OpaqueTexels, Everything };
    SpanWriter writer_;
    QuadSampler sampler_;
    QuadCoverage coverage_;
    const TexelRows* rows_ = nullptr;  // of the image, when clear texels can be skipped
    const TexelRows* opaqueRows_ = nullptr;
    Owns owns_ = Owns::None;
};

}  // namespace eng
