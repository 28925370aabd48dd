// Posing a skeleton: bone world transforms, keyed timelines with their curves, and the
// AnimationState's tracks, queue and time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/data/FileUtils.h"

using namespace eng;
using animtest::angleDelta;
using animtest::fixture;

namespace {

// Reads and parses a fixture. Failures are recorded without stopping the test, and the pointer
// returned is not null even then. The data is const because skeletons and animation states share
// it.
std::shared_ptr<const SkeletonData> load(const std::string& name) {
    std::string text;
    EXPECT_TRUE(FileUtils::readText(fixture(name), text));
    auto data = std::make_shared<SkeletonData>();
    SkeletonJson::Result r = SkeletonJson::parse(text, 1, *data);
    EXPECT_TRUE(r.ok) << r.error;
    return data;
}

// The pose `animation` gives at `time`, from the setup pose.
void pose(Skeleton& sk, const std::string& animation, float time) {
    // The order matters: the reset clears what an earlier pose() left behind, the animation then
    // sets local values, and the world transforms are worked out from those last. The name must
    // exist in the data, since the result of findAnimation() is used unchecked.
    sk.setToSetupPose();
    sk.data().findAnimation(animation)->apply(sk, time);
    sk.updateWorldTransform();
}

// Like pose(), but the animation and time come from the state. apply() takes a const state and
// does not advance it, so call update() first.
void poseFromState(Skeleton& sk, const AnimationState& state) {
    sk.setToSetupPose();
    state.apply(sk);
    sk.updateWorldTransform();
}

// Gives an empty string when track 0 has no current entry, so a comparison fails with a readable
// message instead of following a null pointer.
std::string playing(const AnimationState& s) {
    const TrackEntry* e = s.current(0);
    return e ? e->animation->name : "";
}

// One row per file layout, holding the results that differ between them. Each Pose test runs once
// for each row.
struct Layout {
    const char* file;
    bool shortestRotation;  // 3.x turns the short way between keys, 4.x goes by the numbers
    float easedX;           // 3.8 shares one curve between x and y; 4.x has one per channel
};

// sk_ is built from data_, and members are initialised in the order they are declared, so data_
// must stay first.
class Pose : public ::testing::TestWithParam<Layout> {
protected:
    std::shared_ptr<const SkeletonData> data_ = load(GetParam().file);
    Skeleton sk_{data_};
};

}  // namespace

TEST(Skeleton, ChildrenComposeTheirParentsWorldTransform) {
    auto data = std::make_shared<SkeletonData>();
    BoneData root;
    root.name = "root";
    root.x = 5;
    root.rotation = 90;
    root.scaleX = 2;
    root.scaleY = 2;
    BoneData child;
    child.name = "child";
    // An index into the bones list put together below, where root is entry 0.
    child.parent = 0;
    child.x = 3;
    child.y = 1;
    child.rotation = 30;
    // A copy of child, so any difference in its world transform comes from the inherit mode alone.
    BoneData loose = child;
    loose.name = "loose";
    loose.inherit = InheritMode::OnlyTranslation;
    data->bones = {root, child, loose};
    // No updateWorldTransform() is called before the checks, so the constructor has to leave the
    // world transforms ready.
    Skeleton sk(data);

    const Bone& r = sk.bones()[0];
    EXPECT_NEAR(r.worldRotationX(), 90, 1e-4);
    EXPECT_NEAR(r.worldScaleX(), 2, 1e-5);
    const Bone& c = sk.bones()[1];
    // Local (3, 1) through the root's x axis (0, 2) and y axis (-2, 0), plus (5, 0).
    EXPECT_NEAR(c.worldX, 3, 1e-4);
    EXPECT_NEAR(c.worldY, 6, 1e-4);
    // The parent's 90 degrees plus its own 30.
    EXPECT_NEAR(c.worldRotationX(), 120, 1e-3);
    EXPECT_NEAR(c.worldScaleX(), 2, 1e-4);
    const Bone& l = sk.bones()[2];
    EXPECT_NEAR(l.worldX, 3, 1e-4);
    EXPECT_NEAR(l.worldRotationX(), 30, 1e-3);  // own rotation only
    // The root's scale of 2 is not passed on either.
    EXPECT_NEAR(l.worldScaleX(), 1, 1e-5);
}

TEST(KeyCurve, BezierFollowsItsControlPointsBetweenKeys) {
    // Controls at a third and two thirds of the span make x(s) = s, so the value at time t is
    // the cubic in s = t: a check of the time solve away from the midpoint.
    KeyCurve c;
    c.kind = CurveKind::Bezier;
    c.bezier[0] = {1.0f / 3, 50, 2.0f / 3, -20};
    for (float t : {0.1f, 0.25f, 0.6f, 0.9f}) {
        float u = 1 - t;
        // The Bezier sum for values 0, 50, -20 and 10; the first term drops out because the start
        // value is 0. At t = 0.25 it is 21.094 - 2.813 + 0.156 = 18.44, so a curve may leave the
        // range between its two keys.
        float expected = 3 * u * u * t * 50 + 3 * u * t * t * -20 + t * t * t * 10;
        EXPECT_NEAR(c.value(0, 0, 0, 1, 10, t), expected, 1e-3) << t;
    }
    KeyCurve stepped;
    stepped.kind = CurveKind::Stepped;
    // The span runs from value 3 at time 0 to value 10 at time 1. A stepped key holds 3 right up
    // to the next key, where a linear one would already give 9.93.
    EXPECT_FLOAT_EQ(stepped.value(0, 0, 3, 1, 10, 0.99f), 3);
}

TEST_P(Pose, LinearRotationMovesTheChildBones) {
    pose(sk_, "turn", 0.25f);
    EXPECT_NEAR(sk_.findBone("arm")->worldRotationX(), 22.5f, 1e-3);

    pose(sk_, "turn", 0.5f);
    const Bone* arm = sk_.findBone("arm");
    const Bone* hand = sk_.findBone("hand");
    EXPECT_NEAR(arm->worldRotationX(), 45, 1e-3);
    // The arm starts at (10, 0) and the hand sits 20 along it, so at 45 degrees both offsets are
    // 20 times 0.7071.
    EXPECT_NEAR(hand->worldX, 10 + 20 * std::cos(M_PI / 4), 1e-3);
    EXPECT_NEAR(hand->worldY, 20 * std::sin(M_PI / 4), 1e-3);
    // The hand is keyed 170 -> -170.
    float handLocal = GetParam().shortestRotation ? 180 : 0;
    // Halfway from 170 to -170 is 180 the short way round, but 0 when the plain numbers are
    // averaged. angleDelta() makes 180 and -180 count as the same angle.
    EXPECT_NEAR(angleDelta(hand->rotation, handLocal), 0, 1e-3);
    EXPECT_NEAR(angleDelta(hand->worldRotationX(), 45 + handLocal), 0, 1e-3);

    // The arm now points straight up from (10, 0), so what sits along it lies directly above: the
    // badge at 5, the hand at 20.
    pose(sk_, "turn", 1);
    const Bone* badge = sk_.findBone("badge");
    EXPECT_NEAR(badge->worldX, 10, 1e-4);
    EXPECT_NEAR(badge->worldY, 5, 1e-4);
    EXPECT_NEAR(badge->worldRotationX(), 0, 1e-4);  // inherits the translation only
    EXPECT_NEAR(sk_.findBone("hand")->worldY, 20, 1e-4);
}

TEST_P(Pose, SteppedKeysHoldUntilTheNextKey) {
    for (float t : {0.0f, 0.5f, 0.99f}) {
        pose(sk_, "step", t);
        EXPECT_FLOAT_EQ(sk_.findBone("arm")->worldX, 10) << t;
    }
    // At the exact time of a key its new value already applies.
    pose(sk_, "step", 1);
    EXPECT_FLOAT_EQ(sk_.findBone("arm")->worldX, 20);
    EXPECT_FLOAT_EQ(sk_.findBone("arm")->worldY, 4);
}

TEST_P(Pose, BezierKeysEase) {
    // Controls (0.25, 0) and (0.75, 0): at the middle of the span the value is 1/8 of the way.
    pose(sk_, "ease", 0.5f);
    // The controls are symmetric in time, so the middle of the span is at s = 0.5. Both controls
    // have value 0, which leaves just the end key's term, s cubed = 1/8.
    const Bone* arm = sk_.findBone("arm");
    EXPECT_NEAR(arm->rotation, 10, 1e-3);
    EXPECT_NEAR(arm->x, 10 + GetParam().easedX, 1e-3);
    EXPECT_NEAR(arm->y, 2, 1e-3);
    EXPECT_NEAR(sk_.findBone("hand")->scaleX, 2, 1e-4);  // linear, multiplies the setup scale
    EXPECT_NEAR(sk_.findBone("hand")->scaleY, 1, 1e-5);
}

TEST_P(Pose, AttachmentAndColourKeysSwitchTheSlot) {
    int eye = data_->findSlot("eye");
    const SkinData& skin = *data_->defaultSkin();
    struct Key {
        float time;
        const char* attachment;  // null: none
        SpineColor color;
    };
    const float half = 128 / 255.0f;
    // Colour fades evenly over the second while the attachment switches at its keys. At 0.25 s
    // green is 0.75 and alpha is 1 - 0.498 * 0.25 = 0.875, with the first attachment still
    // showing.
    const Key keys[] = {
        {0.25f, "eyeOpen", {1, 0.75f, 0.75f, 1 + (half - 1) * 0.25f}},
        {0.5f, "eyeClosed", {1, 0.5f, 0.5f, (1 + half) / 2}},
        {0.8f, nullptr, {1, 0.2f, 0.2f, 1 + (half - 1) * 0.8f}},
        {1.0f, nullptr, {1, 0, 0, half}},
    };
    for (const Key& k : keys) {
        pose(sk_, "blink", k.time);
        const Slot& s = sk_.slots()[eye];
        // Slots hold the attachment as an index found through the skin, and -1 stands for none.
        EXPECT_EQ(s.attachment, k.attachment ? skin.find(eye, k.attachment) : -1) << k.time;
        EXPECT_NEAR(s.color.g, k.color.g, 1e-4) << k.time;
        EXPECT_NEAR(s.color.a, k.color.a, 1e-4) << k.time;
    }
    // The reset must bring back the attachment as well as the colour.
    sk_.setToSetupPose();
    EXPECT_EQ(sk_.slots()[eye].attachment, skin.find(eye, "eyeOpen"));
    EXPECT_FLOAT_EQ(sk_.slots()[eye].color.g, 1);
}

INSTANTIATE_TEST_SUITE_P(Skeleton, Pose,
                         ::testing::Values(Layout{"skeleton38.json", true, 1}, Layout{"skeleton4.json", false, 4}),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             // GoogleTest needs a distinct name for each parameter, made of
                             // letters, digits and underscores.
                             return std::string(info.param.shortestRotation ? "Spine38" : "Spine4");
                         });

class State : public ::testing::Test {
protected:
    std::shared_ptr<const SkeletonData> data_ = load("skeleton38.json");
    AnimationState state_{data_};
};

TEST_F(State, LoopingWrapsAndOneShotHoldsItsLastFrame) {
    state_.setAnimation(0, "turn", true);
    state_.update(1.25f);
    // 1.25 s into a 1 s loop is 0.25 s into its second pass.
    EXPECT_FLOAT_EQ(state_.current(0)->animationTime(), 0.25f);

    state_.setAnimation(0, "turn", false);
    state_.update(1.25f);
    // Without looping the time stops at the animation's length, so the arm stays at its final 90
    // degrees.
    EXPECT_FLOAT_EQ(state_.current(0)->animationTime(), 1);
    Skeleton sk(data_);
    poseFromState(sk, state_);
    EXPECT_NEAR(sk.findBone("arm")->worldRotationX(), 90, 1e-3);
}

TEST_F(State, QueuedEntryFollowsAOneShotAndCarriesTheOverflow) {
    state_.setAnimation(0, "wave", false);  // 0.5 s
    state_.addAnimation(0, "turn", true, 0);
    state_.update(0.4f);
    EXPECT_EQ(playing(state_), "wave");
    EXPECT_EQ(state_.queued(0), 1u);
    state_.update(0.2f);
    EXPECT_EQ(playing(state_), "turn");
    // 0.4 + 0.2 s overruns the 0.5 s entry by 0.1 s, and the next entry starts with that
    // remainder, so no time is lost at the change.
    EXPECT_NEAR(state_.current(0)->trackTime, 0.1f, 1e-5);
    EXPECT_EQ(state_.queued(0), 0u);
}

TEST_F(State, QueuedEntryWaitsForTheEndOfTheLoopInProgress) {
    // The blink pattern: a looping idle, then once the blink, then the idle looping again.
    state_.setAnimation(0, "turn", true);  // 1 s loop
    // Halfway through the third loop. A delay of 0 makes the next entry wait until 3.0 s instead
    // of cutting the loop short.
    state_.update(2.5f);
    state_.addAnimation(0, "wave", false, 0);
    state_.addAnimation(0, "turn", true, 0);
    state_.update(0.25f);
    EXPECT_EQ(playing(state_), "turn");
    state_.update(0.25f);  // 3.0 s: the third loop ends
    EXPECT_EQ(playing(state_), "wave");
    state_.update(0.5f);
    EXPECT_EQ(playing(state_), "turn");
    EXPECT_TRUE(state_.current(0)->loop);
    // The 0.5 s entry ended exactly on this update, so nothing is left over to carry.
    EXPECT_NEAR(state_.current(0)->trackTime, 0, 1e-5);
}

TEST_F(State, DelaysMoveTheQueuedStart) {
    struct Case {
        float delay;
        float startsAt;  // seconds after the first entry started
    };
    // Positive: after the first entry's start; zero or negative: relative to its end (0.5 s).
    for (Case c : {Case{0.3f, 0.3f}, Case{-0.2f, 0.3f}, Case{0, 0.5f}, Case{0.75f, 0.75f}}) {
        // Replaces the entry left by the previous case and clears the queue, so each case starts
        // from zero.
        state_.setAnimation(0, "wave", false);
        state_.addAnimation(0, "turn", false, c.delay);
        // Checks 0.05 s either side of the expected start. With a delay of 0.75 the first entry is
        // still current at 0.7 s, although it ran out at 0.5 s.
        state_.update(c.startsAt - 0.05f);
        EXPECT_EQ(playing(state_), "wave") << c.delay;
        state_.update(0.1f);
        EXPECT_EQ(playing(state_), "turn") << c.delay;
        EXPECT_NEAR(state_.current(0)->trackTime, 0.05f, 1e-5) << c.delay;
    }
}

TEST_F(State, AddingToAnEmptyTrackWaitsForItsDelay) {
    state_.addAnimation(0, "turn", false, 0.5f);
    Skeleton sk(data_);
    state_.update(0.4f);
    poseFromState(sk, state_);
    // At 0.4 s the delay is not over, so applying the state leaves the arm in its setup pose.
    EXPECT_NEAR(sk.findBone("arm")->rotation, 0, 1e-5);
    state_.update(0.35f);
    // 0.75 s in all, less the delay of 0.5 s.
    EXPECT_NEAR(state_.current(0)->trackTime, 0.25f, 1e-5);
    poseFromState(sk, state_);
    EXPECT_NEAR(sk.findBone("arm")->rotation, 22.5f, 1e-3);
}

TEST_F(State, TimeScaleSlowsEveryTrack) {
    state_.setTimeScale(0.5f);
    state_.setAnimation(0, "turn", true);
    state_.setAnimation(1, "blink", false);
    state_.update(1);
    // One second at half speed moves both tracks on by 0.5 s.
    EXPECT_FLOAT_EQ(state_.current(0)->trackTime, 0.5f);
    EXPECT_FLOAT_EQ(state_.current(1)->trackTime, 0.5f);
}

TEST_F(State, SetAnimationDropsTheQueueAndUnknownNamesChangeNothing) {
    state_.setAnimation(0, "wave", false);
    state_.addAnimation(0, "turn", true, 0);
    EXPECT_TRUE(state_.setAnimation(0, "step", false));
    EXPECT_EQ(state_.queued(0), 0u);

    // Made after the valid calls, so it counts just the lines the unknown name causes.
    animtest::LogWatch log;
    EXPECT_FALSE(state_.setAnimation(0, "NoSuchAnimation", true));
    EXPECT_FALSE(state_.addAnimation(0, "NoSuchAnimation", true, 0));
    EXPECT_EQ(log.count(), 1u);  // named once
    EXPECT_NE(log.last().find("NoSuchAnimation"), std::string::npos);
    EXPECT_EQ(playing(state_), "step");
}
