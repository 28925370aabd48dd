// The texture cache: loading once by name, missing files logged once, and ownership when the
// cache is emptied while sprites still hold textures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Per process: ctest runs the tests of this fixture at the same time, and one rewriting the
        // files while another reads them would fail both.
        dir_ = std::string(TD_BINARY_DIR) + "/test-render-cache-" + std::to_string(::getpid());
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(savePng(Image(3, 2, packRGBA(10, 20, 30, 255)), dir_ + "/box.png"));
        std::ofstream(dir_ + "/broken.png") << "not an image";
        FileUtils::instance().setSearchPaths({dir_});
        TextureCache::instance().removeAll();
        setLogToStderr(false);
        clearLogLines();
    }
    void TearDown() override {
        TextureCache::instance().removeAll();
        setLogToStderr(true);
        std::filesystem::remove_all(dir_);
    }
    static int countLines(const std::string& line) {
        int n = 0;
        for (const auto& l : logLines()) n += l == line;
        return n;
    }
    std::string dir_;
};

TEST_F(TextureCacheTest, LoadsOnceAndSharesByName) {
    TextureCache& cache = TextureCache::instance();
    Texture* t = cache.addImage("box.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelsWide(), 3);
    EXPECT_EQ(t->pixelsHigh(), 2);
    EXPECT_EQ(t->name(), "box.png");
    EXPECT_EQ(t->image().at(2, 1), packRGBA(10, 20, 30, 255));
    EXPECT_EQ(cache.addImage("box.png"), t);
    EXPECT_EQ(cache.find("box.png"), t);
    EXPECT_EQ(t->refCount(), 1);  // the cache's own reference only

    auto* made = new Texture(Image(1, 1), "made");
    cache.addTexture("made", made);
    made->release();
    EXPECT_EQ(cache.find("made"), made);
    EXPECT_EQ(made->refCount(), 1);
}

TEST_F(TextureCacheTest, MissingOrBrokenImageIsNullAndLoggedOnce) {
    TextureCache& cache = TextureCache::instance();
    for (const char* name : {"nothing-here.png", "broken.png"}) {
        EXPECT_EQ(cache.addImage(name), nullptr) << name;
        EXPECT_EQ(cache.addImage(name), nullptr) << name;
        EXPECT_EQ(cache.find(name), nullptr) << name;
        EXPECT_EQ(countLines(std::string("missing image: ") + name), 1) << name;
    }
}

TEST_F(TextureCacheTest, RemoveAllKeepsRetainedTexturesAlive) {
    TextureCache& cache = TextureCache::instance();
    long before = Ref::liveCount();
    Texture* kept = cache.addImage("box.png");
    ASSERT_NE(kept, nullptr);
    kept->retain();  // as a sprite showing it does
    cache.removeAll();
    EXPECT_EQ(cache.find("box.png"), nullptr);
    EXPECT_EQ(kept->refCount(), 1);
    EXPECT_EQ(kept->image().at(0, 0), packRGBA(10, 20, 30, 255));
    EXPECT_EQ(Ref::liveCount(), before + 1);
    kept->release();
    EXPECT_EQ(Ref::liveCount(), before);
    // A later request loads the file afresh.
    Texture* again = cache.addImage("box.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->image().at(0, 0), packRGBA(10, 20, 30, 255));
}

}  // namespace
}  // namespace eng
