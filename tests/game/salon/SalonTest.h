#pragma once
// Support for the makeup and dress-up tests: the game in process with the built assets (their
// picture sizes make the layouts and hit tests real), a screen opened directly, taps in design
// points, the game's random source fed with chosen values, and the look globals at their start
// values. A test may put fixture files (a configuration, pictures of chosen sizes) in front of
// the assets with useFixture().
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "PrincessLook.h"
#include "gameConfigDressup.h"
#include "engine/base/Random.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/scene/Input.h"
#include "tests/game/GameTestSupport.h"

namespace salon {

inline std::string assetDir() { return std::string(TD_BINARY_DIR) + "/assets"; }

inline void resetLook() {
    hair_var = 9;
    EyeBall_var = 10;
    LipStick_var = EyeShadow_var = EyeLash_var = blush_var = 0;
    dress_var = handPursce_var = sandle_var = hairband_var = 10;
}

class SalonTest : public td::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::FileUtils::instance().setSearchPaths({assetDir()});
        eng::TextureCache::instance().removeAll();
        eng::Random::game().seed(1);
        gameConfigDressup::Reset();
        resetLook();
        eng::AudioEngine::instance().setFrameCounter([] { return eng::Director::instance().getFrameCount(); });
    }
    void TearDown() override {
        GameTest::TearDown();
        eng::TextureCache::instance().removeAll();
        gameConfigDressup::Reset();
    }

    // Files of `fixture` (a directory made with fixtureFile / fixturePicture) are found before
    // the assets.
    void useFixture() { eng::FileUtils::instance().setSearchPaths({fixtureDir(), assetDir()}); }
    std::string fixtureDir() {
        std::string d = dir.file("fixture");
        std::filesystem::create_directories(d);
        return d;
    }
    void fixtureFile(const std::string& name, const std::string& text) {
        std::ofstream(fixtureDir() + "/" + name) << text;
    }
    void fixturePicture(const std::string& name, int w, int h) {
        eng::Image img(w, h, eng::premultiply(eng::packRGBA(200, 120, 180, 255)));
        ASSERT_TRUE(eng::savePng(img, fixtureDir() + "/" + name));
    }

    // Runs T's scene as the first scene and returns its screen layer; one frame has run.
    template <class T>
    static T* open() {
        eng::Scene* scene = T::scene();
        eng::Director::instance().runWithScene(scene);
        frames(1);
        return static_cast<T*>(scene->screenLayer());
    }
    // The touch begins at `p`; one frame later it ends there (as the script's tap does).
    static void tap(eng::Vec2 p) {
        eng::Input::down(p);
        frames(1);
        eng::Input::up(p);
    }
    static eng::Vec2 centre(const eng::Node* n) {
        eng::Rect box = n->getWorldBoundingBox();
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }
    static void tapNode(const eng::Node* n) { tap(centre(n)); }
    static void feed(std::vector<uint32_t> values) { eng::Random::game().feed(values); }

    static int played(const std::string& file) {
        int n = 0;
        for (const auto& c : eng::AudioEngine::instance().calls())
            if (c.call == "playEffect" && c.file == file) ++n;
        return n;
    }
    // Voice and compliment lines played, in order, leaving out the clicks and sparkles.
    static std::vector<std::string> effectsSince(size_t from) {
        std::vector<std::string> out;
        const auto& calls = eng::AudioEngine::instance().calls();
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i].call == "playEffect") out.push_back(calls[i].file);
        return out;
    }
    static size_t audioMark() { return eng::AudioEngine::instance().calls().size(); }

    static eng::Node* named(eng::Node* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->getName() == name) return root;
        for (eng::Node* c : root->getChildren())
            if (eng::Node* n = named(c, name)) return n;
        return nullptr;
    }
    static std::string image(eng::Node* n) { return n ? n->inspectImage() : std::string(); }

    // Writes the current frame to <build>/salon-shots/NAME.png for a person to look at.
    static void shot(const std::string& name) {
        const std::string d = std::string(TD_BINARY_DIR) + "/salon-shots";
        std::filesystem::create_directories(d);
        EXPECT_TRUE(eng::writeShot(d + "/" + name + ".png")) << name;
    }
};

}  // namespace salon
