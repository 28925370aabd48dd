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
    if (q.rows && q.rows->uniform && q.rows->rows.size() == size_t(image_->height)) {
        // Filtering texels that are all alike gives that texel: modulated, it is the colour of
        // every pixel, as the modulate kernels work it out.
        kernels.modulate(&modulation_, &q.rows->uniformTexel, 1, modulation_);
        modulated_ = false;
        mode_ = Mode::Solid;
        std::fill(solid_, solid_ + kChunk, modulation_);
        return true;
    }
    setupBilinear(q);
    runs_ = q.rows && q.rows->rows.size() == size_t(image_->height) ? q.rows : nullptr;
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

}  // namespace

void QuadSampler::narrowToVisible(const TexelRows& rows, int y, int& x0, int& x1) const {
    if (mode_ == Mode::Exact) {
        const TexelRow& r = rows.rows[size_t(baseY_ + stepY_ * y)];
        texelsToPixels(baseX_, stepX_, r.visibleBegin, r.visibleEnd, x0, x1);
        return;
    }
    if (mode_ != Mode::Bilinear || uc_ != 0 || va_ != 0 || ua_ == 0) return;
    // Unturned: the row's two texel rows are those of the sample v, worked out as fetch() does.
    const int32_t v = toFixed16(va_ * (x0 + 0.5) + vc_ * (y + 0.5) + vt_);
    const int ty = v >> 16;
    const TexelRow& r0 = rows.rows[size_t(std::clamp(ty, yMin_, yMax_))];
    const TexelRow& r1 = rows.rows[size_t(std::clamp(ty + 1, yMin_, yMax_))];
    const bool clear0 = r0.visibleBegin >= r0.visibleEnd, clear1 = r1.visibleBegin >= r1.visibleEnd;
    if (clear0 && clear1) {
        x1 = x0;
        return;
    }
    int b = clear0 ? r1.visibleBegin : clear1 ? r0.visibleBegin : std::min(r0.visibleBegin, r1.visibleBegin);
    int e = clear0 ? r1.visibleEnd : clear1 ? r0.visibleEnd : std::max(r0.visibleEnd, r1.visibleEnd);
    // A pixel reads texels floor(u) and floor(u) + 1, clamped to [xMin, xMax]; it can show
    // something only when u lies in [b - 1, e). Stepping in 16.16 fixed point strays far less
    // than the half texel of margin taken on each side. Clamping repeats an edge texel, so a
    // visible edge texel opens that side.
    const double lo = b <= xMin_ ? -1e300 : b - 1.5, hi = e > xMax_ ? 1e300 : e + 0.5;
    // u(x) = ua * (x + 0.5) + ut for pixel x.
    double p = (lo - ut_) / ua_ - 0.5, q = (hi - ut_) / ua_ - 0.5;
    if (ua_ < 0) std::swap(p, q);
    if (p > double(x0)) x0 = int(std::min(double(x1), std::floor(p)));
    if (q < double(x1)) x1 = int(std::max(double(x0), std::ceil(q) + 1));
}

void QuadSampler::opaquePixels(const TexelRows& rows, int y, int& x0, int& x1) const {
    if (mode_ != Mode::Exact) {
        x1 = x0;
        return;
    }
    const TexelRow& r = rows.rows[size_t(baseY_ + stepY_ * y)];
    texelsToPixels(baseX_, stepX_, r.opaqueBegin, r.opaqueEnd, x0, x1);
}

void QuadSampler::sampleUnturned(uint32_t* out, int n, const BilinearSpan& sp) const {
    // Every sample reads the same two rows, clamped as the kernels clamp them.
    const int y = sp.v >> 16;
    const TexelRow& r0 = runs_->rows[size_t(std::clamp(y, yMin_, yMax_))];
    const TexelRow& r1 = runs_->rows[size_t(std::clamp(y + 1, yMin_, yMax_))];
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
