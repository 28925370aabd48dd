// The frame's clear is left out only where an opaque picture covers the whole frame: wherever
// any of the clear colour would show, it is there, not what the frame held before.
#include "SceneTestSupport.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

namespace eng {
namespace {

class FrameClearTest : public test::SceneTest {
protected:
    // A scene showing one picture of the frame's size at (x, y) (its lower-left corner).
    static Scene* showing(const Image& picture, float x, float y) {
        auto* texture = new Texture(picture);
        Sprite* s = Sprite::createWithTexture(texture);
        texture->release();
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(Vec2(x, y));
        Scene* scene = Scene::create();
        scene->addChild(s);
        return scene;
    }
    static const Image& draw() {
        Director::instance().drawScene();
        return Director::instance().frame();
    }
};

TEST_F(FrameClearTest, ClearColourShowsWhereverThePictureLeavesAnyOfIt) {
    const uint32_t kBlack = packRGBA(0, 0, 0, 255), kGreen = packRGBA(0, 200, 0, 255);
    const uint32_t kStale = packRGBA(250, 10, 10, 255);
    Image opaque(1024, 768, kGreen);
    Image holed = opaque;
    holed.row(100)[200] = 0;
    Image faint = opaque;
    faint.row(100)[200] = packRGBA(0, 100, 0, 128);
    struct Case {
        const char* what;
        const Image* picture;
        float x, y;
        int px, py;          // a pixel to look at (from the top-left)
        uint32_t expected;
    };
    const Case cases[] = {
        {"covering, opaque", &opaque, 0, 0, 200, 100, kGreen},
        {"a clear texel", &holed, 0, 0, 200, 100, kBlack},
        {"a half-clear texel", &faint, 0, 0, 200, 100, packRGBA(0, 100, 0, 255)},
        {"a pixel short on the left", &opaque, 1, 0, 0, 300, kBlack},
        {"a pixel short at the top", &opaque, 0, -1, 300, 0, kBlack},
        {"a fraction short at the bottom", &opaque, 0.25f, 0.75f, 300, 767, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(showing(Image(1024, 768, kStale), 0, 0));
        frames(1);
        ASSERT_EQ(draw().at(c.px, c.py), kStale);
        Director::instance().replaceScene(showing(*c.picture, c.x, c.y));
        frames(1);
        const Image& frame = draw();
        EXPECT_EQ(frame.at(c.px, c.py), c.expected);
        EXPECT_EQ(frame.at(600, 400), kGreen);
        Director::instance().reset();
    }
}

}  // namespace
}  // namespace eng
