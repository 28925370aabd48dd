#pragma once
// Actions that take time, and the plain wait.
#include "engine/actions/Action.h"

namespace eng {

// An action that runs over a duration in seconds.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
};

// Waits; changes nothing.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}

private:
    using ActionInterval::ActionInterval;
};

}  // namespace eng
