#pragma once
// Base classes of timed actions. An action is started on a target node, stepped by the action
// manager once per frame and stopped when done. step() hands back the part of dt it did not use,
// so a sequence passes it on to its next step and nothing drifts.
#include <cstddef>

#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh copy, not started (autoreleased).
    virtual Action* clone() const = 0;
    // The reverse action, where one exists (null otherwise, with a log line).
    virtual Action* reverse() const;

    virtual void startWithTarget(Node* target);
    // Detaches the action from its target. It never touches the target: stopping may come from
    // the target's own destructor, so a stopped action leaves the target as it is.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds. Returns the time left over after the action finished (0 while
    // it runs).
    virtual float step(float dt) = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTarget(Node* t) { target_ = t; }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Action() = default;
    // Logs that `name` has no reverse and returns null, for reverse() overrides.
    static std::nullptr_t noReverse(const char* name);
    // Hands a new action to the autorelease pool, for create() factories.
    template <class T>
    static T* autoreleased(T* action) {
        action->autorelease();
        return action;
    }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known duration (0 for instant actions). Time accumulates in elapsed_; the
// action applies its state through update(t) with t = elapsed / duration.
class FiniteTimeAction : public Action {
public:
    // An action whose elapsed time is this close to its duration has finished, so that 60 steps
    // of 1/60 s complete a 1 s action despite float rounding. Seconds.
    static constexpr float kFinishEpsilon = 1e-4f;

    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    // Accumulates dt and applies update(elapsed / duration). On finishing it applies update(1)
    // and returns the time past the end; a zero duration finishes on its first step and hands
    // back all of dt.
    float step(float dt) override;
    // Applies the state at normalised time t: 0 the start, 1 the end. Easing may pass values
    // a little outside [0, 1]; composites map t onto their parts.
    virtual void update(float t) = 0;

protected:
    explicit FiniteTimeAction(float duration = 0);

    float duration_ = 0;
    double elapsed_ = 0;  // double, so thousands of small steps add up exactly enough
    bool done_ = false;
};

}  // namespace eng
