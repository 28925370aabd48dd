// A scene's pictures, once it is left and they are released, give their memory back to the
// system: the resident size comes down again instead of only growing from scene to scene.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "SceneTestSupport.h"
#include "engine/base/FreedMemory.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageDecodeQueue.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

// The sanitizers' allocator keeps freed memory in a quarantine of its own, so the resident size
// says nothing about what the C library gives back there.
#if defined(__SANITIZE_ADDRESS__)
#define TD_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TD_OWN_ALLOCATOR 1
#endif
#endif

namespace eng {
namespace {

double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class MemoryGivenBackTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        dir_ = std::string(TD_BINARY_DIR) + "/test-memory-given-back-" + std::to_string(::getpid());
        std::filesystem::create_directories(dir_);
        FileUtils::instance().setSearchPaths({dir_});
        TextureCache::instance().removeAll();
    }
    void TearDown() override {
        SceneTest::TearDown();
        TextureCache::instance().removeAll();
        std::filesystem::remove_all(dir_);
    }
    // A scene showing `count` pictures of `w` x `h`, each with pixels of its own.
    Scene* sceneOf(const std::string& prefix, int count, int w, int h) {
        Scene* scene = Scene::create();
        for (int i = 0; i < count; ++i) {
            const std::string name = prefix + std::to_string(i) + ".png";
            Image img(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) img.row(y)[x] = packRGBA(uint8_t(x ^ y), uint8_t(i * 40), uint8_t(y), 255);
            EXPECT_TRUE(savePng(img, dir_ + "/" + name));
            Sprite* s = Sprite::create(name);
            EXPECT_NE(s, nullptr);
            if (!s) continue;
            s->setPosition(Vec2(512, 384));
            scene->addChild(s);
        }
        return scene;
    }
    // Every picture decoded (the workers do it at their own pace, and a job a worker holds keeps
    // its pixels until it is done), then frames until the pictures of the scenes left have been
    // released, and a few more; then their pages are back with the system.
    static void settle() {
        ImageDecodeQueue::instance().waitUntilIdle();
        frames(30);
        awaitFreedMemoryBack();
    }

    std::string dir_;
};

TEST_F(MemoryGivenBackTest, ResidentSizeComesBackDownAfterEachSceneIsLeft) {
#ifdef TD_OWN_ALLOCATOR
    GTEST_SKIP() << "built with AddressSanitizer, whose allocator keeps freed memory";
#endif
#if TD_EMULATED
    GTEST_SKIP() << "run under an emulator, whose own memory the resident size counts";
#endif
    run(Scene::create());
    settle();
    const double before = residentMiB();
    // A large picture first (the C library then keeps blocks of that size for reuse), then
    // scenes of smaller ones: 24 MiB of pixels each.
    Director::instance().replaceScene(sceneOf("large", 1, 2048, 2048));
    settle();
    for (int round = 0; round < 3; ++round) {
        Director::instance().replaceScene(sceneOf("round" + std::to_string(round) + "-", 6, 1024, 1024));
        settle();
        EXPECT_GT(residentMiB(), before + 20) << "the pictures are shown";
        Director::instance().replaceScene(Scene::create());
        settle();
        // Without handing the freed pages back the process stays about 50 MiB up here.
        EXPECT_LT(residentMiB(), before + 24) << "round " << round << ": the 24 MiB of pixels went back";
    }
}

}  // namespace
}  // namespace eng
