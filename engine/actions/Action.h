#pragma once
// Base classes of timed actions. An action is started on a target node, stepped by the action
// manager once per frame and stopped when done. step() hands back the part of dt it did not use,
// so a sequence passes it on to its next step and nothing drifts.
#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh copy, not started.
    virtual Action* clone() const = 0;
    // The reverse action, where one exists (null otherwise, with a log line).
    virtual Action* reverse() const;

    virtual void startWithTarget(Node* target);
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
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known duration (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0;
};

}  // namespace eng
