// A frame is drawn only where it changed since the frame before: whatever changes in the scene
// (a node moved, turned, faded, tinted, hidden, added, removed or put in front; another picture,
// new text, a render texture drawn into, a scissor), the frame equals the frame drawn whole, and a
// frame in which nothing changed draws no pixel. The same holds for a frame drawn larger than
// the design (a render scale), where the damage is in the frame's own pixels.
#include <functional>

#include "SceneTestSupport.h"
#include "engine/actions/TransformActions.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace eng {
namespace {

// A picture with a pattern, so that any shift or resampling shows; clear around its middle.
Image pattern(int w, int h, uint8_t tint) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool hole = std::abs(x - w / 2) < w / 8 && std::abs(y - h / 2) < h / 8;
            const uint8_t a = hole ? 0 : uint8_t(128 + (x * 7 + y * 3) % 128);
            img.row(y)[x] = packRGBA(uint8_t(a * ((x * 5) % 256) / 255), uint8_t(a * tint / 255),
                                     uint8_t(a * ((y * 9) % 256) / 255), a);
        }
    return img;
}

using test::ClipNode;
using test::spriteOf;

class FrameDamageTest : public test::SceneTest, public ::testing::WithParamInterface<float> {
public:  // the cases change the scene through it
    void SetUp() override {
        SceneTest::SetUp();
        Director::instance().setRenderScale(GetParam());
        Renderer::instance().setDamageTracking(true);
        whole_.setDamageTracking(false);
        scene = Scene::create();
        Sprite* back = spriteOf(Image(1024, 768, packRGBA(40, 60, 80, 255)));
        back->setAnchorPoint(Vec2(0, 0));
        scene->addChild(back, -10);
        a = spriteOf(pattern(120, 90, 200));
        a->setPosition(200, 300);
        scene->addChild(a, 1);
        b = spriteOf(pattern(100, 100, 90));
        b->setPosition(250, 320);
        b->setRotation(20);
        scene->addChild(b, 2);
        child = spriteOf(pattern(40, 30, 30));
        child->setPosition(10, 10);
        b->addChild(child);
        label = Label::create("Tiara", "Arial", 40);
        label->setPosition(700, 600);
        scene->addChild(label, 3);
        canvas = RenderTexture::create(80, 60);
        canvas->setPosition(800, 200);
        scene->addChild(canvas, 4);
        clip = ClipNode::create(Rect(300, 200, 150, 120));
        scene->addChild(clip, 5);
        clipped = spriteOf(pattern(200, 200, 250));
        clipped->setPosition(380, 260);
        clip->addChild(clipped);
        other = new Texture(pattern(120, 90, 20));
        run(scene);
        frames(1);
    }
    void TearDown() override {
        other->release();
        SceneTest::TearDown();
    }

    // Draws the frame; it must equal the frame drawn whole by a renderer of its own.
    const PixelRegion& drawAndCompare() {
        Director& d = Director::instance();
        d.drawScene();
        Image expected(d.frame().width, d.frame().height);
        d.drawScene(whole_, expected);
        EXPECT_TRUE(d.frame().pixels == expected.pixels) << "the frame differs from its whole redraw";
        return Renderer::instance().frameDamage();
    }

    // A rectangle of design pixels (y down) in frame pixels.
    static PixelRect inFrame(PixelRect r) {
        const Vec2 s = Director::instance().frameScale();
        return {int(r.x * s.x), int(r.y * s.y), int(r.w * s.x), int(r.h * s.y)};
    }
    static bool coversFrame(const PixelRegion& damage) {
        return damage.covers(Director::instance().frame().width, Director::instance().frame().height);
    }

    Renderer whole_;
    Scene* scene = nullptr;
    Sprite *a = nullptr, *b = nullptr, *child = nullptr, *clipped = nullptr;
    Label* label = nullptr;
    RenderTexture* canvas = nullptr;
    ClipNode* clip = nullptr;
    Texture* other = nullptr;
};

TEST_P(FrameDamageTest, EveryChangeIsRedrawnAndNothingElse) {
    struct Case {
        const char* what;
        std::function<void(FrameDamageTest&)> change;
        bool redraws;
    };
    const Case cases[] = {
        {"nothing", [](FrameDamageTest&) {}, false},
        {"the same position again", [](FrameDamageTest& t) { t.a->setPosition(200, 300); }, false},
        {"moved by half a pixel", [](FrameDamageTest& t) { t.a->setPosition(200.5f, 300); }, true},
        {"moved far", [](FrameDamageTest& t) { t.a->setPosition(900, 100); }, true},
        {"turned", [](FrameDamageTest& t) { t.b->setRotation(21); }, true},
        {"scaled", [](FrameDamageTest& t) { t.a->setScale(1.01f); }, true},
        {"faded", [](FrameDamageTest& t) { t.a->setOpacity(128); }, true},
        {"tinted", [](FrameDamageTest& t) { t.b->setColor({255, 128, 0}); }, true},
        {"hidden", [](FrameDamageTest& t) { t.a->setVisible(false); }, true},
        {"parent hidden", [](FrameDamageTest& t) { t.b->setVisible(false); }, true},
        {"child moved", [](FrameDamageTest& t) { t.child->setPosition(12, 9); }, true},
        {"added", [](FrameDamageTest& t) {
             Sprite* s = spriteOf(pattern(30, 30, 60));
             s->setPosition(500, 500);
             t.scene->addChild(s, 1);
         }, true},
        {"removed", [](FrameDamageTest& t) { t.a->removeFromParent(); }, true},
        {"put behind", [](FrameDamageTest& t) { t.b->setLocalZOrder(0); }, true},
        {"another picture", [](FrameDamageTest& t) { t.a->setTexture(t.other); }, true},
        {"flipped", [](FrameDamageTest& t) { t.a->setFlippedX(true); }, true},
        {"other additive blend", [](FrameDamageTest& t) { t.a->setBlendFunc(BlendFunc::additive()); }, true},
        {"new text", [](FrameDamageTest& t) { t.label->setString("Dash"); }, true},
        {"render texture drawn into", [](FrameDamageTest& t) {
             Sprite* s = spriteOf(pattern(20, 20, 120));
             s->setPosition(30, 30);
             t.canvas->begin();
             s->visitStandalone();
             t.canvas->end();
         }, true},
        {"render texture cleared", [](FrameDamageTest& t) { t.canvas->clear(1, 0, 0, 1); }, true},
        {"clipped child moved", [](FrameDamageTest& t) { t.clipped->setPosition(390, 270); }, true},
        {"clip window moved", [](FrameDamageTest& t) { t.clip->window = Rect(310, 200, 150, 120); }, true},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) {
            // A scene of its own for each case.
            TearDown();
            SetUp();
        }
        first = false;
        drawAndCompare();
        // A frame like the one before draws nothing.
        const long long before = Renderer::instance().framePixelsDrawn();
        EXPECT_TRUE(drawAndCompare().empty());
        EXPECT_EQ(Renderer::instance().framePixelsDrawn(), before);
        c.change(*this);
        AutoreleasePool::instance().drain();
        const PixelRegion& damage = drawAndCompare();
        EXPECT_EQ(!damage.empty(), c.redraws);
        EXPECT_FALSE(coversFrame(damage)) << "a small change redraws a part of the frame";
    }
}

TEST_P(FrameDamageTest, MovingNodesGiveTheWholeFramesPixelsFrameAfterFrame) {
    a->runAction(MoveBy::create(1, Vec2(333.3f, -77.7f)));
    b->runAction(RotateBy::create(1, 170));
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        Director::instance().step(test::kFrame);
        if (i == 20) scene->addChild(spriteOf(pattern(50, 50, 10)), 3);
        drawAndCompare();
    }
}

TEST_P(FrameDamageTest, AFrameDrawnSomeOtherWayIsRedrawnWhole) {
    drawAndCompare();
    // A renderer that stops tracking, a frame drawn elsewhere in between, a new frame image.
    Renderer::instance().setDamageTracking(false);
    EXPECT_TRUE(coversFrame(drawAndCompare()));
    Renderer::instance().setDamageTracking(true);
    EXPECT_TRUE(coversFrame(drawAndCompare()));
    EXPECT_TRUE(drawAndCompare().empty());
    Director::instance().setDesignResolutionSize(1024, 768);
    EXPECT_TRUE(coversFrame(drawAndCompare()));
    // Everything redrawn since it was last asked for, for the window to show.
    Renderer::instance().takeDamage();
    a->setPosition(10, 10);
    drawAndCompare();
    b->setPosition(900, 700);
    drawAndCompare();
    const PixelRegion shown = Renderer::instance().takeDamage();
    EXPECT_TRUE(shown.intersects(inFrame({0, 700, 100, 68})));
    EXPECT_TRUE(shown.intersects(inFrame({880, 40, 40, 40})));
    EXPECT_TRUE(Renderer::instance().takeDamage().empty());
}

// Scale 1 (the design frame), a fractional scale (edges off whole pixels) and twice the design.
// A picture of the scene (a screen saved, a button or two hidden) equals the scene drawn whole
// into a picture of its own, whether it is made from the last frame (a frame at scale 1 that
// still holds what it drew) or drawn whole; a render texture drawn while the picture is drawn
// and a clear of the picture are drawn as they come.
TEST_P(FrameDamageTest, APictureOfTheSceneEqualsTheSceneDrawnWhole) {
    struct Case {
        const char* what;
        std::function<void(FrameDamageTest&)> change;
    };
    const Case cases[] = {
        {"as the frame shows", [](FrameDamageTest&) {}},
        {"a node hidden", [](FrameDamageTest& t) { t.a->setVisible(false); }},
        {"a node moved", [](FrameDamageTest& t) { t.b->setRotation(33); }},
        {"new text", [](FrameDamageTest& t) { t.label->setString("Dash"); }},
        {"the background gone", [](FrameDamageTest& t) { t.scene->getChildren().front()->setVisible(false); }},
    };
    auto wholePicture = [&] {
        Image expected(1024, 768);
        whole_.pushTarget(&expected);
        scene->visitStandalone(whole_);
        whole_.popTarget();
        return expected;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawAndCompare();
        c.change(*this);
        const Image expected = wholePicture();
        const Image picture = Renderer::instance().drawPicture(1024, 768, [&] { scene->visitStandalone(); });
        EXPECT_TRUE(picture.pixels == expected.pixels);
    }
    // Drawn from the frame at scale 1: a frame pixel no quad of the picture changes is copied.
    scene->getChildren().front()->setVisible(true);
    drawAndCompare();
    Image& frame = const_cast<Image&>(Director::instance().frame());
    const uint32_t marked = packRGBA(1, 2, 3, 255), before = frame.at(5, 5);
    frame.row(5)[5] = marked;
    Image picture = Renderer::instance().drawPicture(1024, 768, [&] { scene->visitStandalone(); });
    EXPECT_EQ(picture.at(5, 5), GetParam() == 1.0f ? marked : before);
    frame.markChanged();
    picture = Renderer::instance().drawPicture(1024, 768, [&] { scene->visitStandalone(); });
    EXPECT_EQ(picture.at(5, 5), before) << "a frame changed since it was drawn is not copied";

    // A render texture drawn into while the picture is drawn, after the picture showed it.
    canvas->clear(0, 1, 0, 1);
    auto drawnInBetween = [&](Renderer& r) {
        scene->visitStandalone(r);
        Sprite* s = spriteOf(pattern(20, 20, 120));
        s->setPosition(30, 30);
        canvas->begin();
        s->visitStandalone();
        canvas->end();
        canvas->visitStandalone(r);
    };
    drawAndCompare();
    Image expected(1024, 768);
    whole_.pushTarget(&expected);
    drawnInBetween(whole_);
    whole_.popTarget();
    canvas->clear(0, 1, 0, 1);
    drawAndCompare();
    picture = Renderer::instance().drawPicture(1024, 768, [&] { drawnInBetween(Renderer::instance()); });
    EXPECT_TRUE(picture.pixels == expected.pixels) << "render texture drawn in between";
    // A clear of the picture while it is drawn.
    picture = Renderer::instance().drawPicture(1024, 768, [&] {
        scene->visitStandalone();
        Renderer::instance().clear(Color4F{0, 0, 1, 0.5f});
        a->visitStandalone();
    });
    whole_.pushTarget(&expected);
    whole_.clear(Color4F{0, 0, 1, 0.5f});
    a->visitStandalone(whole_);
    whole_.popTarget();
    EXPECT_TRUE(picture.pixels == expected.pixels) << "cleared in between";
}

INSTANTIATE_TEST_SUITE_P(RenderScales, FrameDamageTest, ::testing::Values(1.0f, 1.5f, 2.0f),
                         [](const ::testing::TestParamInfo<float>& i) {
                             return "x" + std::to_string(int(i.param * 10));
                         });

}  // namespace
}  // namespace eng
