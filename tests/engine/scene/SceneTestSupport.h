#pragma once
// Helpers for scene tests: a fresh director state per test and a fixed 1/60 s clock.
#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Input.h"

namespace eng::test {

constexpr float kFrame = 1.0f / 60.0f;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        clearLogLines();
        Director::instance().reset();
        Director::instance().setRenderScale(1);
        Director::instance().setDesignResolutionSize(1024, 768);
        Director::instance().setFrameSize(1024, 768);
    }
    void TearDown() override {
        Director::instance().reset();
        Director::instance().setRenderScale(1);
        Scheduler::instance().clear();
        ActionManager::instance().removeAllActions();
        AutoreleasePool::instance().drain();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().step(kFrame);
    }
    // Runs `scene` as the first scene.
    static void run(Scene* scene) { Director::instance().runWithScene(scene); }
    static void tap(Vec2 designPoint) {
        Input::down(designPoint);
        Input::up(designPoint);
    }
};

}  // namespace eng::test
