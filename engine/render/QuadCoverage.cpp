#include "engine/render/QuadCoverage.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int64_t kSub = 256;
// Corners farther out than this are pulled in; it keeps every product within 64 bits.
constexpr double kMaxCoord = 1 << 20;

int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// Where a * x + b >= 0 starts (a > 0) or ends (a < 0, exclusive) within [lo, hi]. A truncated
// double quotient is within one of the exact one, which a multiply on each side then settles;
// this costs much less than integer division (or a rounding call) on every row.
int64_t firstInside(int64_t a, int64_t b, int64_t lo, int64_t hi) {
    double q = -double(b) / double(a);
    if (q <= double(lo - 2)) return lo;
    if (q >= double(hi + 2)) return hi;
    int64_t x = int64_t(q);
    while (a * x + b < 0) ++x;
    while (a * (x - 1) + b >= 0) --x;
    return std::clamp(x, lo, hi);
}

int64_t endInside(int64_t a, int64_t b, int64_t lo, int64_t hi) {
    double q = double(b) / double(-a);  // about the last x inside
    if (q >= double(hi + 2)) return hi;
    if (q <= double(lo - 3)) return lo;
    int64_t x = int64_t(q);
    while (a * x + b < 0) --x;
    while (a * (x + 1) + b >= 0) ++x;
    return std::clamp(x + 1, lo, hi);
}

bool snap(double v, int64_t& out) {
    if (!std::isfinite(v)) return false;
    out = int64_t(std::llround(std::clamp(v, -kMaxCoord, kMaxCoord) * kSub));
    return true;
}

}  // namespace

bool QuadCoverage::setup(const Affine& t, float w, float h, const PixelRect& clip) {
    clip_ = clip;
    if (!(w > 0) || !(h > 0) || clip.w <= 0 || clip.h <= 0) return false;
    const double us[4] = {0, w, w, 0}, vs[4] = {0, 0, h, h};
    int64_t X[4], Y[4];
    for (int i = 0; i < 4; ++i) {
        double x = double(t.a) * us[i] + double(t.c) * vs[i] + t.tx;
        double y = double(t.b) * us[i] + double(t.d) * vs[i] + t.ty;
        if (!snap(x, X[i]) || !snap(y, Y[i])) return false;
    }
    int64_t minX = *std::min_element(X, X + 4), maxX = *std::max_element(X, X + 4);
    int64_t minY = *std::min_element(Y, Y + 4), maxY = *std::max_element(Y, Y + 4);
    axisAligned_ = t.b == 0 && t.c == 0;
    int64_t ylo = ceilDiv(minY - kSub / 2, kSub), yhi;
    if (axisAligned_) {
        // A rectangle: centres in [min, max) on both axes.
        yhi = ceilDiv(maxY - kSub / 2, kSub);
        int64_t xlo = std::max<int64_t>(ceilDiv(minX - kSub / 2, kSub), clip.x);
        int64_t xhi = std::min<int64_t>(ceilDiv(maxX - kSub / 2, kSub), int64_t(clip.x) + clip.w);
        if (xlo >= xhi) return false;
        spanX0_ = int(xlo);
        spanX1_ = int(xhi);
    } else {
        yhi = floorDiv(maxY - kSub / 2, kSub) + 1;
        int64_t area = (X[1] - X[0]) * (Y[3] - Y[0]) - (Y[1] - Y[0]) * (X[3] - X[0]);
        if (area == 0) return false;
        for (int i = 0; i < 4; ++i) {
            int64_t dx = X[(i + 1) % 4] - X[i], dy = Y[(i + 1) % 4] - Y[i];
            Edge& e = edges_[i];
            e.nx = area > 0 ? -dy : dy;
            e.ny = area > 0 ? dx : -dx;
            e.px = X[i];
            e.py = Y[i];
            e.bias = (e.nx > 0 || (e.nx == 0 && e.ny > 0)) ? 0 : 1;
        }
    }
    y0_ = int(std::max<int64_t>(ylo, clip.y));
    y1_ = int(std::min<int64_t>(yhi, int64_t(clip.y) + clip.h));
    return y0_ < y1_;
}

void QuadCoverage::edgeSpan(int y, int64_t& lo, int64_t& hi) const {
    const int64_t cy = int64_t(y) * kSub + kSub / 2;
    for (const Edge& e : edges_) {
        // Inside when a * x + b >= 0 for the pixel x whose centre is 256 x + 128.
        int64_t a = e.nx * kSub;
        int64_t b = e.nx * (kSub / 2 - e.px) + e.ny * (cy - e.py) - e.bias;
        if (a > 0) {
            lo = firstInside(a, b, lo, hi);
        } else if (a < 0) {
            hi = endInside(a, b, lo, hi);
        } else if (b < 0) {
            hi = lo;
            return;
        }
    }
}

void QuadCoverage::span(int y, int& x0, int& x1) const {
    if (axisAligned_) {
        x0 = spanX0_;
        x1 = spanX1_;
        return;
    }
    int64_t lo = clip_.x, hi = int64_t(clip_.x) + clip_.w;
    edgeSpan(y, lo, hi);
    x0 = int(lo);
    x1 = int(std::max(lo, hi));
}

}  // namespace eng
