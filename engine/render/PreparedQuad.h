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

private:
    SpanWriter writer_;
    QuadSampler sampler_;
    QuadCoverage coverage_;
};

}  // namespace eng
