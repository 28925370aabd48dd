/*
 * Keeps time for actions: a step adds to the elapsed time, passes it to update() as a fraction and
 * returns what is left past the end. Starting again resets the clock.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

Action* Action::reverse() const { return noReverse("this action"); }

std::nullptr_t Action::noReverse(const char* name) {
    log("%s has no reverse action", name);
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

FiniteTimeAction::FiniteTimeAction(float duration) : duration_(duration) {
    if (duration < 0) {
        log("action duration %g is negative; using 0", double(duration));
        duration_ = 0;
    }
}

FiniteTimeAction* FiniteTimeAction::reverse() const { return noReverse("this action"); }

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

float FiniteTimeAction::step(float dt) {
    if (done_) return dt;
    // Handled first, since the division below needs a nonzero duration.
    if (duration_ <= 0) {
        done_ = true;
        update(1);
        return dt;
    }
    elapsed_ += dt;
    if (elapsed_ + kFinishEpsilon >= duration_) {
        done_ = true;
        update(1);
        // Finishing inside the epsilon makes the difference negative, hence the clamp: 1.25 s into
        // a 1 s action returns 0.25, while 0.99995 s returns 0.
        return float(std::max(0.0, elapsed_ - double(duration_)));
    }
    update(float(elapsed_ / duration_));
    return 0;
}

}  // namespace eng
