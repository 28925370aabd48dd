/*
 * Interval actions have no reverse unless they override it; a wait is the same both ways, so its
 * reverse is a copy.
 */
#include "engine/actions/ActionInterval.h"

namespace eng {

ActionInterval* ActionInterval::reverse() const { return noReverse("this interval action"); }

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }
DelayTime* DelayTime::clone() const { return create(duration_); }
DelayTime* DelayTime::reverse() const { return create(duration_); }

}  // namespace eng
