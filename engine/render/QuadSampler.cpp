#include "engine/render/QuadSampler.h"

#include <algorithm>
#include <cmath>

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
    setupBilinear(q);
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

const uint32_t* QuadSampler::fetch(int x, int y, int n, uint32_t* buf) const {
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
            double cx = x + 0.5, cy = y + 0.5;
            BilinearSpan sp;
            sp.pixels = image_->pixels.data();
            sp.stride = image_->width;
            sp.u = toFixed16(ua_ * cx + uc_ * cy + ut_);
            sp.v = toFixed16(va_ * cx + vc_ * cy + vt_);
            sp.du = toFixed16(ua_);
            sp.dv = toFixed16(va_);
            sp.xMin = xMin_;
            sp.xMax = xMax_;
            sp.yMin = yMin_;
            sp.yMax = yMax_;
            kernels_->bilinear(buf, n, sp);
            break;
        }
    }
    if (modulated_) kernels_->modulate(buf, buf, n, modulation_);
    return buf;
}

}  // namespace eng
