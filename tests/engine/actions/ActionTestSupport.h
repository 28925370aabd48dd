#pragma once
// Shared fixture: drives the global action manager with fixed 1/60 s frames and checks that
// every Ref created by a test is gone once the autorelease pool has drained.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng::test {

constexpr float kFrame = 1.0f / 60.0f;

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        clearLogLines();
        settle();
        baseline_ = Ref::liveCount();
    }

    void TearDown() override {
        manager().removeAllActions();
        settle();
        EXPECT_EQ(Ref::liveCount(), baseline_) << "objects leaked or freed twice";
    }

    static ActionManager& manager() { return ActionManager::instance(); }

    // Lets go of the pool's references, so the scene graph and the manager hold the only ones.
    static void settle() { AutoreleasePool::instance().drain(); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) manager().update(kFrame);
    }

    // A node that counts as being in a running scene, so its actions advance.
    static RefPtr<Node> runningNode() {
        RefPtr<Node> n = Node::create();
        n->onEnter();
        return n;
    }

    static bool logged(const std::string& part) {
        for (const std::string& l : logLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

private:
    long baseline_ = 0;
};

}  // namespace eng::test
