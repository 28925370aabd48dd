#pragma once
// How a keyed value travels from one key to the next: straight, held until the next key, or
// along a cubic Bezier. Bezier control points are stored in absolute units (seconds on x, the
// value's own unit on y) for every channel, so 3.x curves (normalised 0-1) and 4.x curves
// (absolute) evaluate the same way once loaded.
#include <array>

namespace eng {

enum class CurveKind : unsigned char { Linear, Stepped, Bezier };

// The two inner control points of one channel's Bezier span.
struct BezierSpan {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct KeyCurve {
    static constexpr int kMaxChannels = 4;

    CurveKind kind = CurveKind::Linear;
    std::array<BezierSpan, kMaxChannels> bezier;  // used when kind == Bezier

    // The value of `channel` at `time`, for a span from (t0, v0) to (t1, v1); t0 <= time <= t1.
    float value(int channel, float t0, float v0, float t1, float v1, float time) const;

    // Converts a normalised 3.x curve (cx1, cy1, cx2, cy2 in 0-1 of the span) into absolute
    // control points for one channel.
    static BezierSpan fromNormalised(float cx1, float cy1, float cx2, float cy2, float t0, float v0,
                                     float t1, float v1);
};

}  // namespace eng
