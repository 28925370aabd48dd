/*
 * Checks when scheduled callbacks run, measured in director frames. The callbacks record the frame
 * count or bump a counter while the test steps the fixed clock, so an expected time in seconds
 * becomes an exact frame number.
 */
#include "SceneTestSupport.h"

namespace eng::test {
namespace {

class SchedulerTest : public SceneTest {};

TEST_F(SchedulerTest, OnceCallbackFiresAfterItsDelayAndReschedulingWhilePendingChangesNothing) {
    Scene* s = Scene::create();
    run(s);
    std::vector<long> fired;
    auto cb = [&](float) { fired.push_back(Director::instance().getFrameCount()); };
    s->scheduleOnce(cb, 0.5f, "once");
    frames(10);
    // Again while pending: neither a second timer nor a later firing time.
    s->scheduleOnce(cb, 0.5f, "once");
    // The pending timer is recognised by its key, "once", so the second request adds nothing.
    EXPECT_EQ(Scheduler::instance().timerCount(), 1u);
    frames(30);
    ASSERT_EQ(fired.size(), 1u);
    // Scheduled after frame 0 (launch), 30 frames of 1/60 s make 0.5 s.
    EXPECT_EQ(fired[0], 30);
    frames(60);
    EXPECT_EQ(fired.size(), 1u);
    // Once fired, scheduling it again starts a new timer.
    s->scheduleOnce(cb, 0.5f, "once");
    frames(30);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(SchedulerTest, IntervalWithRepeatCallsRepeatPlusOneTimesAfterTheFirstDelay) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<long> expected;  // frames of the calls
    };
    // With no delay the first call comes after one interval: 0.5 s is 30 frames, and repeat 2 adds
    // calls at 60 and 90. A delay replaces that first wait: 1 s gives frame 60, then 0.25 s steps
    // of 15 frames give 75, 90 and 105.
    const Case cases[] = {
        {0.5f, 2, 0.0f, {30, 60, 90}},
        {0.5f, 0, 1.0f, {60}},
        {0.25f, 3, 1.0f, {60, 75, 90, 105}},
        {0.0f, 2, 0.0f, {1, 2, 3}},  // every frame
    };
    for (const Case& c : cases) {
        // Frame numbers are expected to count from the launch of each case's own scene, and the
        // previous case's timers must be gone.
        Director::instance().reset();
        Scheduler::instance().clear();
        Scene* s = Scene::create();
        run(s);
        std::vector<long> calls;
        s->schedule([&](float) { calls.push_back(Director::instance().getFrameCount()); }, c.interval, c.repeat,
                    c.delay, "tick");
        frames(200);
        EXPECT_EQ(calls, c.expected) << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
    }
}

TEST_F(SchedulerTest, TimersOfANodeWaitUntilItEntersAndStopWithCleanup) {
    Scene* s = Scene::create();
    run(s);
    RefPtr<Node> n = Node::create();  // kept across frames, which drain the autorelease pool
    int calls = 0;
    n->scheduleOnce([&](float) { ++calls; }, 0.1f, "t");
    frames(20);
    EXPECT_EQ(calls, 0) << "a node outside the scene does not run its timers";
    s->addChild(n.get());
    // 6 frames make 0.1 s, so the delay runs in full from entering the scene; the 20 frames spent
    // outside count for nothing.
    frames(6);
    EXPECT_EQ(calls, 1);
    n->schedule([&](float) { ++calls; }, 0.1f, "r");
    // The RefPtr still holds the node, so the silence that follows comes from the removal and not
    // from the node's destruction.
    n->removeFromParent();
    frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, UnscheduleOneLeavesTheOthersAndACallbackMayUnscheduleItself) {
    Scene* s = Scene::create();
    run(s);
    int a = 0, b = 0;
    s->schedule([&](float) {
        // Unscheduling from inside the running callback must stop it after this third call without
        // costing "b" any of its 10 frames.
        if (++a == 3) s->unschedule("a");
    }, 0, "a");
    s->schedule([&](float) { ++b; }, 0, "b");
    frames(10);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 10);
    s->unscheduleAllCallbacks();
    frames(5);
    EXPECT_EQ(b, 10);
}

}  // namespace
}  // namespace eng::test
