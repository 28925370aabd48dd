/*
 * Stores keys in three parallel arrays, which addKey grows together, and finds the span around a
 * time by binary search. The search needs ascending times; addKey does not check this, but
 * isSorted can.
 */
#include "engine/anim/CurveTimeline.h"

#include <algorithm>

namespace eng {

void CurveTimeline::addKey(float time, const Values& values, const KeyCurve& curve) {
    times_.push_back(time);
    values_.push_back(values);
    curves_.push_back(curve);
}

bool CurveTimeline::isSorted() const { return std::is_sorted(times_.begin(), times_.end()); }

bool CurveTimeline::sample(float time, Values& out) const {
    if (times_.empty() || time < times_.front()) return false;
    if (time >= times_.back()) {
        out = values_.back();
        return true;
    }
    // The early returns above guarantee that key i + 1 exists. For times 0, 1, 1, 2 and time 1 the
    // search gives i = 2, so the later of two equal keys applies.
    size_t i = size_t(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin()) - 1;
    const KeyCurve& c = curves_[i];
    for (int ch = 0; ch < channels_; ++ch)
        out[ch] = c.value(ch, times_[i], values_[i][ch], times_[i + 1], values_[i + 1][ch], time);
    return true;
}

}  // namespace eng
