// The manager under changes made from inside a step: removing actions, destroying targets;
// its order and its counts.
#include <string>
#include <vector>

#include "ActionTestSupport.h"

namespace eng::test {
namespace {

// A node that reports its destruction.
class Probe : public Node {
public:
    // The flag is written by the destructor, so it must outlive the node. Until a parent or a
    // RefPtr takes the node, the pool holds it, and settle() would destroy it.
    static Probe* create(bool* gone) {
        auto* p = new Probe(gone);
        p->autorelease();
        return p;
    }
    ~Probe() override { *gone_ = true; }

private:
    explicit Probe(bool* gone) : gone_(gone) {}
    bool* gone_;
};

using ActionManagerTest = ActionTest;

// Three actions sit on one node in the order early, self, late, and the middle one removes all
// three during its own step. The counters tell which of them were stepped before, at and after
// that moment.
TEST_F(ActionManagerTest, ACallbackCanRemoveItsOwnActionAndOthers) {
    RefPtr<Node> n = runningNode();
    int before = 0, rest = 0, after = 0;
    Action* early = n->runAction(RepeatForever::create(CallFunc::create([&] { ++before; })));
    Action* self = nullptr;
    Action* late = nullptr;
    // The lambda captures self and late by reference because both are still null here. They are
    // set by the time the first update calls it.
    self = n->runAction(Sequence::create(CallFunc::create([&] {
                                             n->stopAction(self);
                                             n->stopAction(early);
                                             n->stopAction(late);
                                         }),
                                         CallFunc::create([&] { ++rest; })));
    late = n->runAction(RepeatForever::create(CallFunc::create([&] { ++after; })));
    // With the pool emptied, stopAction(self) takes away the last outside reference to the
    // sequence whose callback is still running, which is the hard case for the manager.
    settle();  // the manager now holds the only references
    frames(3);
    EXPECT_EQ(before, 1) << "stepped before the removal";
    EXPECT_EQ(rest, 0) << "a removed sequence stops where it is";
    EXPECT_EQ(after, 0) << "removed before its turn in the same update";
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ActionManagerTest, StoppingAllAndRunningAgainFromACallbackStartsOnTheNextUpdate) {
    // The spa's eye-blink loop: (wait; call setEyeBlink), where setEyeBlink stops all actions of
    // the node and runs the loop again.
    RefPtr<Node> n = runningNode();
    std::vector<int> calls;
    int frame = 0;
    // Each new CallFunc holds a copy of blink, but the copies refer back to this variable, so it
    // has to stay in scope while the loop runs.
    std::function<void()> blink = [&] {
        calls.push_back(frame);
        n->stopAllActions();
        n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create(blink)));
    };
    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create(blink)));
    settle();
    // The loop variable is the outer frame, which blink reads to note the update it was called in.
    for (frame = 1; frame <= 18; ++frame) {
        manager().update(kFrame);
        settle();
    }
    // Each new loop, run during update k, advances from update k + 1 with whole frames: its
    // 0.1 s end at update k + 6.
    EXPECT_EQ(calls, (std::vector<int>{6, 12, 18}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
}

// One node is destroyed by its own callback and another by RemoveSelf, while a third sits between
// them in the manager's order. The third must lose no update to the removals.
TEST_F(ActionManagerTest, DestroyingTheTargetInsideACallbackIsSafe) {
    RefPtr<Node> scene = runningNode();
    bool gone = false, removedSelfGone = false;
    int rest = 0, sameNodeLater = 0, otherNode = 0;
    Node* doomed = Probe::create(&gone);
    scene->addChild(doomed);
    Node* other = Node::create();
    scene->addChild(other);
    Node* selfRemoving = Probe::create(&removedSelfGone);
    scene->addChild(selfRemoving);

    // The removal is the first step, so doomed dies in update 1 with its move not yet started and
    // its second action not yet stepped.
    doomed->runAction(Sequence::create(CallFunc::create([&] { scene->removeChild(doomed); }),
                                       MoveBy::create(1, Vec2(5, 0)), CallFunc::create([&] { ++rest; })));
    other->runAction(RepeatForever::create(CallFunc::create([&] { ++otherNode; })));
    doomed->runAction(RepeatForever::create(CallFunc::create([&] { ++sameNodeLater; })));
    // 0.05 s is 3 frames, so this node goes in the third of the five updates, and the call after
    // RemoveSelf must not run.
    selfRemoving->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(),
                                             CallFunc::create([&] { ++rest; })));
    settle();  // the parent holds the only reference to each child
    frames(5);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(removedSelfGone);
    EXPECT_EQ(rest, 0) << "nothing runs on a target that is gone";
    EXPECT_EQ(sameNodeLater, 0);
    EXPECT_EQ(otherNode, 5) << "other targets carry on, in the same update too";
}

// The killer's action is stepped between those of its two victims, so the manager loses one target
// it has already passed and one it has yet to reach.
TEST_F(ActionManagerTest, DestroyingAnotherTargetInsideACallbackIsSafe) {
    RefPtr<Node> scene = runningNode();
    bool earlyGone = false, lateGone = false;
    int early = 0, late = 0;
    Node* first = Probe::create(&earlyGone);
    Node* killer = Node::create();
    Node* last = Probe::create(&lateGone);
    for (Node* c : {first, killer, last}) scene->addChild(c);
    first->runAction(RepeatForever::create(CallFunc::create([&] { ++early; })));
    // A bare CallFunc is over after one step, so the removals happen once, in the first update.
    killer->runAction(CallFunc::create([&] {
        scene->removeChild(first);
        scene->removeChild(last);
    }));
    last->runAction(RepeatForever::create(CallFunc::create([&] { ++late; })));
    settle();
    frames(3);
    EXPECT_TRUE(earlyGone);
    EXPECT_TRUE(lateGone);
    EXPECT_EQ(early, 1) << "stepped before it was destroyed";
    EXPECT_EQ(late, 0) << "destroyed before its turn";
}

TEST_F(ActionManagerTest, TargetsRunInTheOrderTheyFirstGotActionsThenActionsInOrderAdded) {
    RefPtr<Node> a = runningNode();
    RefPtr<Node> b = runningNode();
    std::string trace;
    auto mark = [&](const char* s) { return RepeatForever::create(CallFunc::create([&trace, s] { trace += s; })); };
    // b comes first because it gets an action first, although a was created first. The later b2
    // joins b's group and so runs ahead of a1.
    b->runAction(mark("b1 "));
    a->runAction(mark("a1 "));
    b->runAction(mark("b2 "));
    frames(1);
    EXPECT_EQ(trace, "b1 b2 a1 ");
}

TEST_F(ActionManagerTest, CountsStartedUnfinishedActions) {
    // A hiding place reacts only while its stone runs nothing but its idle rocking.
    RefPtr<Node> stone = runningNode();
    Action* idle = RepeatForever::create(
        Sequence::create(RotateTo::create(1, 1), RotateTo::create(1, -1)));
    idle->setTag(7);
    stone->runAction(idle);
    EXPECT_EQ(stone->getNumberOfRunningActions(), 1);
    // Two spawns of 0.3 s make 0.6 s, or 36 frames: after 35 the jump still counts, and one more
    // ends it. The idle action has no end and keeps the count at 1.
    stone->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.3f, Vec2(0, 50)), RotateTo::create(0.3f, -20)),
        Spawn::create(MoveBy::create(0.3f, Vec2(0, -50)), RotateTo::create(0.3f, 0))));
    EXPECT_EQ(stone->getNumberOfRunningActions(), 2);
    frames(35);
    EXPECT_EQ(stone->getNumberOfRunningActions(), 2);
    frames(1);
    EXPECT_EQ(stone->getNumberOfRunningActions(), 1) << "the jump ends at 0.6 s";
    EXPECT_NEAR(stone->getPositionY(), 0, 1e-3);

    // The tag finds the very object that was started, not a copy of it.
    EXPECT_EQ(stone->getActionByTag(7), idle);
    stone->stopActionByTag(7);
    EXPECT_EQ(stone->getNumberOfRunningActions(), 0);
    EXPECT_EQ(stone->getActionByTag(7), nullptr);
}

TEST_F(ActionManagerTest, AnActionRunsOnOneTargetAtATime) {
    RefPtr<Node> a = runningNode();
    RefPtr<Node> b = runningNode();
    Action* move = MoveBy::create(1, Vec2(60, 0));
    a->runAction(move);
    // The second start is refused with a log line and leaves b without actions, while a's move
    // goes on undisturbed to 60.
    b->runAction(move);
    EXPECT_TRUE(logged("already running"));
    EXPECT_EQ(b->getNumberOfRunningActions(), 0);
    frames(60);
    EXPECT_NEAR(a->getPositionX(), 60, 1e-4);
    // The pool has not been drained since the move was created, so the pointer is still good after
    // the manager is done with it. At 60 units a second, 30 frames take b to 30.
    b->runAction(move);  // finished, so free to run again
    frames(30);
    EXPECT_NEAR(b->getPositionX(), 30, 1e-3);
}

}  // namespace
}  // namespace eng::test
