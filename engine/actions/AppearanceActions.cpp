/*
 * Changes a node's opacity, colour or visibility over time. startWithTarget() records the state at
 * the start, and update() works from that record and the normalised time, never from the value set
 * by the previous update. Rounding errors therefore do not build up, and large or uneven steps
 * still end on the right value. Updates without a target do nothing.
 */
#include "engine/actions/AppearanceActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

// Interpolated channel value, rounded and kept in 0-255 (easing can overshoot).
uint8_t lerpChannel(int from, int to, float t) {
    // From 200 to 100 at t = 0.25 this gives 175. From 0 to 255 at an eased t of 1.1 it gives
    // about 281, kept to 255; converting an out-of-range float to uint8_t would be undefined.
    float v = std::round(float(from) + float(to - from) * t);
    return uint8_t(std::clamp(v, 0.0f, 255.0f));
}

uint8_t clampChannel(int v) { return uint8_t(std::clamp(v, 0, 255)); }

}  // namespace

// --- fade ----------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }
FadeTo* FadeTo::clone() const { return create(duration_, to_); }
// The opacity to go back to is known only once a run has started, so there is no fixed action to
// return. TintTo is in the same position with its colour.
FadeTo* FadeTo::reverse() const { return noReverse("FadeTo"); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpChannel(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }
FadeIn* FadeIn::clone() const { return create(duration_); }
// The return type is FadeTo because FadeOut is not a FadeIn. The reverse fades to 0, not to the
// opacity the target had before the fade in.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- tint ----------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, Color3B color) { return autoreleased(new TintTo(duration, color)); }
TintTo* TintTo::clone() const { return create(duration_, to_); }
TintTo* TintTo::reverse() const { return noReverse("TintTo"); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B{lerpChannel(from_.r, to_.r, t), lerpChannel(from_.g, to_.g, t),
                              lerpChannel(from_.b, to_.b, t)});
}

TintBy* TintBy::create(float duration, int dr, int dg, int db) {
    return autoreleased(new TintBy(duration, dr, dg, db));
}
TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }
// Undoes the tint exactly only if no channel was clamped: 250 plus 20 stops at 255, and the
// reverse then ends at 235.
TintBy* TintBy::reverse() const { return create(duration_, -dr_, -dg_, -db_); }

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    // The sum is done in float and clamped as an int before it is narrowed, so it cannot wrap
    // round; 10 with a delta of -30 ends at 0.
    auto channel = [t](int from, int delta) { return clampChannel(int(std::round(float(from) + float(delta) * t))); };
    target_->setColor(Color3B{channel(from_.r, dr_), channel(from_.g, dg_), channel(from_.b, db_)});
}

// --- blink ---------------------------------------------------------------------------------

Blink* Blink::create(float duration, int times) {
    if (times < 0) {
        log("Blink with %d times; using 0", times);
        times = 0;
    }
    return autoreleased(new Blink(duration, times));
}
Blink* Blink::clone() const { return create(duration_, times_); }
Blink* Blink::reverse() const { return create(duration_, times_); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    // The zero test also keeps the division below from dividing by zero.
    if (t >= 1 || times_ == 0) {
        target_->setVisible(wasVisible_);
        return;
    }
    float slice = 1.0f / float(times_);
    // With 2 blinks a slice is 0.5: t = 0.1 is hidden, 0.3 shown, 0.6 hidden again. A target that
    // was invisible at the start also shows in the second halves, until the end hides it again.
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

}  // namespace eng
