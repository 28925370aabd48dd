#pragma once
// Actions that happen at once: visibility, placing, calling a function, removing the target.
// Inside a sequence they run in the same update as the step before them ends.
#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

// Does its work once, on its first update after being started, and takes no time.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) final;

protected:
    ActionInstant() = default;
    virtual void execute() = 0;

private:
    bool fired_ = false;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;  // Hide
protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;  // Show
protected:
    void execute() override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
protected:
    void execute() override;
};

// Sets the target's position.
class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    Place* clone() const override;
protected:
    void execute() override;
private:
    explicit Place(Vec2 p) : position_(p) {}
    Vec2 position_;
};

// Calls a function. Its reverse is a copy: a call has no direction.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
protected:
    void execute() override;
private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

// Calls a function with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
protected:
    void execute() override;
private:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    std::function<void(Node*)> fn_;
};

// Removes the target from its parent (with cleanup: its actions and timers stop for good).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
protected:
    void execute() override;
private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

}  // namespace eng
