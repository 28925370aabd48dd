/*
 * Wraps a finite action so that its progress follows a curve. The wrapper keeps the time; the
 * inner action is started and stopped with it but never stepped, receiving only eased values
 * through update().
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace eng {
namespace {

bool usesRate(EaseCurve c) { return c == EaseCurve::In || c == EaseCurve::Out || c == EaseCurve::InOut; }
bool usesPeriod(EaseCurve c) { return c == EaseCurve::ElasticIn || c == EaseCurve::ElasticOut; }

// A rate or period must be positive: the curves divide by the period and a rate of 0 jumps.
float checkedParam(EaseCurve c, float param) {
    // Written as !(param > 0) so that NaN is caught too. An In rate of 0 becomes 1 and an elastic
    // period of -1 becomes 0.3, while a sine curve keeps its default 0.
    if ((usesRate(c) || usesPeriod(c)) && !(param > 0)) {
        float fallback = usesRate(c) ? 1.0f : 0.3f;
        log("%s ease with parameter %g; using %g", curveName(c), double(param), double(fallback));
        return fallback;
    }
    return param;
}

}  // namespace

ActionEase* ActionEase::create(EaseCurve curve, FiniteTimeAction* inner, float param) {
    if (!inner) {
        log("%s ease of a null action", curveName(curve));
        return nullptr;
    }
    return autoreleased(new ActionEase(curve, inner, checkedParam(curve, param)));
}

// Reads inner's duration at once, so inner must not be null; create() checks that first.
ActionEase::ActionEase(EaseCurve curve, FiniteTimeAction* inner, float param)
    : ActionInterval(inner->getDuration()), curve_(curve), inner_(inner), param_(param) {
}

ActionEase::~ActionEase() = default;

ActionEase* ActionEase::clone() const { return create(curve_, inner_->clone(), param_); }

ActionEase* ActionEase::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    // A null reverse is passed on as null, after a log line.
    return r ? create(mirrored(curve_), r, param_) : noReverse("ease of an action that has no reverse");
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(ease(curve_, t, param_)); }

}  // namespace eng
