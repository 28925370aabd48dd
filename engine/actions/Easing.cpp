/*
 * Turns normalised time into eased progress by looking up a formula in a table indexed by the
 * enum. The formulas share one signature so that a single call site can serve them all, and those
 * without a parameter ignore it. ease() handles the ends itself, so a formula only sees t strictly
 * between 0 and 1.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <cstddef>
#include <iterator>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;

float linear(float t, float) { return t; }
float powerIn(float t, float rate) { return std::pow(t, rate); }
float powerOut(float t, float rate) { return 1 - std::pow(1 - t, rate); }
// With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves meet at 0.5.
float powerInOut(float t, float rate) {
    return t < 0.5f ? 0.5f * std::pow(2 * t, rate) : 1 - 0.5f * std::pow(2 * (1 - t), rate);
}

float sineIn(float t, float) { return 1 - std::cos(t * kPi / 2); }
float sineOut(float t, float) { return std::sin(t * kPi / 2); }
float sineInOut(float t, float) { return -0.5f * (std::cos(kPi * t) - 1); }

// The cubic is negative early on, about -0.088 at t = 0.5, which is the pull back before the move.
float backIn(float t, float) { return t * t * ((kBack + 1) * t - kBack); }
float backOut(float t, float) {
    t -= 1;
    return t * t * ((kBack + 1) * t + kBack) + 1;
}
float backInOut(float t, float) {
    constexpr float s = kBack * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

// The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 0. The period is a
// divisor and must not be zero.
float elasticOut(float t, float period) {
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}
float elasticIn(float t, float period) {
    float s = period / 4;
    // At t = 0 this formula can still be off by up to 2^-10, about 0.001, which the end checks in
    // ease() hide.
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float bounceOut(float t, float) {
    // k is d squared, so the first arc reaches 1 at t = 1 / d. The later arcs are the same
    // parabola shifted to bottom out at 0.75, 0.9375 and 0.984375, and each joins its neighbour at
    // 1.
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}
float bounceIn(float t, float p) { return 1 - bounceOut(1 - t, p); }

struct CurveInfo {
    float (*fn)(float t, float param);
    EaseCurve mirror;
    const char* name;
};

// Indexed by EaseCurve.
constexpr CurveInfo kCurves[] = {
    {linear, EaseCurve::Linear, "linear"},
    {powerIn, EaseCurve::Out, "in"},
    {powerOut, EaseCurve::In, "out"},
    {powerInOut, EaseCurve::InOut, "in-out"},
    {sineIn, EaseCurve::SineOut, "sine-in"},
    {sineOut, EaseCurve::SineIn, "sine-out"},
    {sineInOut, EaseCurve::SineInOut, "sine-in-out"},
    {backIn, EaseCurve::BackOut, "back-in"},
    {backOut, EaseCurve::BackIn, "back-out"},
    {backInOut, EaseCurve::BackInOut, "back-in-out"},
    {elasticIn, EaseCurve::ElasticOut, "elastic-in"},
    {elasticOut, EaseCurve::ElasticIn, "elastic-out"},
    {bounceIn, EaseCurve::BounceOut, "bounce-in"},
    {bounceOut, EaseCurve::BounceIn, "bounce-out"},
};

// Only the number of rows is checked: two swapped rows would still compile, and the check relies
// on BounceOut being the last enumerator.
static_assert(std::size(kCurves) == static_cast<size_t>(EaseCurve::BounceOut) + 1,
              "one table row per curve, in enum order");

const CurveInfo& info(EaseCurve c) { return kCurves[static_cast<int>(c)]; }

}  // namespace

// Writing the first test as a negation also sends NaN to 0.
float ease(EaseCurve curve, float t, float param) {
    // The ends are exact whatever rounding the formulas do, so an eased action ends on its value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return info(curve).fn(t, param);
}

// Symmetric curves map to themselves, and mirroring twice gives the original curve back. The
// parameter stays the same for both.
EaseCurve mirrored(EaseCurve curve) { return info(curve).mirror; }

const char* curveName(EaseCurve curve) { return info(curve).name; }

}  // namespace eng
