// The skeleton node: loading from files, playing through the scheduler, drawing through the
// renderer, and the empty node that bad input gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "AnimTestSupport.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Ref.h"
#include "engine/data/FileUtils.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scheduler.h"

using namespace eng;

namespace {

class SkeletonNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        FileUtils::instance().setSearchPaths({animtest::fixtures()});
    }
    void TearDown() override {
        AutoreleasePool::instance().drain();
        FileUtils::instance().setSearchPaths({});
    }

    // A 200 x 200 frame with the node drawn into it; returns the quads drawn.
    long render(Node* node) {
        frame_ = Image(200, 200);
        Renderer& r = Renderer::instance();
        long before = r.quadsDrawn();
        r.beginFrame(frame_);
        node->visit(r, Affine::identity(), 255, Color3B{});
        r.endFrame();
        return r.quadsDrawn() - before;
    }
    // The frame's pixel under a design point (y up).
    uint32_t at(float x, float y) const { return frame_.at(int(x), int(200 - y)); }

    Image frame_;
};

constexpr uint32_t kRed = packRGBA(255, 0, 0, 255);
constexpr uint32_t kGreen = packRGBA(0, 255, 0, 255);
constexpr uint32_t kWhite = packRGBA(255, 255, 255, 255);
constexpr uint32_t kYellow = packRGBA(255, 255, 0, 255);

}  // namespace

TEST_F(SkeletonNodeTest, LoadsAndDrawsTheSetupPose) {
    for (const char* version : {"38", "4"}) {
        SCOPED_TRACE(version);
        std::string json = std::string("skeleton") + version + ".json";
        SkeletonNode* node = SkeletonNode::create(json, std::string("skeleton") + version + ".atlas");
        ASSERT_TRUE(node->isLoaded());
        EXPECT_STREQ(node->className(), "SkeletonAnimation");
        EXPECT_EQ(node->inspectImage(), json);
        node->setPosition(100, 100);

        EXPECT_EQ(render(node), 3);  // body, eye, pointer; the glow slot is empty
        EXPECT_EQ(at(96, 96), kRed);       // 16 x 16 square on the root
        EXPECT_EQ(at(110, 100), kGreen);   // eye on the arm, 10 to the right
        EXPECT_EQ(at(150, 150), 0u);
        // The arrow region is stored turned in the page and its attachment turns it a quarter
        // counter-clockwise: its left (white) half ends up below, its right (yellow) half above.
        EXPECT_EQ(at(134, 97.5f), kWhite);
        EXPECT_EQ(at(134, 102.5f), kYellow);

        Rect box = node->skeletonBounds();
        EXPECT_FLOAT_EQ(box.minX(), -8);
        EXPECT_FLOAT_EQ(box.maxX(), 36);
        EXPECT_FLOAT_EQ(box.minY(), -8);
        EXPECT_FLOAT_EQ(box.maxY(), 8);
    }
}

// A region whose numbers do not fit its page is logged and left undrawn; the rest still shows.
TEST_F(SkeletonNodeTest, AtlasRegionThatDoesNotFitIsLoggedAndNotDrawn) {
    animtest::LogWatch log;
    SkeletonNode* node = SkeletonNode::create("skeleton4.json", "hugebounds.atlas");
    ASSERT_TRUE(node->isLoaded());
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.last().find("\"eyeOpen\" skipped"), std::string::npos) << log.last();
    node->setPosition(100, 100);
    EXPECT_EQ(render(node), 2);  // body and pointer
    EXPECT_EQ(at(96, 96), kRed);
    EXPECT_EQ(at(110, 100), 0u);
}

TEST_F(SkeletonNodeTest, NodeTransformIsClockwiseOnTopOfTheSkeleton) {
    SkeletonNode* node = SkeletonNode::create("skeleton38.json", "skeleton38.atlas");
    node->setPosition(100, 100);
    node->setRotation(90);
    node->setScale(2);
    render(node);
    EXPECT_EQ(at(100, 80), kGreen);  // the arm's 10 to the right becomes 20 down
    EXPECT_EQ(at(115, 100), kRed);   // the square, now 32 wide
    EXPECT_EQ(at(120, 100), 0u);
}

TEST_F(SkeletonNodeTest, AnimationSwitchesAttachmentAndTint) {
    SkeletonNode* node = SkeletonNode::create("skeleton38.json", "skeleton38.atlas");
    node->setPosition(100, 100);
    ASSERT_TRUE(node->setAnimation(0, "blink", false));
    node->update(0.5f);
    render(node);
    // eyeClosed: 8 x 8 packed pixels at (4, 0) of a 12 x 12 original, so x 108..116, y 94..102;
    // blue tinted by the keyed colour (1, 0.5, 0.5, 0.75).
    uint32_t eye = at(112, 98);
    EXPECT_EQ(pixelR(eye), 0);
    EXPECT_NEAR(pixelB(eye), 96, 2);
    EXPECT_NEAR(pixelA(eye), 191, 2);
    EXPECT_EQ(at(115, 103), 0u);
    EXPECT_EQ(at(107.5f, 95), kRed);

    node->update(0.3f);  // past 0.75 s the eye has no attachment
    EXPECT_EQ(render(node), 2);
}

TEST_F(SkeletonNodeTest, SwitchingAnimationsDropsWhatTheOldOneKeyed) {
    SkeletonNode* node = SkeletonNode::create("skeleton38.json", "skeleton38.atlas");
    node->setAnimation(0, "step", false);
    node->update(1);
    EXPECT_FLOAT_EQ(node->skeleton()->findBone("arm")->worldX, 20);
    node->setAnimation(0, "blink", false);
    EXPECT_FLOAT_EQ(node->skeleton()->findBone("arm")->worldX, 10);
}

TEST_F(SkeletonNodeTest, PlaysThroughTheSchedulerAtItsTimeScale) {
    SkeletonNode* node = SkeletonNode::create("skeleton38.json", "skeleton38.atlas");
    node->retain();
    node->setToSetupPose();
    node->setTimeScale(0.8f);
    node->setAnimation(0, "turn", true);
    Scheduler::instance().update(0.5f);  // not in a running scene yet: paused
    EXPECT_FLOAT_EQ(node->animationState()->current(0)->trackTime, 0);

    node->onEnter();
    Scheduler::instance().update(0.5f);
    EXPECT_NEAR(node->animationState()->current(0)->trackTime, 0.4f, 1e-6);
    EXPECT_NEAR(node->skeleton()->findBone("arm")->worldRotationX(), 36, 1e-3);
    node->onExit();
    node->release();
}

TEST_F(SkeletonNodeTest, BadInputGivesAnEmptyNodeAndOneLogLine) {
    struct Case {
        const char* json;
        const char* atlas;
        const char* says;
    };
    const Case cases[] = {
        {"no-such-skeleton.json", "skeleton38.atlas", "missing skeleton"},
        {"broken.json", "skeleton38.atlas", "broken skeleton"},
        {"skeleton4.json", "no-such.atlas", "missing atlas"},
        {"skeleton38.json", "noregion.atlas", "atlas has no region"},
        {"skeleton4.json", "nopage.atlas", "missing-page.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json + std::string(" + ") + c.atlas);
        animtest::LogWatch log;
        SkeletonNode* node = SkeletonNode::create(c.json, c.atlas);
        EXPECT_EQ(log.count(), 1u);
        EXPECT_NE(log.last().find(c.json), std::string::npos) << log.last();
        EXPECT_NE(log.last().find(c.says), std::string::npos) << log.last();

        EXPECT_FALSE(node->isLoaded());
        EXPECT_STREQ(node->className(), "SkeletonAnimation");
        EXPECT_EQ(node->inspectImage(), c.json);
        EXPECT_EQ(node->getContentSize(), Size(0, 0));
        EXPECT_FALSE(node->setAnimation(0, "turn", true));
        EXPECT_FALSE(node->addAnimation(0, "turn", true));
        node->setTimeScale(2);
        node->setToSetupPose();
        node->update(0.1f);
        EXPECT_EQ(render(node), 0);
        EXPECT_EQ(log.count(), 1u);
    }
}

// Only the default skin is drawn: the other skins are named in the log, and a skeleton with
// nothing drawable says that it draws nothing.
TEST_F(SkeletonNodeTest, SkinsThatAreNotDrawnAndSkeletonsThatDrawNothingAreLogged) {
    using nlohmann::json;
    json base = json::parse(std::ifstream(animtest::fixture("skeleton38.json")));
    const std::string dir = std::string(TD_BINARY_DIR) + "/test-skins-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    FileUtils::instance().setSearchPaths({dir, animtest::fixtures()});
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        std::vector<std::string> says;
        bool draws;
    };
    const Case cases[] = {
        {"several-skins.json",
         [](json& j) {
             j["skins"].push_back({{"name", "gold"}, {"attachments", json::object()}});
             j["skins"].push_back({{"name", "night"}, {"attachments", json::object()}});
         },
         {"only the default skin is drawn; not drawn: skins \"gold\", \"night\""}, true},
        {"no-default.json", [](json& j) { j["skins"][0]["name"] = "party"; },
         {"not drawn: skins \"party\"", "nothing of it can be drawn: it has no default skin"}, false},
        {"meshes-only.json",
         [](json& j) {
             for (auto& slot : j["skins"][0]["attachments"])
                 for (auto& a : slot) a["type"] = "mesh";
         },
         {"not supported, skipped: mesh attachments", "nothing of it can be drawn: its default skin has no region"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json j = base;
        c.change(j);
        std::ofstream(dir + "/" + c.name) << j.dump();
        eng::clearLogLines();
        SkeletonNode* node = SkeletonNode::create(c.name, "skeleton38.atlas");
        ASSERT_TRUE(node->isLoaded());
        std::string all;
        for (const std::string& l : eng::logLines()) all += l + "\n";
        for (const std::string& line : c.says) EXPECT_NE(all.find(line), std::string::npos) << all;
        EXPECT_EQ(render(node) > 0, c.draws);
    }
    std::filesystem::remove_all(dir);
}
