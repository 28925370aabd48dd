/*
 * Interpolates a node's position, scale and rotation from values captured at start. Each
 * startWithTarget stores the start state, and update(t) computes the result from that state and t,
 * so it depends on a start having come first. The "To" variants of move and jump fill in the delta
 * at start and then reuse the "By" update, while ScaleBy goes the other way and computes an end
 * for ScaleTo. Moves and jumps share one helper that also tracks where they last put the node.
 */
#include "engine/actions/TransformActions.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

// Places the target at start + offset, first moving start by whatever else moved the target
// since this action last placed it, so concurrent moves add up.
void placeStacked(Node* target, Vec2& start, Vec2& previous, Vec2 offset) {
    // Suppose start is 0, the move is 10 and t = 0.5 placed the node at 5. If something else then
    // pushes it to 8, start becomes 3, and t = 0.6 places it at 9. The drift must be taken before
    // previous is overwritten.
    start += target->getPosition() - previous;
    previous = start + offset;
    target->setPosition(previous);
}

}  // namespace

// --- move ----------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Vec2 delta) { return autoreleased(new MoveBy(duration, delta)); }
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Setting both to the same position makes the drift zero on the first update.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) placeStacked(target_, start_, previous_, delta_ * t);
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return autoreleased(new MoveTo(duration, position));
}
// Copies the end position, since delta_ is zero until a start and afterwards belongs to that one
// run.
MoveTo* MoveTo::clone() const { return create(duration_, end_); }
MoveTo* MoveTo::reverse() const { return noReverse("MoveTo"); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs start_, so the base call must come first. Drift from other moves is still added, so
    // the node ends on end_ only if nothing else moved it.
    delta_ = end_ - start_;
}

// --- scale ---------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return autoreleased(new ScaleTo(duration, sx, sy));
}
ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }
ScaleTo* ScaleTo::reverse() const { return noReverse("ScaleTo"); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float fx, float fy) {
    return autoreleased(new ScaleBy(duration, fx, fy));
}
// Copies the factors and not endX_ and endY_, which each start overwrites with absolute scales.
ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
    // A zero factor has no reciprocal, so the scale it wiped out cannot be restored by
    // multiplying.
    if (factorX_ == 0 || factorY_ == 0) return noReverse("ScaleBy with a zero factor");
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // From scale 2, a factor of 1.5 ends at 3; the reverse multiplies by 1 / 1.5 and comes back to
    // 2.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// --- rotate --------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float angle) {
    return autoreleased(new RotateTo(duration, angle));
}
RotateTo* RotateTo::clone() const { return create(duration_, angle_); }
RotateTo* RotateTo::reverse() const { return noReverse("RotateTo"); }

// From 350 to 10 the raw difference is -340, which folds to +20, so the node turns through 360 the
// short way. A difference of exactly 180 or -180 is kept as it is.
void RotateTo::plan(float current, float angle, float& start, float& turn) {
    start = std::fmod(current, 360.0f);
    turn = angle - start;
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    plan(target->getRotation(), angle_, start_, turn_);
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + turn_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}
RotateBy* RotateBy::clone() const { return create(duration_, delta_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

// The start angle is not reduced here, so turns of more than 360 degrees run in full.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- jump ----------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    // A negative count would make fmod negative and the lift with it, so the hops would point the
    // wrong way.
    if (jumps < 0) {
        log("JumpBy with %d jumps; using 0", jumps);
        jumps = 0;
    }
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}
JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
// Only the travel is negated; the height keeps its sign, so the way back hops to the same side.
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Each hop is a parabola over its share of the time, 0 at both ends and `height` midway.
    float hop = std::fmod(t * float(jumps_), 1.0f);
    // With two jumps, t = 0.25 gives hop = 0.5 and the full height. At t = 1 the remainder is 0,
    // so the lift vanishes and the action ends on delta_. Zero jumps give no lift at all, just a
    // straight move.
    float lift = height_ * 4 * hop * (1 - hop);
    placeStacked(target_, start_, previous_, Vec2(delta_.x * t, delta_.y * t + lift));
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    if (jumps < 0) {
        log("JumpTo with %d jumps; using 0", jumps);
        jumps = 0;
    }
    return autoreleased(new JumpTo(duration, position, height, jumps));
}
JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }
JumpTo* JumpTo::reverse() const { return noReverse("JumpTo"); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // The travel is known only now, from the position that JumpBy has just captured.
    delta_ = end_ - start_;
}

}  // namespace eng
