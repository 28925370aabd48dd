// Loads every built asset with the engine's own loaders: each image decodes, each property list
// parses, each particle definition and each skeleton makes a working node, and none of it logs a
// problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/data/FileUtils.h"
#include "engine/data/PropertyList.h"
#include "engine/render/ImageCodec.h"

namespace fs = std::filesystem;

namespace {

std::string assetDir() { return std::string(TD_BINARY_DIR) + "/assets"; }

// Looks at the top level of the directory only. The extension includes its dot and the match is
// case-sensitive. Directory iteration has no defined order, so the result is sorted to keep runs
// comparable. A missing directory gives an empty list.
std::vector<fs::path> assetsWithExtension(const std::string& ext) {
    std::vector<fs::path> out;
    if (!fs::is_directory(assetDir())) return out;
    for (const auto& e : fs::directory_iterator(assetDir()))
        if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

class AssetLoadTest : public ::testing::Test {
protected:
    // Skipping in SetUp keeps the test body from running, so a tree without built assets reports
    // skips, not failures. The log is emptied here because the tests later expect it to hold
    // nothing.
    void SetUp() override {
        if (!fs::is_directory(assetDir())) GTEST_SKIP() << "assets are not built";
        eng::setLogToStderr(false);
        eng::clearLogLines();
        eng::FileUtils::instance().setSearchPaths({assetDir()});
    }
    void TearDown() override { eng::AutoreleasePool::instance().drain(); }
    // Joins the lines into one text, so that a comparison with the empty string prints the
    // offending messages when it fails.
    static std::string logged() {
        std::string all;
        for (const auto& l : eng::logLines()) all += l + "\n";
        return all;
    }
};

TEST_F(AssetLoadTest, EveryImageDecodes) {
    auto pngs = assetsWithExtension(".png"), jpgs = assetsWithExtension(".jpg");
    pngs.insert(pngs.end(), jpgs.begin(), jpgs.end());
    // Without a lower bound, an empty or half-built directory would let the loop pass with little
    // or nothing checked.
    ASSERT_GT(pngs.size(), 100u);
    for (const auto& p : pngs) {
        eng::Image img;
        EXPECT_TRUE(eng::loadImageFile(p.string(), img)) << p.filename();
        EXPECT_FALSE(img.empty()) << p.filename();
    }
}

TEST_F(AssetLoadTest, EveryPropertyListParsesAndEveryParticleDefinitionMakesASystem) {
    auto plists = assetsWithExtension(".plist");
    ASSERT_FALSE(plists.empty());
    int particles = 0;
    for (const auto& p : plists) {
        eng::Value v = eng::loadPlistFile(p.string());
        ASSERT_EQ(v.type(), eng::Value::Type::Map) << p.filename();
        // Property lists without this key hold other data, and for them parsing to a map is
        // enough.
        if (!v.has("emitterType")) continue;
        ++particles;
        // Takes the bare file name, which is resolved through the search path set in SetUp.
        eng::ParticleSystem* ps = eng::ParticleSystem::create(p.filename().string());
        ASSERT_NE(ps, nullptr);
        EXPECT_TRUE(ps->isLoaded()) << p.filename();
    }
    // Guards against the filter above matching nothing, which would leave the particle loader
    // untested.
    EXPECT_GT(particles, 0);
    EXPECT_EQ(logged(), "");
}

TEST_F(AssetLoadTest, EverySkeletonLoadsWithItsAtlasAndAnimations) {
    struct Case {
        const char* json;
        const char* atlas;
        std::vector<const char*> animations;
    };
    // Animation names are spelled exactly as listed, including the differing case of Idle_Eb and
    // idle_EB.
    const Case cases[] = {
        {"tiara dash.json", "tiara dash.atlas", {"Idle", "Idle_Eb", "Hi"}},
        {"man.json", "man.atlas", {"idle", "idle_EB"}},
    };
    for (const Case& c : cases) {
        eng::SkeletonNode* s = eng::SkeletonNode::create(c.json, c.atlas, 1);
        ASSERT_TRUE(s->isLoaded()) << c.json;
        for (const char* a : c.animations) {
            s->setAnimation(0, a, true);
            // Moves half a second into the animation, so the bounds below are measured on a played
            // pose, after the last animation listed.
            s->update(0.5f);
        }
        EXPECT_GT(s->skeletonBounds().size.width, 0) << c.json;
    }
    EXPECT_EQ(logged(), "");
}

}  // namespace
