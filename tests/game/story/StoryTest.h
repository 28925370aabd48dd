#pragma once
// Support for the story tests: the game in process with the built assets (their picture sizes
// make the hit tests real), scenes opened directly, taps in design points, the game's random
// source fed with chosen values; and the real program run headless with the built assets.
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/data/UserDefaults.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/scene/Input.h"
#include "tests/game/GameTestSupport.h"

namespace story {

inline std::string assetDir() { return std::string(TD_BINARY_DIR) + "/assets"; }

// The real program with the built assets; `dump -` lines come back parsed.
inline td::test::GameRun runStory(const std::string& script, std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"--resources", assetDir()});
    return td::test::runGame(script, args);
}

class StoryTest : public td::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::FileUtils::instance().setSearchPaths({assetDir()});
        eng::Random::game().seed(1);
        isFirstView = isRiverViewReady = false;
        StoryProgress::seedKeys();  // as launch does: every key 1
        // Audio calls carry the frame they were made in, so tests can time them.
        eng::AudioEngine::instance().setFrameCounter([] { return eng::Director::instance().getFrameCount(); });
    }

    static eng::UserDefaults& store() { return eng::UserDefaults::instance(); }
    static void setKey(const char* key, int v) { store().setIntegerForKey(key, v); }
    static int key(const char* key) { return store().getIntegerForKey(key); }
    static void feed(std::vector<uint32_t> values) { eng::Random::game().feed(values); }

    // Runs T's scene as the first scene and returns its screen layer; one frame has run.
    template <class T>
    static T* open() {
        openedFrame() = eng::Director::instance().getFrameCount();
        eng::Scene* scene = T::scene();
        eng::Director::instance().runWithScene(scene);
        frames(1);
        return static_cast<T*>(scene->screenLayer());
    }
    // The frame count when the screen was created (what until() counts from).
    static long& openedFrame() {
        static long frame = 0;
        return frame;
    }
    // Runs frames until `t` seconds after the screen's creation.
    static void until(double t) {
        while ((eng::Director::instance().getFrameCount() - openedFrame()) / 60.0 < t - 1e-6) frames(1);
    }

    // The touch begins at `p`; one frame later it ends there (as the script's tap does).
    static void tap(eng::Vec2 p) {
        eng::Input::down(p);
        frames(1);
        eng::Input::up(p);
    }
    static void tapNode(const eng::Node* n) {
        eng::Rect box = n->getWorldBoundingBox();
        tap({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }

    // How often `file` was played as an effect so far.
    static int played(const std::string& file) {
        int n = 0;
        for (const auto& c : eng::AudioEngine::instance().calls())
            if (c.call == "playEffect" && c.file == file) ++n;
        return n;
    }
    static int calls(const std::string& call) {
        int n = 0;
        for (const auto& c : eng::AudioEngine::instance().calls())
            if (c.call == call) ++n;
        return n;
    }

    // The class of the screen shown (the incoming one during a transition).
    static std::string shownScreen() {
        eng::Scene* s = eng::Director::instance().getShownScene();
        return s && s->screenLayer() ? s->screenLayer()->className() : "";
    }
    // The running transition, or null.
    template <class T>
    static T* transition() {
        return dynamic_cast<T*>(eng::Director::instance().getRunningScene());
    }
};

}  // namespace story
