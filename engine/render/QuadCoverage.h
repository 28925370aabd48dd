#pragma once
// Which target pixels a quad covers. A pixel is covered when its centre lies inside the
// parallelogram; a centre exactly on an edge belongs to the quad only on its left and top edges
// (x right, y down), so quads that share an edge leave no gap and draw no pixel twice. Corners
// are snapped to 1/256 pixel and the edge tests are exact integer arithmetic.
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/render/DrawQuad.h"

namespace eng {

class QuadCoverage {
public:
    // The parallelogram that `toTarget` makes of [0, w] x [0, h], limited to `clip`.
    // False when it covers no pixel centre (or is degenerate).
    bool setup(const Affine& toTarget, float w, float h, const PixelRect& clip);

    int rowBegin() const { return y0_; }
    int rowEnd() const { return y1_; }
    // The covered pixels [x0, x1) of row y; x0 >= x1 when there are none.
    void span(int y, int& x0, int& x1) const;

private:
    struct Edge {
        int64_t nx, ny;  // inward normal
        int64_t px, py;  // a point on the edge, 1/256 pixel
        int64_t bias;    // 1 when a centre on the edge is outside
    };
    void edgeSpan(int y, int64_t& lo, int64_t& hi) const;

    Edge edges_[4];
    PixelRect clip_;
    bool axisAligned_ = false;
    int spanX0_ = 0, spanX1_ = 0;
    int y0_ = 0, y1_ = 0;
};

}  // namespace eng
