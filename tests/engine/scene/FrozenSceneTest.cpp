// A scene left through a transition fades out as a picture of how it looked, and its pictures'
// pixels are freed before the next scene's are decoded; pixels asked for again come back the same.
// With no decoding threads, waiting pictures are decoded a few at a time after each frame.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "SceneTestSupport.h"
#include "engine/base/FreedMemory.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageDecodeQueue.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

namespace eng {
namespace {

Image testPicture(int w, int h, int seed) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.row(y)[x] = premultiply(packRGBA(uint8_t(x * 7 + seed), uint8_t(y * 5), uint8_t((x ^ y) * 3),
                                                 uint8_t(40 + (x + y + seed) % 216)));
    return img;
}

class FrozenSceneTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        dir_ = std::string(TD_BINARY_DIR) + "/test-frozen-scene-" + std::to_string(::getpid());
        std::filesystem::create_directories(dir_);
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(savePng(testPicture(300 + 10 * i, 200, i * 50), dir_ + "/pic" + std::to_string(i) + ".png"));
        FileUtils::instance().setSearchPaths({dir_});
        TextureCache::instance().removeAll();
    }
    void TearDown() override {
        SceneTest::TearDown();
        TextureCache::instance().removeAll();
        std::filesystem::remove_all(dir_);
    }
    // A still scene of pictures `first`..`last`, turned and scaled; one of them hidden.
    static Scene* sceneOf(int first, int last) {
        Scene* scene = Scene::create();
        for (int i = first; i <= last; ++i) {
            Sprite* s = Sprite::create("pic" + std::to_string(i) + ".png");
            s->setPosition(Vec2(200.5f + 150 * i, 300.25f + 40 * i));
            s->setScale(1.1f);
            s->setRotation(float(7 * i));
            scene->addChild(s);
        }
        Sprite* hidden = Sprite::create("pic" + std::to_string(last) + ".png");
        hidden->setVisible(false);
        scene->addChild(hidden, -1);
        return scene;
    }
    static Texture* texture(int i) { return TextureCache::instance().find("pic" + std::to_string(i) + ".png"); }
    static const Image& drawn() {
        Director::instance().drawScene();
        return Director::instance().frame();
    }
    // The frame of a fade at darkness `alpha` over `scene`, drawn directly.
    static Image fadedFrame(Scene* scene, uint8_t alpha) {
        Renderer r;
        Image out(1024, 768);
        r.beginFrame(out);
        r.clear(Color4F{0, 0, 0, 1});
        scene->visitStandalone(r);
        if (alpha) r.drawSolid(Affine::identity(), Size(1024, 768), Color3B{0, 0, 0}, alpha, BlendFunc::normal());
        r.endFrame();
        return out;
    }
    // A scene showing `picture` over the whole frame.
    static Scene* sceneShowingPicture(const Image& picture) {
        auto* t = new Texture(Image(picture));
        Scene* scene = Scene::create();
        Sprite* s = Sprite::createWithTexture(t);
        t->release();
        s->setPosition(Vec2(512, 384));
        scene->addChild(s);
        return scene;
    }
    static uint8_t darkness(const TransitionScene& t) {
        const float p = t.progress();
        return uint8_t(std::lround(std::clamp(p < 0.5f ? p * 2 : (1 - p) * 2, 0.0f, 1.0f) * 255));
    }

    std::string dir_;
};

TEST_F(FrozenSceneTest, FadeShowsTheLeftSceneAsItLookedWhileItsPixelsAreFreed) {
    Scene* first = sceneOf(0, 2);
    first->retain();
    run(first);
    frames(2);
    const Image before = drawn();
    for (int i = 0; i <= 2; ++i) ASSERT_TRUE(texture(i)->isReady());

    Scene* look = sceneShowingPicture(before);
    look->retain();
    Director& d = Director::instance();
    d.freezeShownScene();
    // Pictures 0-2 go, the hidden one too; the next scene shares picture 2 and brings 3.
    for (int i = 0; i <= 2; ++i) EXPECT_TRUE(texture(i)->pixelsGivenBack()) << i;
    Scene* second = sceneOf(2, 3);
    second->retain();
    EXPECT_FALSE(texture(2)->pixelsGivenBack()) << "asked for again by the next scene: decoded again";
    auto* fade = TransitionFade::create(1.0f, second);
    fade->retain();
    d.replaceScene(fade);
    int compared = 0;
    for (int f = 0; f < 70; ++f) {
        frames(1);
        const Image& frame = drawn();
        if (fade->progress() < 0.5f) {
            EXPECT_EQ(frame.pixels, fadedFrame(look, darkness(*fade)).pixels) << "frame " << f;
            EXPECT_TRUE(texture(0)->pixelsGivenBack()) << "nothing drew the left scene's own pictures";
            ++compared;
        } else if (d.isInTransition()) {
            EXPECT_EQ(frame.pixels, fadedFrame(second, darkness(*fade)).pixels) << "frame " << f;
        }
    }
    EXPECT_GT(compared, 20);
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(d.getRunningScene(), second);
    // The scene's pictures read from their files again are the same pixels.
    for (int i = 0; i <= 2; ++i) {
        Image file;
        ASSERT_TRUE(loadImageFile(dir_ + "/pic" + std::to_string(i) + ".png", file));
        EXPECT_EQ(texture(i)->image().pixels, file.pixels) << i;
    }
    EXPECT_EQ(fadedFrame(first, 0).pixels, before.pixels);
    first->release();
    second->release();
    look->release();
    fade->release();
}

// At a render scale the left scene's picture is the frame as it was, every pixel of it, shown
// under the fade's darkness; a scene frozen before any frame was drawn is drawn at the scale.
TEST_F(FrozenSceneTest, AtARenderScaleTheFadeShowsTheFrameAsItWas) {
    Director& d = Director::instance();
    d.setRenderScale(2);
    for (const bool drawnBefore : {true, false}) {
        SCOPED_TRACE(drawnBefore ? "the last frame drawn" : "no frame drawn");
        run(sceneOf(0, 2));
        frames(2);
        Renderer own;
        own.setDamageTracking(false);
        Image before(2048, 1536);
        d.drawScene(own, before);
        if (drawnBefore) EXPECT_EQ(drawn().pixels, before.pixels);
        d.freezeShownScene();
        auto* fade = TransitionFade::create(1.0f, sceneOf(3, 3));
        d.replaceScene(fade);
        int compared = 0;
        for (int f = 0; f < 25; ++f) {
            frames(1);
            const Image& frame = drawn();
            ASSERT_EQ(frame.width, 2048);
            if (fade->progress() >= 0.5f) break;
            Image expected = before;
            const uint32_t a = darkness(*fade);
            for (uint32_t& px : expected.pixels) {
                const auto keep = [&](int shift) { return (((px >> shift) & 255) * (255 - a) + 127) / 255 << shift; };
                px = keep(0) | keep(8) | keep(16) | (((px >> 24) * (255 - a) + 127) / 255 + a) << 24;
            }
            EXPECT_EQ(frame.pixels, expected.pixels) << "frame " << f;
            ++compared;
        }
        EXPECT_GT(compared, 10);
        frames(60);
        d.reset();
    }
}

TEST_F(FrozenSceneTest, FreezeWithoutASceneChangeShowsTheSceneAgain) {
    run(sceneOf(0, 1));
    frames(2);
    const Image before = drawn();
    Director::instance().freezeShownScene();
    ASSERT_TRUE(texture(0)->pixelsGivenBack());
    frames(1);  // no scene change came: the pictures are queued to be decoded again
    EXPECT_FALSE(texture(0)->pixelsGivenBack());
    EXPECT_EQ(drawn().pixels, before.pixels);
    // A scene change without a transition after a freeze leaves at once, as ever.
    Director::instance().freezeShownScene();
    Director::instance().replaceScene(sceneOf(2, 3));
    frames(1);
    EXPECT_FALSE(Director::instance().isInTransition());
    EXPECT_EQ(drawn().pixels, fadedFrame(Director::instance().getRunningScene(), 0).pixels);
}

TEST_F(FrozenSceneTest, PixelsAskedForWhileGivenBackAreReadAgainAtOnce) {
    run(sceneOf(0, 0));
    frames(1);
    drawn();
    Texture* t = texture(0);
    const std::vector<uint32_t> pixels = t->image().pixels;
    const Rect bounds = t->visibleBounds();
    ASSERT_TRUE(t->givePixelsBack());
    EXPECT_TRUE(t->image().pixels.empty() == false);
    EXPECT_EQ(t->image().pixels, pixels);
    EXPECT_EQ(t->visibleBounds(), bounds);
    EXPECT_EQ(t->pixelsWide(), 300);

    // A file written anew while its pixels were away: the new picture, scanned anew.
    ASSERT_TRUE(t->givePixelsBack());
    Image smaller(40, 30, 0);
    smaller.row(10)[20] = packRGBA(255, 255, 255, 255);
    ASSERT_TRUE(savePng(smaller, dir_ + "/pic0.png"));
    EXPECT_EQ(t->image().pixels, smaller.pixels);
    EXPECT_EQ(t->visibleBounds(), Rect(19, 9, 3, 3));

    // Pixels never asked for go too, decoded or still waiting for a worker.
    Image third;
    ASSERT_TRUE(loadImageFile(dir_ + "/pic3.png", third));
    ImageDecodeQueue::instance().hold(true);
    Texture* waiting = TextureCache::instance().addImage("pic3.png");
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->givePixelsBack());
    ImageDecodeQueue::instance().hold(false);
    ImageDecodeQueue::instance().waitUntilIdle();
    EXPECT_EQ(waiting->pixelsWide(), 330);
    EXPECT_EQ(TextureCache::instance().addImage("pic3.png"), waiting);
    EXPECT_FALSE(waiting->pixelsGivenBack()) << "asked for again: queued";
    ImageDecodeQueue::instance().waitUntilIdle();
    ASSERT_TRUE(waiting->givePixelsBack());
    EXPECT_EQ(waiting->image().pixels, third.pixels);

    // Made-up textures and render targets keep theirs.
    auto* made = new Texture(Image(4, 4, 0xFF00FF00u));
    EXPECT_FALSE(made->givePixelsBack());
    made->release();
}

TEST_F(FrozenSceneTest, WithoutWorkersWaitingPicturesAreDecodedAFewAtATime) {
    ImageDecodeQueue queue(0);
    std::vector<std::shared_ptr<ImageDecodeJob>> jobs;
    for (int i = 0; i < 4; ++i) {
        const std::string path = dir_ + "/pic" + std::to_string(i) + ".png";
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(FileUtils::readFile(path, bytes));
        jobs.push_back(std::make_shared<ImageDecodeJob>(path, std::move(bytes)));
        queue.push(jobs.back());
    }
    jobs[1]->finish();  // needed first: decoded by its owner
    jobs[2].reset();    // its texture went away: dropped
    queue.hold(true);
    EXPECT_EQ(queue.decodeWaiting(std::chrono::seconds(1)), 0);
    queue.hold(false);
    queue.waitUntilIdle();  // returns: nothing decodes on its own
    EXPECT_FALSE(jobs[0]->done());
    EXPECT_EQ(queue.decodeWaiting(std::chrono::microseconds(0)), 0) << "no budget, nothing started";
    EXPECT_EQ(queue.decodeWaiting(std::chrono::seconds(1)), 2);
    EXPECT_TRUE(jobs[0]->done());
    EXPECT_TRUE(jobs[3]->done());
    Image file;
    ASSERT_TRUE(loadImageFile(dir_ + "/pic3.png", file));
    EXPECT_EQ(jobs[3]->image().pixels, file.pixels);
    EXPECT_EQ(queue.decodeWaiting(std::chrono::seconds(1)), 0);
}

}  // namespace
}  // namespace eng
