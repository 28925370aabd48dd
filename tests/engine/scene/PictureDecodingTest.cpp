// Pictures decoded off the main thread: sizes known at once, the same pixels whoever decodes
// them and whenever, and pictures given back when the scene that showed them is left.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "SceneTestSupport.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageDecodeQueue.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace eng {
namespace {

// Straight colours and alpha that vary in both directions, so any sampling fault shows.
Image testPicture(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.row(y)[x] = premultiply(packRGBA(uint8_t(x * 7), uint8_t(y * 5), uint8_t((x ^ y) * 3),
                                                 uint8_t(40 + (x + y) % 216)));
    return img;
}

class PictureDecodingTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Per process: ctest runs these tests at the same time, each writing its pictures.
        dir_ = std::string(TD_BINARY_DIR) + "/test-picture-decoding-" + std::to_string(::getpid());
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(savePng(testPicture(300, 200), dir_ + "/art.png"));
        ASSERT_TRUE(savePng(testPicture(64, 48), dir_ + "/badge.png"));
        FileUtils::instance().setSearchPaths({dir_});
        TextureCache::instance().removeAll();
    }
    void TearDown() override {
        ImageDecodeQueue::instance().hold(false);
        SceneTest::TearDown();
        TextureCache::instance().removeAll();
        std::filesystem::remove_all(dir_);
    }

    // A scene showing `file` turned, scaled and at a fractional position, as the game places them.
    static Scene* sceneShowing(const std::string& file) {
        Scene* scene = Scene::create();
        Sprite* s = Sprite::create(file);
        s->setPosition(Vec2(400.5f, 300.25f));
        s->setScale(1.3f);
        s->setRotation(12);
        scene->addChild(s);
        return scene;
    }
    // The frame as drawn by the same scene with the picture decoded directly from its file.
    Image reference(const std::string& file) {
        Image pixels;
        EXPECT_TRUE(loadImageFile(dir_ + "/" + file, pixels));
        auto* texture = new Texture(std::move(pixels));
        Scene* scene = Scene::create();
        Sprite* s = Sprite::createWithTexture(texture);
        texture->release();
        s->setPosition(Vec2(400.5f, 300.25f));
        s->setScale(1.3f);
        s->setRotation(12);
        scene->addChild(s);
        Director::instance().runWithScene(scene);
        frames(1);
        Director::instance().drawScene();
        Image frame = Director::instance().frame();
        Director::instance().reset();
        TextureCache::instance().removeAll();
        return frame;
    }
    static const Image& drawn() {
        Director::instance().drawScene();
        return Director::instance().frame();
    }

    std::string dir_;
};

TEST_F(PictureDecodingTest, PictureGivenBackWithItsSceneAndLoadedAgainDrawsTheSamePixels) {
    const Image expected = reference("art.png");
    TextureCache& cache = TextureCache::instance();
    run(sceneShowing("art.png"));
    frames(1);
    ASSERT_EQ(drawn().pixels, expected.pixels);
    Texture* badge = cache.addImage("badge.png");
    ASSERT_NE(badge, nullptr);
    badge->retain();  // held by something that outlives the scene

    Director::instance().replaceScene(Scene::create());
    frames(1);
    EXPECT_EQ(cache.find("art.png"), nullptr) << "nothing shows it any more";
    EXPECT_EQ(cache.find("badge.png"), badge) << "still held";
    badge->release();

    Director::instance().replaceScene(sceneShowing("art.png"));
    frames(1);
    ASSERT_NE(cache.find("art.png"), nullptr);
    EXPECT_EQ(drawn().pixels, expected.pixels);
}

TEST_F(PictureDecodingTest, SceneBuiltWhileItsPicturesWaitDrawsThemOnceShown) {
    const Image expected = reference("art.png");
    ASSERT_TRUE(savePng(testPicture(1200, 400), dir_ + "/road.png"));
    ImageDecodeQueue::instance().hold(true);
    Scene* scene = sceneShowing("art.png");
    // A picture far off the frame is not waited for.
    Sprite* offFrame = Sprite::create("road.png");
    ASSERT_NE(offFrame->getTexture(), nullptr);
    offFrame->setPosition(Vec2(3000, 300));
    scene->addChild(offFrame);
    Texture* art = TextureCache::instance().find("art.png");
    ASSERT_NE(art, nullptr);
    EXPECT_FALSE(art->isReady());
    EXPECT_EQ(art->pixelsWide(), 300);
    EXPECT_EQ(art->pixelsHigh(), 200);
    EXPECT_EQ(offFrame->getContentSize(), Size(1200, 400)) << "the size comes from the header";

    run(scene);
    frames(1);
    EXPECT_EQ(drawn().pixels, expected.pixels);
    EXPECT_FALSE(offFrame->getTexture()->isReady());

    // Brought onto the frame while a worker may be decoding it: drawn as decoded directly.
    ImageDecodeQueue::instance().hold(false);
    offFrame->setPosition(Vec2(512, 384));
    Image road;
    ASSERT_TRUE(loadImageFile(dir_ + "/road.png", road));
    drawn();
    EXPECT_TRUE(offFrame->getTexture()->isReady());
    EXPECT_EQ(offFrame->getTexture()->image().pixels, road.pixels);
}

TEST_F(PictureDecodingTest, PictureWhosePixelsFailToDecodeKeepsItsSizeDrawsNothingAndIsLoggedOnce) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(FileUtils::readFile(dir_ + "/art.png", bytes));
    bytes.resize(bytes.size() / 2);  // the header is whole, the pixel data cut short
    {
        std::ofstream f(dir_ + "/cut.png", std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    Scene* scene = Scene::create();
    Sprite* s = Sprite::create("cut.png");
    s->setPosition(Vec2(512, 384));
    scene->addChild(s);
    EXPECT_EQ(s->getContentSize(), Size(300, 200));
    run(scene);
    frames(1);
    const Image& frame = drawn();
    EXPECT_EQ(frame.at(512, 384), packRGBA(0, 0, 0, 255)) << "only the clear colour";
    drawn();
    int missing = 0;
    for (const std::string& l : logLines()) missing += l == "missing image: cut.png";
    EXPECT_EQ(missing, 1);
}

TEST_F(PictureDecodingTest, PictureAskedForBeforeItShowsIsTheOneItsSpriteDraws) {
    const Image expected = reference("art.png");
    TextureCache& cache = TextureCache::instance();
    run(Scene::create());
    frames(1);
    // Asked for ahead (the worker may or may not have finished it when the sprite comes).
    Texture* early = cache.addImage("art.png");
    ASSERT_NE(early, nullptr);
    frames(3);
    Director::instance().replaceScene(sceneShowing("art.png"));
    frames(1);
    EXPECT_EQ(cache.find("art.png"), early) << "the sprite shows the picture asked for, not a second one";
    EXPECT_EQ(drawn().pixels, expected.pixels);
}

TEST_F(PictureDecodingTest, SceneLeftBeforeItsEarlyPicturesDecodeGivesThemBack) {
    TextureCache& cache = TextureCache::instance();
    run(Scene::create());
    frames(1);
    ImageDecodeQueue::instance().hold(true);
    ASSERT_NE(cache.addImage("art.png"), nullptr);
    ASSERT_NE(cache.addImage("badge.png"), nullptr);
    Director::instance().replaceScene(Scene::create());
    frames(1);
    EXPECT_EQ(cache.find("art.png"), nullptr) << "given back undecoded with the scene that asked";
    EXPECT_EQ(cache.find("badge.png"), nullptr);
    // The workers go on to the jobs of pictures that are gone.
    ImageDecodeQueue::instance().hold(false);
    frames(2);
    const Image expected = reference("art.png");
    run(sceneShowing("art.png"));
    frames(1);
    EXPECT_EQ(drawn().pixels, expected.pixels);
}

TEST_F(PictureDecodingTest, PicturesOfALeftSceneGoBackSomeMegabytesAFrame) {
    // Four pictures of 8 MiB of pixels each: more than one frame gives back.
    const char* const names[] = {"big1.png", "big2.png", "big3.png", "big4.png"};
    Scene* scene = Scene::create();
    for (const char* name : names) {
        ASSERT_TRUE(savePng(Image(2048, 1024), dir_ + "/" + name));
        Sprite* s = Sprite::create(name);
        ASSERT_NE(s, nullptr);
        s->setPosition(Vec2(512, 384));
        scene->addChild(s);
    }
    run(scene);
    frames(1);
    TextureCache& cache = TextureCache::instance();
    auto kept = [&] {
        int n = 0;
        for (const char* name : names) n += cache.find(name) != nullptr;
        return n;
    };
    Director::instance().replaceScene(sceneShowing("big2.png"));
    frames(1);
    EXPECT_EQ(kept(), 2) << "big1 and big3 went in the frame the scene was left; big2 is shown again, big4 waits";
    frames(1);
    EXPECT_EQ(kept(), 1);
    EXPECT_NE(cache.find("big2.png"), nullptr);
    frames(3);
    EXPECT_EQ(kept(), 1);
}

}  // namespace
}  // namespace eng
