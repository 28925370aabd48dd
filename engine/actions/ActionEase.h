#pragma once
// Easing wrappers: run a finite action with its normalised time passed through a curve of
// Easing.h. The wrapper keeps the inner action's duration.
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Easing.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    // `param` is the rate of the power curves or the period of the elastic ones.
    static ActionEase* create(EaseCurve curve, FiniteTimeAction* inner, float param = 0);
    ~ActionEase() override;

    ActionEase* clone() const override;
    // The reversed inner action under the mirrored curve.
    ActionEase* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    EaseCurve getCurve() const { return curve_; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    ActionEase(EaseCurve curve, FiniteTimeAction* inner, float param);
    EaseCurve curve_;
    RefPtr<FiniteTimeAction> inner_;
    float param_;
};

// Named factories: EaseBackOut::create(MoveTo::create(1, p)) and so on.
struct EaseIn {
    static ActionEase* create(FiniteTimeAction* a, float rate) { return ActionEase::create(EaseCurve::In, a, rate); }
};
struct EaseOut {
    static ActionEase* create(FiniteTimeAction* a, float rate) { return ActionEase::create(EaseCurve::Out, a, rate); }
};
struct EaseInOut {
    static ActionEase* create(FiniteTimeAction* a, float rate) { return ActionEase::create(EaseCurve::InOut, a, rate); }
};
struct EaseSineIn {
    static ActionEase* create(FiniteTimeAction* a) { return ActionEase::create(EaseCurve::SineIn, a); }
};
struct EaseSineOut {
    static ActionEase* create(FiniteTimeAction* a) { return ActionEase::create(EaseCurve::SineOut, a); }
};
struct EaseSineInOut {
    static ActionEase* create(FiniteTimeAction* a) { return ActionEase::create(EaseCurve::SineInOut, a); }
};
struct EaseBackIn {
    static ActionEase* create(FiniteTimeAction* a) { return ActionEase::create(EaseCurve::BackIn, a); }
};
struct EaseBackOut {
    static ActionEase* create(FiniteTimeAction* a) { return ActionEase::create(EaseCurve::BackOut, a); }
};
struct EaseBackInOut {
    static ActionEase* create(FiniteTimeAction* a) { return ActionEase::create(EaseCurve::BackInOut, a); }
};
struct EaseElasticIn {
    static ActionEase* create(FiniteTimeAction* a, float period = 0.3f) {
        return ActionEase::create(EaseCurve::ElasticIn, a, period);
    }
};
struct EaseElasticOut {
    static ActionEase* create(FiniteTimeAction* a, float period = 0.3f) {
        return ActionEase::create(EaseCurve::ElasticOut, a, period);
    }
};
struct EaseBounceIn {
    static ActionEase* create(FiniteTimeAction* a) { return ActionEase::create(EaseCurve::BounceIn, a); }
};
struct EaseBounceOut {
    static ActionEase* create(FiniteTimeAction* a) { return ActionEase::create(EaseCurve::BounceOut, a); }
};

}  // namespace eng
