// The easing curves as plain functions, and the ease wrapper's handling of bad parameters.
#include <cmath>

#include "ActionTestSupport.h"

namespace eng::test {
namespace {

// The curves that the mirror test below goes through. A curve left out of this list gets no check
// of its ends or of its mirror there.
constexpr EaseCurve kAll[] = {
    EaseCurve::Linear,    EaseCurve::In,        EaseCurve::Out,        EaseCurve::InOut,
    EaseCurve::SineIn,    EaseCurve::SineOut,   EaseCurve::SineInOut,  EaseCurve::BackIn,
    EaseCurve::BackOut,   EaseCurve::BackInOut, EaseCurve::ElasticIn,  EaseCurve::ElasticOut,
    EaseCurve::BounceIn,  EaseCurve::BounceOut,
};

TEST(EasingTest, KnownValues) {
    // param is the exponent for In, Out and InOut and the period for the elastic curves; the other
    // rows pass 0. With exponent 2, In at 0.5 gives 0.5^2 = 0.25, Out gives 1 - 0.5^2 = 0.75, and
    // InOut at 0.25 gives half of 0.5^2 = 0.125.
    struct Case { EaseCurve curve; float param, t, value; };
    const Case cases[] = {
        {EaseCurve::Linear, 0, 0.3f, 0.3f},
        {EaseCurve::In, 2, 0.5f, 0.25f},
        {EaseCurve::Out, 2, 0.5f, 0.75f},
        {EaseCurve::InOut, 2, 0.25f, 0.125f},
        {EaseCurve::InOut, 2, 0.75f, 0.875f},
        {EaseCurve::SineIn, 0, 0.5f, 0.29289322f},
        {EaseCurve::SineOut, 0, 0.5f, 0.70710678f},
        {EaseCurve::SineInOut, 0, 0.25f, 0.14644661f},
        {EaseCurve::BackIn, 0, 0.5f, -0.0876975f},
        {EaseCurve::BackOut, 0, 0.5f, 1.0876975f},
        {EaseCurve::BackInOut, 0, 0.25f, -0.0996818f},
        {EaseCurve::BackInOut, 0, 0.5f, 0.5f},
        {EaseCurve::ElasticOut, 0.3f, 0.5f, 1.015625f},  // 2^-5 * sin(5 pi / 6) + 1
        {EaseCurve::ElasticOut, 2, 0.25f, 0.875f},       // 2^-2.5 * sin(-pi / 4) + 1
        {EaseCurve::BounceOut, 0, 0.2f, 0.3025f},        // first arc
        {EaseCurve::BounceOut, 0, 0.5f, 0.765625f},      // second
        {EaseCurve::BounceOut, 0, 0.9f, 0.988125f},      // third
        {EaseCurve::BounceOut, 0, 0.98f, 0.989275f},     // fourth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << curveName(c.curve) << " at " << c.t);
        EXPECT_NEAR(ease(c.curve, c.t, c.param), c.value, 1e-5);
    }
}

TEST(EasingTest, EveryCurveEndsExactlyAndMirrorsItsReverse) {
    for (EaseCurve c : kAll) {
        SCOPED_TRACE(curveName(c));
        // A period for the elastic curves and an exponent for the power curves, since one number
        // would not suit both.
        const float param = c == EaseCurve::ElasticIn || c == EaseCurve::ElasticOut ? 0.4f : 2.5f;
        // The ends are compared exactly, not nearly, so that an eased action finishes on its
        // target without a rounding error.
        EXPECT_EQ(ease(c, 0, param), 0.0f);
        EXPECT_EQ(ease(c, 1, param), 1.0f);
        EXPECT_EQ(ease(c, -0.5f, param), 0.0f) << "time is clamped";
        EXPECT_EQ(ease(c, 1.5f, param), 1.0f);
        // Played backwards and upside down, a curve must give its mirror. For In with exponent
        // 2.5, 0.1^2.5 is about 0.003 at 0.1, and Out gives about 0.997 at 0.9.
        for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
            EXPECT_NEAR(ease(c, t, param), 1 - ease(mirrored(c), 1 - t, param), 1e-5) << t;
    }
}

using EaseActionTest = ActionTest;

TEST_F(EaseActionTest, BadParametersAreLoggedAndReplaced) {
    RefPtr<Node> n = runningNode();
    // A period of 0 would be a divisor in the elastic formula, hence the replacement. The two
    // moves use different axes so that each can be checked alone.
    n->runAction(EaseElasticOut::create(MoveBy::create(0.5f, Vec2(10, 0)), 0));
    n->runAction(EaseIn::create(MoveBy::create(0.5f, Vec2(0, 10)), -1));
    EXPECT_TRUE(logged("elastic-out ease with parameter 0; using 0.3"));
    EXPECT_TRUE(logged("in ease with parameter -1; using 1"));
    frames(15);
    // Halfway, the elastic curve is past its target, so x only has to be a finite number. The
    // linear y is at half of 10.
    EXPECT_TRUE(std::isfinite(n->getPositionX()));
    EXPECT_NEAR(n->getPositionY(), 5, 1e-3) << "rate 1 is linear";
    frames(15);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
    // An ease without an inner action is not created at all.
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
}

}  // namespace
}  // namespace eng::test
