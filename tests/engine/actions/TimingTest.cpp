// How actions advance over frames: first step, leftover time, instants, repeats, spawn, pause.
#include <functional>
#include <vector>

#include "ActionTestSupport.h"

namespace eng::test {
namespace {

using TimingTest = ActionTest;

// The steps end at 0.5, 0.75 and 1.25 s, which are frames 30, 45 and 75. Between those, the
// position is the eased part of the step's distance: 100 * 1.0876975 at frame 15, 80 * 0.765625 at
// frame 60.
TEST_F(TimingTest, EasedSequencePositionsAtChosenFrames) {
    RefPtr<Node> n = runningNode();
    n->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(0.5f, Vec2(100, 0))),
                                  DelayTime::create(0.25f),
                                  EaseBounceOut::create(MoveBy::create(0.5f, Vec2(0, 80)))));
    struct At { int frame; float x, y; };
    const At expected[] = {
        {15, 108.76975f, 0},  // back-out overshoot at t = 0.5
        {30, 100, 0},         // the move ends exactly
        {40, 100, 0},         // waiting
        {45, 100, 0},         // the bounce starts with nothing carried over
        {60, 100, 61.25f},    // bounce-out(0.5) = 0.765625
        {74, 100, 0},         // (only the running count is checked here)
        {75, 100, 80},
    };
    int frame = 0;
    for (const At& at : expected) {
        frames(at.frame - frame);
        frame = at.frame;
        SCOPED_TRACE(frame);
        // One frame before the end, only the fact that the sequence is still running matters; the
        // row's position is a filler.
        if (frame == 74) {
            EXPECT_EQ(n->getNumberOfRunningActions(), 1);
            continue;
        }
        EXPECT_NEAR(n->getPositionX(), at.x, 1e-3);
        EXPECT_NEAR(n->getPositionY(), at.y, 1e-3);
    }
    EXPECT_EQ(n->getNumberOfRunningActions(), 0) << "0.5 + 0.25 + 0.5 s end at frame 75";
}

TEST_F(TimingTest, EaseOverASequenceMapsEasedTimeOntoItsParts) {
    // The hint button's pulse: back-in-out around (scale to 1.1, scale to 1.0), forever.
    RefPtr<Node> n = runningNode();
    int calls = 0;
    // The ease sees the sequence as one action of 0.5 s. At frame 3, t is 0.1 and the curve gives
    // about -0.0375; the first scale owns half of the time, so its own progress is -0.075 and the
    // scale 1 - 0.0075 = 0.9925.
    n->runAction(RepeatForever::create(EaseBackInOut::create(
        Sequence::create(ScaleTo::create(0.25f, 1.1f), ScaleTo::create(0.25f, 1.0f),
                         CallFunc::create([&] { ++calls; })))));
    frames(3);
    EXPECT_NEAR(n->getScale(), 0.99250f, 1e-4) << "back-in-out dips below the start first";
    frames(12);
    EXPECT_NEAR(n->getScale(), 1.1f, 1e-4) << "eased 0.5 is the boundary of the two parts";
    frames(15);
    EXPECT_NEAR(n->getScale(), 1.0f, 1e-4);
    EXPECT_EQ(calls, 1);
    // The second pass ends at frame 60, and the counter shows that neither the overshoot nor the
    // restart makes the call run twice.
    frames(30);
    EXPECT_NEAR(n->getScale(), 1.0f, 1e-4);
    EXPECT_EQ(calls, 2) << "the call inside the eased sequence runs once per pass";
}

TEST_F(TimingTest, FirstStepUsesTheWholeFrameAndActionsAddedDuringAnUpdateWaitForTheNext) {
    RefPtr<Node> a = runningNode();
    RefPtr<Node> b = runningNode();
    a->runAction(MoveBy::create(1, Vec2(60, 0)));
    EXPECT_EQ(a->getPositionX(), 0) << "running an action changes nothing before the next update";
    // b is stepped after a in every update; the move a's callback gives it must still wait.
    b->runAction(RepeatForever::create(DelayTime::create(10)));
    // The callback adds to b before b's turn in the same update. If the new move were stepped at
    // once, b would already be at 1 after the first frame.
    a->runAction(CallFunc::create([&] { b->runAction(MoveBy::create(1, Vec2(60, 0))); }));
    frames(1);
    EXPECT_NEAR(a->getPositionX(), 1, 1e-4) << "no zero-length first tick";
    EXPECT_EQ(b->getPositionX(), 0);
    // Now b's move gets its first whole frame: 60 units in 1 s make 1 unit.
    frames(1);
    EXPECT_NEAR(b->getPositionX(), 1, 1e-4);
}

// The delay ends at frame 30, and everything after it takes no time, so the whole rest of the
// sequence has to run in that one update, in order.
TEST_F(TimingTest, InstantsRunInTheUpdateWhereThePreviousStepEnds) {
    RefPtr<Node> n = runningNode();
    int frame = 0, calledAt = -1, calledWithAt = -1;
    // The flags start as the opposite of what is expected, so a call that did not run cannot pass
    // for one that did.
    bool visibleAtCall = true, visibleAtCallN = false;
    Node* passed = nullptr;
    Vec2 positionAtCall;
    // The order matters for the checks: the first call sees the node hidden and at (5, 5), then
    // the toggle shows it, and the second call sees it visible.
    n->runAction(Sequence::create(DelayTime::create(0.5f), Hide::create(), FadeOut::create(0),
                                  MoveTo::create(0, Vec2(5, 5)), CallFunc::create([&] {
                                      calledAt = frame;
                                      visibleAtCall = n->isVisible();
                                      positionAtCall = n->getPosition();
                                  }),
                                  ToggleVisibility::create(), Place::create(Vec2(7, 7)),
                                  CallFuncN::create([&](Node* target) {
                                      calledWithAt = frame;
                                      passed = target;
                                      visibleAtCallN = target->isVisible();
                                  })));
    for (frame = 1; frame <= 30; ++frame) manager().update(kFrame);
    EXPECT_EQ(calledAt, 30);
    EXPECT_FALSE(visibleAtCall);
    EXPECT_EQ(positionAtCall, Vec2(5, 5)) << "a move of 0 s is done in the same update";
    EXPECT_EQ(calledWithAt, 30);
    EXPECT_EQ(passed, n.get());
    EXPECT_TRUE(visibleAtCallN);
    EXPECT_EQ(n->getOpacity(), 0) << "a fade of 0 s is done in the same update";
    EXPECT_EQ(n->getPosition(), Vec2(7, 7));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(TimingTest, RepeatCountsAndCallFrames) {
    using Make = std::function<FiniteTimeAction*(std::function<void()>)>;
    // callFrames lists the updates in which the call must run, and doneFrame is the first update
    // after which the node has no running action.
    struct Case {
        const char* name;
        Make make;
        std::vector<int> callFrames;
        int doneFrame;
    };
    // A new run begins in the update where the last one ends, so a call at the head of the body
    // comes at 1, 30 and 60, not at 31 and 61. A body without duration runs once per update
    // instead, and zero repeats end in the first update without a call.
    const Case cases[] = {
        {"delay then call", [](auto f) { return Repeat::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create(f)), 3); },
         {30, 60, 90}, 90},
        {"call then delay", [](auto f) { return Repeat::create(Sequence::create(CallFunc::create(f), DelayTime::create(0.5f)), 3); },
         {1, 30, 60}, 90},
        {"body takes no time", [](auto f) { return Repeat::create(CallFunc::create(f), 3); }, {1, 2, 3}, 3},
        {"repeat inside a sequence",
         [](auto f) {
             return Sequence::create(Repeat::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create(f)), 2),
                                     CallFunc::create(f));
         },
         {15, 30, 30}, 30},
        {"zero times", [](auto f) { return Repeat::create(CallFunc::create(f), 0); }, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n = runningNode();
        std::vector<int> calls;
        int frame = 0, doneFrame = -1;
        // The callback reads frame by reference when it runs, so it records the update in
        // progress.
        n->runAction(c.make([&] { calls.push_back(frame); }));
        // 120 updates go well past the longest case, which ends at 90, so a run too many would
        // show in calls.
        for (frame = 1; frame <= 120; ++frame) {
            manager().update(kFrame);
            // Only the first idle update is kept; the later ones would overwrite it.
            if (doneFrame < 0 && n->getNumberOfRunningActions() == 0) doneFrame = frame;
        }
        EXPECT_EQ(calls, c.callFrames);
        EXPECT_EQ(doneFrame, c.doneFrame);
    }
}

// Steps of 0.1 s do not divide a run of 0.25 s evenly. After 0.3 s one run has given 10 and the
// 0.05 s left over gives a fifth of the next, so x is 12. Dropping the remainder would leave it at
// 10.
TEST_F(TimingTest, RepeatPassesLeftoverTimeIntoTheNextRun) {
    RefPtr<Node> n = runningNode();
    n->runAction(Repeat::create(MoveBy::create(0.25f, Vec2(10, 0)), 4));
    for (int i = 0; i < 3; ++i) manager().update(0.1f);
    EXPECT_NEAR(n->getPositionX(), 12, 1e-4) << "one run done at 0.25 s, 0.05 s into the second";
    // Ten steps make 1 s, exactly four runs of 0.25 s.
    for (int i = 0; i < 7; ++i) manager().update(0.1f);
    EXPECT_NEAR(n->getPositionX(), 40, 1e-4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(TimingTest, RepeatForeverOfACallRunsOncePerUpdate) {
    RefPtr<Node> n = runningNode();
    int inSequence = 0, bare = 0, delayed = 0;
    n->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++inSequence; }))));
    n->runAction(RepeatForever::create(CallFunc::create([&] { ++bare; })));
    // After 10 frames, 0.167 s have passed and this body has run once. The long frame brings the
    // total to 1.167 s, enough for 11 runs of 0.1 s, so ten of them fall into a single update.
    n->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++delayed; }))));
    frames(10);
    EXPECT_EQ(inSequence, 10);
    EXPECT_EQ(bare, 10);
    manager().update(1.0f);
    EXPECT_EQ(inSequence, 11) << "a long frame still calls a per-frame driver once";
    EXPECT_EQ(bare, 11);
    EXPECT_EQ(delayed, 11) << "a body with a duration runs as often as the time allows";
    // No further calls may come after this, although both drivers would otherwise run in every
    // update.
    n->stopAllActions();
    frames(5);
    EXPECT_EQ(inSequence, 11);
    EXPECT_EQ(bare, 11);
}

TEST_F(TimingTest, SpawnRunsPartsTogetherAndLastsAsLongAsTheLongest) {
    RefPtr<Node> n = runningNode();
    int endFrame = -1, frame = 0;
    n->runAction(Sequence::create(
        Spawn::create(MoveBy::create(1, Vec2(60, 0)), RotateBy::create(0.5f, 90), FadeTo::create(0.25f, 0)),
        CallFunc::create([&] { endFrame = frame; })));
    // At 0.25 s each part is at its own point: the move a quarter done, the 0.5 s turn halfway at
    // 45, and the fade finished.
    for (frame = 1; frame <= 15; ++frame) manager().update(kFrame);
    EXPECT_NEAR(n->getPositionX(), 15, 1e-3);
    EXPECT_NEAR(n->getRotation(), 45, 1e-3);
    EXPECT_EQ(n->getOpacity(), 0);
    // Goes on from 16, where the loop above left frame, and leaves it at 60, the value the
    // callback picks up in the single update below.
    for (; frame <= 59; ++frame) manager().update(kFrame);
    EXPECT_NEAR(n->getRotation(), 90, 1e-4);
    EXPECT_EQ(endFrame, -1);
    manager().update(kFrame);
    EXPECT_EQ(endFrame, 60) << "the step after the spawn runs when its longest part ends";
    EXPECT_NEAR(n->getPositionX(), 60, 1e-4);
}

// Only the frames between onEnter and onExit count. Of 120 frames, 60 pass while the node is
// outside, and the 1 s move still takes its full 60 frames.
TEST_F(TimingTest, ActionsOfANodeOutsideARunningSceneWaitUntilItEnters) {
    RefPtr<Node> n = Node::create();
    n->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(30);
    EXPECT_EQ(n->getPositionX(), 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1) << "a paused action still counts";
    n->onEnter();
    // The 30 waiting frames are not made up for: the move begins here from 0 and gets halfway.
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    n->onExit();
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    // Entering again resumes the move from 30 rather than starting it over, so the other half is
    // enough to finish it.
    n->onEnter();
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

}  // namespace
}  // namespace eng::test
