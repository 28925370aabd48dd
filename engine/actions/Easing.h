#pragma once
// Easing curves: pure functions of normalised time. Every curve maps 0 to 0 and 1 to 1; t is
// clamped to [0, 1] first. Back and elastic curves overshoot, bounce curves dip back.
namespace eng {

enum class EaseCurve {
    Linear,
    In,         // t^rate
    Out,        // 1 - (1 - t)^rate
    InOut,      // In over the first half, Out over the second
    SineIn,
    SineOut,
    SineInOut,
    BackIn,     // overshoot 1.70158
    BackOut,
    BackInOut,  // overshoot 1.70158 * 1.525
    ElasticIn,  // period `param`
    ElasticOut,
    BounceIn,
    BounceOut,
};

// The value of `curve` at t; `param` is the rate (In, Out, InOut) or the period (elastic) and
// is ignored by the others.
float ease(EaseCurve curve, float t, float param);

// The curve that plays the same motion backwards: mirror(f)(t) = 1 - f(1 - t).
EaseCurve mirrored(EaseCurve curve);

const char* curveName(EaseCurve curve);

}  // namespace eng
