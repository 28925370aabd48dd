#include "engine/anim/KeyCurve.h"

namespace eng {
namespace {

float cubic(float p0, float p1, float p2, float p3, float s) {
    float u = 1 - s;
    return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
}

// The curve parameter whose x is `time`; x(s) rises monotonically for editor-made curves, so
// bisection converges to float precision in a fixed number of steps.
float solveParameter(float t0, float x1, float x2, float t1, float time) {
    float lo = 0, hi = 1;
    for (int i = 0; i < 32; ++i) {
        float mid = (lo + hi) * 0.5f;
        if (cubic(t0, x1, x2, t1, mid) < time)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) * 0.5f;
}

}  // namespace

float KeyCurve::value(int channel, float t0, float v0, float t1, float v1, float time) const {
    if (kind == CurveKind::Stepped || t1 <= t0) return v0;
    if (kind == CurveKind::Linear) return v0 + (v1 - v0) * (time - t0) / (t1 - t0);
    const BezierSpan& b = bezier[channel];
    float s = solveParameter(t0, b.x1, b.x2, t1, time);
    return cubic(v0, b.y1, b.y2, v1, s);
}

BezierSpan KeyCurve::fromNormalised(float cx1, float cy1, float cx2, float cy2, float t0, float v0,
                                    float t1, float v1) {
    float dt = t1 - t0, dv = v1 - v0;
    return {t0 + cx1 * dt, v0 + cy1 * dv, t0 + cx2 * dt, v0 + cy2 * dv};
}

}  // namespace eng
