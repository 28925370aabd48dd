#include "engine/render/QuadSampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

namespace {

// How far a corner may be from whole pixels and still count as unscaled and texel-aligned.
constexpr double kAlignTolerance = 1e-3;

bool nearInt(double v, int& out) {
    double r = std::round(v);
    if (!(std::fabs(v - r) <= kAlignTolerance && std::fabs(r) <= 1e8)) return false;  // NaN fails too
    out = int(r);
    return true;
}

int32_t toFixed16(double v) {
    if (std::isnan(v)) return 0;
    double f = std::clamp(v, -30000.0, 30000.0) * 65536.0;
    return int32_t(f < 0 ? f - 0.5 : f + 0.5);  // rounded half away from zero, without a libm call
}

}  // namespace

bool QuadSampler::setup(const DrawQuad& q, const SpanKernels& kernels) {
    kernels_ = &kernels;
    image_ = q.image;
    uint32_t op = q.opacity;
    modulation_ = packRGBA(uint8_t(div255(q.r * op)), uint8_t(div255(q.g * op)),
                           uint8_t(div255(q.b * op)), uint8_t(op));
    modulated_ = modulation_ != 0xFFFFFFFFu;
    coverage_ = q.toTarget;
    if (!image_) {
        mode_ = Mode::Solid;
        std::fill(solid_, solid_ + kChunk, modulation_);
        return true;
    }
    if (image_->empty()) return false;
    const Rect& src = q.source;
    if (!std::isfinite(src.minX()) || !std::isfinite(src.minY()) || !std::isfinite(src.maxX()) ||
        !std::isfinite(src.maxY()))
        return false;
    // The texels the source rect touches, within the image (source numbers may come from files).
    auto within = [](double v, int size) { return int(std::clamp(v, 0.0, double(size))); };
    xMin_ = within(std::floor(src.minX()), image_->width);
    yMin_ = within(std::floor(src.minY()), image_->height);
    xMax_ = within(std::ceil(src.maxX()), image_->width) - 1;
    yMax_ = within(std::ceil(src.maxY()), image_->height) - 1;
    if (xMin_ > xMax_ || yMin_ > yMax_) return false;
    if (setupExact(q)) return true;
    if (q.toTarget.determinant() == 0) return false;
    const bool rowsFit = q.rows && q.rows->describe(*image_, q.source);
    if (rowsFit && q.rows->uniform) {
        // Filtering texels that are all alike gives that texel: modulated, it is the colour of
        // every pixel, as the modulate kernels work it out.
        kernels.modulate(&modulation_, &q.rows->uniformTexel, 1, modulation_);
        modulated_ = false;
        mode_ = Mode::Solid;
        std::fill(solid_, solid_ + kChunk, modulation_);
        return true;
    }
    setupBilinear(q);
    runs_ = rowsFit ? q.rows : nullptr;
    return true;
}

bool QuadSampler::setupExact(const DrawQuad& q) {
    const Affine& t = q.toTarget;
    int sx, sy, tx, ty;
    if (!nearInt(q.source.minX(), sx) || !nearInt(q.source.minY(), sy)) return false;
    if (!nearInt(t.tx, tx) || !nearInt(t.ty, ty)) return false;
    if (q.source.maxX() > image_->width || q.source.maxY() > image_->height || sx < 0 || sy < 0)
        return false;
    int a = t.a > 0 ? 1 : -1, d = t.d > 0 ? 1 : -1;
    // Every corner of the quad must land where the whole-pixel transform puts it.
    double w = q.source.size.width, h = q.source.size.height;
    const double us[4] = {0, w, w, 0}, vs[4] = {0, 0, h, h};
    for (int i = 0; i < 4; ++i) {
        double x = double(t.a) * us[i] + double(t.c) * vs[i] + t.tx;
        double y = double(t.b) * us[i] + double(t.d) * vs[i] + t.ty;
        if (std::fabs(x - (a * us[i] + tx)) > kAlignTolerance ||
            std::fabs(y - (d * vs[i] + ty)) > kAlignTolerance)
            return false;
    }
    mode_ = Mode::Exact;
    coverage_ = Affine{float(a), 0, 0, float(d), float(tx), float(ty)};
    // Pixel centre x + 0.5 is local u = a * (x + 0.5 - tx); its texel is sx + floor(u).
    stepX_ = a;
    baseX_ = a > 0 ? sx - tx : sx + tx - 1;
    stepY_ = d;
    baseY_ = d > 0 ? sy - ty : sy + ty - 1;
    return true;
}

void QuadSampler::setupBilinear(const DrawQuad& q) {
    mode_ = Mode::Bilinear;
    Affine inv = q.toTarget.inverted();
    // Image texel coordinate (centres at integers) of the target point (X, Y).
    ua_ = inv.a;
    uc_ = inv.c;
    ut_ = double(inv.tx) + q.source.minX() - 0.5;
    va_ = inv.b;
    vc_ = inv.d;
    vt_ = double(inv.ty) + q.source.minY() - 0.5;
    perUa_ = ua_ != 0 ? 1 / ua_ : 0;
}

namespace {

// Texels [b, e) of an image row as target pixels when texel = base + step * x, step = +-1.
void texelsToPixels(int base, int step, int b, int e, int& x0, int& x1) {
    if (step > 0) {
        x0 = std::max(x0, b - base);
        x1 = std::min(x1, e - base);
    } else {
        x0 = std::max(x0, base - e + 1);
        x1 = std::min(x1, base - b + 1);
    }
}

// Floor and ceiling of values well inside the range of int (no library call).
inline int floorInt(double d) {
    const int i = int(d);
    return i - (double(i) > d);
}
inline int ceilInt(double d) {
    const int i = int(d);
    return i + (double(i) < d);
}

}  // namespace

bool QuadSampler::rowsRead(int y, int x0, int x1, int& ty0, int& ty1) const {
    if (va_ == 0) {
        // Unturned: the two rows of the sample v, worked out as fetch() does.
        ty0 = toFixed16(va_ * (x0 + 0.5) + vc_ * (y + 0.5) + vt_) >> 16;
        ty1 = ty0 + 1;
    } else {
        // Stepping in 16.16 fixed point strays far less than the margin taken on each side.
        constexpr double kMargin = 1.0 / 16;
        const double a = va_ * (x0 + 0.5) + vc_ * (y + 0.5) + vt_, b = a + va_ * (x1 - 1 - x0);
        const double lo = std::min(a, b) - kMargin, hi = std::max(a, b) + kMargin;
        if (!(hi - lo <= kMostRowsRead && lo > -1e6 && hi < 1e6)) return false;  // NaN too
        ty0 = floorInt(lo);
        ty1 = floorInt(hi) + 1;
    }
    ty0 = std::clamp(ty0, yMin_, yMax_);
    ty1 = std::clamp(ty1, yMin_, yMax_);
    return true;
}

void QuadSampler::narrowToRuns(const TexelRows& rows, int y, bool visible, bool opaque, int& x0, int& x1, int& o0,
                               int& o1) const {
    o0 = o1 = x0;
    if (x0 >= x1) return;
    if (mode_ == Mode::Exact) {
        const TexelRow& r = rows.row(baseY_ + stepY_ * y);
        if (visible) texelsToPixels(baseX_, stepX_, r.visibleBegin, r.visibleEnd, x0, x1);
        if (!opaque || x0 >= x1) return;
        o0 = x0, o1 = x1;
        texelsToPixels(baseX_, stepX_, r.opaqueBegin, r.opaqueEnd, o0, o1);
        return;
    }
    int ty0, ty1;
    if (mode_ != Mode::Bilinear || ua_ == 0 || !rowsRead(y, x0, x1, ty0, ty1)) return;
    // The visible texels of the rows read, and the texels opaque in all of them.
    int vb = INT32_MAX, ve = INT32_MIN, ob = INT32_MIN, oe = INT32_MAX;
    for (int ty = ty0; ty <= ty1; ++ty) {
        const TexelRow& r = rows.row(ty);
        if (r.visibleBegin < r.visibleEnd) vb = std::min(vb, r.visibleBegin), ve = std::max(ve, r.visibleEnd);
        ob = std::max(ob, r.opaqueBegin);
        oe = std::min(oe, r.opaqueEnd);
    }
    // u(x) = ua * (x + 0.5) + ut for pixel x of this row: the pixels whose u lies in [lo, hi]
    // are those from (lo - ut) / ua - 0.5 to (hi - ut) / ua - 0.5 (swapped when ua < 0).
    const double ut = uc_ * (y + 0.5) + ut_;
    auto pixelsOf = [&](double lo, double hi, double& p, double& q) {
        p = (lo - ut) * perUa_ - 0.5;
        q = (hi - ut) * perUa_ - 0.5;
        if (ua_ < 0) std::swap(p, q);
    };
    if (visible) {
        if (vb >= ve) {
            x1 = x0;
            return;
        }
        // A pixel reads texels floor(u) and floor(u) + 1, clamped to [xMin, xMax]; it can show
        // something only when u lies in [vb - 1, ve), taken with half a texel of margin on each
        // side and a pixel more at each end. Clamping repeats an edge texel, so a visible edge
        // texel opens that side. Never past the pixels given: others may read other rows.
        double p, q;
        pixelsOf(vb <= xMin_ ? -1e300 : vb - 1.5, ve > xMax_ ? 1e300 : ve + 0.5, p, q);
        if (p > double(x0)) x0 = floorInt(std::min(p, double(x1)));
        if (q < double(x1)) x1 = std::clamp(ceilInt(std::max(q, double(x0))) + 1, x0, x1);
    }
    // Four opaque texels filter to an opaque pixel: u must lie in [ob, oe - 1) so that floor(u)
    // and floor(u) + 1 both fall in the run, taken with a margin; an opaque edge texel of the
    // columns opens that side.
    if (!opaque || oe - ob < 2 || x0 >= x1) return;
    constexpr double kMargin = 1.0 / 16;
    double p, q;
    pixelsOf(ob <= xMin_ && xMin_ < oe ? -1e300 : ob + kMargin, ob <= xMax_ && xMax_ < oe ? 1e300 : oe - 1 - kMargin,
             p, q);
    if (!(p <= q)) return;  // NaN too
    o0 = p > double(x0) ? ceilInt(std::min(p, double(x1))) : x0;
    o1 = q < double(x1) ? floorInt(std::max(q, double(x0) - 1)) + 1 : x1;
}

void QuadSampler::sampleUnturned(uint32_t* out, int n, const BilinearSpan& sp) const {
    // Every sample reads the same two rows, clamped as the kernels clamp them.
    const int y = sp.v >> 16;
    const TexelRow& r0 = runs_->row(std::clamp(y, yMin_, yMax_));
    const TexelRow& r1 = runs_->row(std::clamp(y + 1, yMin_, yMax_));
    // The part of both runs inside the clamping columns.
    const int b = std::max({r0.uniformBegin, r1.uniformBegin, xMin_});
    const int e = std::min({r0.uniformEnd, r1.uniformEnd, xMax_ + 1});
    int first = 0, last = 0;
    if (e - b >= 2 && r0.uniformTexel == r1.uniformTexel) {
        // Clamped left texels in [b, e - 2] read only run texels; clamping stretches an end of
        // the run that is also an end of the columns.
        const long long lo = b == xMin_ ? INT32_MIN : (long long)b << 16;
        const long long hi = e - 1 == xMax_ ? INT32_MAX : ((long long)(e - 2) << 16) + 65535;
        stepsWithin(sp.u, sp.du, lo, hi, n, first, last);
    }
    if (last - first < TexelRow::kMinUniformRun) {
        kernels_->bilinear(out, n, sp);
        return;
    }
    if (first > 0) kernels_->bilinear(out, first, sp);
    std::fill(out + first, out + last, r0.uniformTexel);
    if (last < n) {
        BilinearSpan rest = sp;
        rest.u = int32_t(uint32_t(sp.u) + uint32_t(last) * uint32_t(sp.du));
        kernels_->bilinear(out + last, n - last, rest);
    }
}

const uint32_t* QuadSampler::fetch(int x, int y, int n, uint32_t* buf, int gridX) const {
    switch (mode_) {
        case Mode::Solid:
            return solid_;
        case Mode::Exact: {
            const uint32_t* row = image_->row(baseY_ + stepY_ * y);
            int first = baseX_ + stepX_ * x;
            if (stepX_ > 0) {
                if (!modulated_) return row + first;
                kernels_->modulate(buf, row + first, n, modulation_);
                return buf;
            }
            for (int i = 0; i < n; ++i) buf[i] = row[first - i];
            break;
        }
        case Mode::Bilinear: {
            double cx = gridX + 0.5, cy = y + 0.5;
            BilinearSpan sp;
            sp.pixels = image_->pixels.data();
            sp.stride = image_->width;
            sp.du = toFixed16(ua_);
            sp.dv = toFixed16(va_);
            const uint32_t skip = uint32_t(x - gridX);
            sp.u = int32_t(uint32_t(toFixed16(ua_ * cx + uc_ * cy + ut_)) + skip * uint32_t(sp.du));
            sp.v = int32_t(uint32_t(toFixed16(va_ * cx + vc_ * cy + vt_)) + skip * uint32_t(sp.dv));
            sp.xMin = xMin_;
            sp.xMax = xMax_;
            sp.yMin = yMin_;
            sp.yMax = yMax_;
            if (runs_ && sp.dv == 0) sampleUnturned(buf, n, sp);
            else kernels_->bilinear(buf, n, sp);
            break;
        }
    }
    if (modulated_) kernels_->modulate(buf, buf, n, modulation_);
    return buf;
}

}  // namespace eng
