#pragma once
// A keyed track of one to four numbers (a rotation, an x/y pair, an RGBA colour), sampled at
// any time. Keys are sorted by time; curves[i] shapes the span from key i to key i + 1.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/anim/KeyCurve.h"

namespace eng {

class CurveTimeline {
public:
    using Values = std::array<float, KeyCurve::kMaxChannels>;

    explicit CurveTimeline(int channels = 1) : channels_(channels) {}

    int channels() const { return channels_; }
    size_t keyCount() const { return times_.size(); }
    // Appends a key; `curve` applies from this key to the next one.
    void addKey(float time, const Values& values, const KeyCurve& curve = {});
    float time(size_t key) const { return times_[key]; }
    const Values& values(size_t key) const { return values_[key]; }
    KeyCurve& curve(size_t key) { return curves_[key]; }
    float lastTime() const { return times_.empty() ? 0 : times_.back(); }
    // True when key times never go backwards.
    bool isSorted() const;

    // The values at `time`; false before the first key (the setup pose then applies).
    bool sample(float time, Values& out) const;

private:
    int channels_;
    std::vector<float> times_;
    std::vector<Values> values_;
    std::vector<KeyCurve> curves_;
};

}  // namespace eng
