/*
 * Exercises the process-wide NotificationCenter: observers are registered under a target pointer
 * and a name, and a post calls those with that name in order. The callbacks append to a list in
 * the fixture, so comparing that list shows who was called and when. The later tests change the
 * registrations from inside running callbacks.
 */
#include "engine/base/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"

using eng::NotificationCenter;

namespace {

class Thing : public eng::Ref {};

class NotificationCenterTest : public ::testing::Test {
protected:
    // The center outlives each fixture while the callbacks capture fixture members, so it is
    // emptied on both sides; a leftover callback would write into a destroyed object.
    void SetUp() override { center().clear(); }
    void TearDown() override { center().clear(); }
    static NotificationCenter& center() { return NotificationCenter::instance(); }
    std::vector<std::string> calls_;
    // Only the addresses matter: they serve as three distinct observer targets.
    int a_ = 0, b_ = 0, c_ = 0;
};

TEST_F(NotificationCenterTest, DeliversByNameInOrderWithTheObject) {
    Thing thing;
    eng::Ref* seen = nullptr;
    center().addObserver(&a_, "event_come_to_foreground", [&](eng::Ref* o) { calls_.push_back("a"); seen = o; });
    center().addObserver(&b_, "event_come_to_foreground", [&](eng::Ref*) { calls_.push_back("b"); });
    center().addObserver(&c_, "other", [&](eng::Ref*) { calls_.push_back("c"); });

    center().postNotification("event_come_to_foreground", &thing);
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(seen, &thing);
    // Posting without an object hands the observers null, which overwrites the pointer seen
    // earlier.
    center().postNotification("event_come_to_foreground");
    EXPECT_EQ(seen, nullptr);
    center().postNotification("nobody listens");
    // Two observers ran in each of the first two posts and none in the third.
    EXPECT_EQ(calls_.size(), 4u);
}

TEST_F(NotificationCenterTest, RemovalByNameOrTargetAndReplacement) {
    center().addObserver(&a_, "x", [&](eng::Ref*) { calls_.push_back("a-x"); });
    center().addObserver(&a_, "y", [&](eng::Ref*) { calls_.push_back("a-y"); });
    center().addObserver(&b_, "x", [&](eng::Ref*) { calls_.push_back("b-x old"); });
    center().addObserver(&b_, "x", [&](eng::Ref*) { calls_.push_back("b-x"); });
    // Four calls leave three entries, since the second registration of b_ for "x" took the place
    // of the first.
    EXPECT_EQ(center().observerCount(), 3u) << "same target and name replaces";

    center().removeObserver(&a_, "x");
    center().postNotification("x");
    center().postNotification("y");
    EXPECT_EQ(calls_, (std::vector<std::string>{"b-x", "a-y"}));

    // Only the "y" entry of a_ is left at this point, so the post of "y" below reaches nobody.
    center().removeAllObservers(&a_);
    center().removeObserver(&c_, "x");  // never added: nothing happens
    calls_.clear();
    center().postNotification("y");
    center().postNotification("x");
    EXPECT_EQ(calls_, (std::vector<std::string>{"b-x"}));
}

TEST_F(NotificationCenterTest, ObserversMayChangeTheListDuringAPost) {
    // a removes itself and c; b adds a new observer; then a nested post runs inside b.
    center().addObserver(&a_, "x", [&](eng::Ref*) {
        calls_.push_back("a");
        center().removeObserver(&a_, "x");
        center().removeAllObservers(&c_);
    });
    center().addObserver(&b_, "x", [&](eng::Ref*) {
        calls_.push_back("b");
        center().addObserver(&c_, "late", [&](eng::Ref*) { calls_.push_back("late"); });
        center().addObserver(&a_, "x", [&](eng::Ref*) { calls_.push_back("a again"); });
        // The nested post runs to its end before b returns, and it reaches the observer added two
        // statements earlier.
        center().postNotification("late");
    });
    center().addObserver(&c_, "x", [&](eng::Ref*) { calls_.push_back("c"); });

    center().postNotification("x");
    // c was still due when a removed it, so it is skipped; a's new entry was added after this post
    // began, so it is not called yet.
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "b", "late"}))
        << "removed ones are not called; one added during the post waits for the next";
    calls_.clear();
    center().postNotification("x");
    // b keeps its place and a's new entry follows it. In this round b replaces that entry with an
    // equal one while the post runs, and it is still called once.
    EXPECT_EQ(calls_, (std::vector<std::string>{"b", "late", "a again"}));
}

TEST_F(NotificationCenterTest, AnObserverMayReplaceItselfWhileRunning) {
    // The running callback's own captures are used after it has been replaced.
    center().addObserver(&a_, "x", [this, word = std::string("first")](eng::Ref*) {
        // Replacing the entry must not destroy the callback that is running, because the next
        // statement still reads its captured word.
        center().addObserver(&a_, "x", [this](eng::Ref*) { calls_.push_back("second"); });
        calls_.push_back(word);
    });
    center().postNotification("x");
    center().postNotification("x");
    EXPECT_EQ(calls_, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
