/*
 * Runs one-shot work on a target node. Starting an action clears its fired flag, the first update
 * after that sets the flag and calls the subclass's execute(), and later updates in the same run
 * do nothing. The execute() bodies use target_ without a check because update() has already tested
 * it. Copies are new autoreleased objects built from the parameters alone, so they begin unfired.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// Place and RemoveSelf end up here: neither records what it would need to undo its work.
ActionInstant* ActionInstant::reverse() const { return noReverse("this instant action"); }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    fired_ = false;
}

// The time is ignored, so the work is done even if the first update comes with t = 0.
void ActionInstant::update(float) {
    // Flag first: the work may stop this action or start it again.
    if (fired_ || !target_) return;
    fired_ = true;
    execute();
}

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::execute() { target_->setVisible(true); }

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::execute() { target_->setVisible(false); }

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }
// Reads the visibility when it runs, not when it is created, so two runs in a row cancel out; that
// is why the reverse is just another toggle.
void ToggleVisibility::execute() { target_->setVisible(!target_->isVisible()); }

Place* Place::create(Vec2 position) { return autoreleased(new Place(position)); }
Place* Place::clone() const { return create(position_); }
void Place::execute() { target_->setPosition(position_); }

CallFunc* CallFunc::create(std::function<void()> fn) {
    if (!fn) log("CallFunc created with an empty function; it will do nothing");
    return autoreleased(new CallFunc(std::move(fn)));
}
CallFunc* CallFunc::clone() const { return create(fn_); }
CallFunc* CallFunc::reverse() const { return create(fn_); }
void CallFunc::execute() {
    // Calling an empty std::function throws, and create() only logs one.
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    if (!fn) log("CallFuncN created with an empty function; it will do nothing");
    return autoreleased(new CallFuncN(std::move(fn)));
}
CallFuncN* CallFuncN::clone() const { return create(fn_); }
CallFuncN* CallFuncN::reverse() const { return create(fn_); }
void CallFuncN::execute() {
    if (fn_) fn_(target_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased(new RemoveSelf(cleanup)); }
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::execute() { target_->removeFromParentAndCleanup(cleanup_); }

}  // namespace eng
