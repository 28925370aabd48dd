// The mask node on pixels: the hole its mask cuts, a mask that touches nothing, mask() against
// maskWithoutClear() and reDrawMask(), the result shown over a scene, and null inputs.
#include "MaskNode.h"
#include "WidgetTest.h"
#include "engine/render/Texture.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace widgets {
namespace {

// Builds small one-colour sprites, has a MaskNode combine them in its own texture, and reads
// single pixels back to tell hole, object, background and untouched area apart. The fixture keeps
// the three input sprites in fields, so a test can move one after the node has been made and then
// choose which drawing call to run. The texture changes only through those calls, so a test that
// looks at the frame also has to draw the scene. The parameterised cases at the end leave out
// inputs and expect a log message and an empty texture.
const Rgba kClear{0, 0, 0, 0}, kRedPx{255, 0, 0, 255}, kGreenPx{0, 255, 0, 255}, kWhitePx{255, 255, 255, 255},
    kBluePx{0, 0, 255, 255};

class MaskTest : public WidgetTest {
protected:
    // A sprite of one colour made in memory, centred on `at`.
    static eng::Sprite* solid(int w, int h, Rgba c, eng::Vec2 at) {
        // Pixels are stored with colour already multiplied by alpha, hence premultiply. The new
        // texture starts with one reference held here; it is given back only after the sprite has
        // been made from it.
        auto* tex = new eng::Texture(eng::Image(w, h, eng::premultiply(eng::packRGBA(c.r, c.g, c.b, c.a))));
        eng::Sprite* s = eng::Sprite::createWithTexture(tex);
        tex->release();
        s->setPosition(at);
        return s;
    }

    // Background 400 x 300 red over (100..500, 150..450), object 100 x 100 green around
    // (300, 300), an opaque 50 x 50 mask on the object's centre.
    MaskNode* make() {
        // Calling this again replaces the three fields, so a test that needs two nodes over the
        // same sprites makes the second one with createMaskForObject directly.
        background = solid(400, 300, kRedPx, {300, 300});
        object = solid(100, 100, kGreenPx, {300, 300});
        maskSprite = solid(50, 50, kWhitePx, {300, 300});
        return MaskNode::createMaskForObject(background, object, maskSprite);
    }

    // The texture is as large as the scene and centred in it, so scene positions serve as pixel
    // coordinates without conversion.
    static Rgba at(MaskNode* node, int x, int y) { return Rgba::of(pixelAt(node->getMasked()->image(), x, y)); }

    eng::Sprite* background = nullptr;
    eng::Sprite* object = nullptr;
    eng::Sprite* maskSprite = nullptr;
};

// The mask covers 275 to 325 on both axes, so (276, 324) is just inside a corner of the hole. At x
// = 330 the point has left the mask but is still on the object, which ends at 350. (150, 200) is
// on the background alone and (700, 600) is outside all three sprites. A tolerance of 0 demands
// the exact colour.
TEST_F(MaskTest, OpaqueMaskLeavesATransparentHoleAndTheRestUnchanged) {
    MaskNode* node = make();
    EXPECT_EQ(node->getMasked()->pixelsWide(), 1024);
    EXPECT_EQ(node->getMasked()->pixelsHigh(), 768);
    EXPECT_EQ(node->getMasked()->getPosition(), eng::Vec2(512, 384));
    EXPECT_EQ(node->getMasked()->getParent(), node);
    node->mask();
    EXPECT_EQ(at(node, 300, 300).a, 0);
    EXPECT_EQ(at(node, 276, 324).a, 0);
    EXPECT_TRUE(at(node, 330, 300).near(kGreenPx, 0));
    EXPECT_TRUE(at(node, 150, 200).near(kRedPx, 0));
    EXPECT_TRUE(at(node, 700, 600).near(kClear, 0));
}

TEST_F(MaskTest, MaskOutsideTheInputsChangesNothing) {
    MaskNode* node = make();
    // The mask now covers 875 to 925 by 675 to 725, well clear of the background, which ends at
    // (500, 450).
    maskSprite->setPosition(900, 700);
    node->mask();
    // The same inputs under a mask that is transparent everywhere.
    MaskNode* reference = MaskNode::createMaskForObject(background, object, solid(50, 50, kClear, {300, 300}));
    reference->mask();
    EXPECT_EQ(node->getMasked()->image().pixels, reference->getMasked()->image().pixels);
}

TEST_F(MaskTest, MaskClearsFirstWhileMaskWithoutClearDrawsOverTheOldResult) {
    MaskNode* cleared = make();
    MaskNode* drawnOver = MaskNode::createMaskForObject(background, object, maskSprite);
    // White fills the whole texture first. The inputs never reach (700, 600), so that pixel later
    // tells whether the old contents were cleared.
    cleared->maskWithClear(1, 1, 1, 1);
    drawnOver->maskWithClear(1, 1, 1, 1);
    ASSERT_TRUE(at(cleared, 700, 600).near(kWhitePx, 0));

    // Both nodes were made from the same mask sprite, so one move shifts the cut for both. It now
    // spans x 125 to 175, left of the object, which starts at 250.
    maskSprite->setPosition(150, 300);  // over the background only
    cleared->mask();
    drawnOver->maskWithoutClear();
    for (MaskNode* n : {cleared, drawnOver}) {
        EXPECT_TRUE(at(n, 300, 300).near(kGreenPx, 0));  // the old hole is filled by the object again
        EXPECT_EQ(at(n, 150, 300).a, 0);                 // and the new one cut
    }
    EXPECT_TRUE(at(cleared, 700, 600).near(kClear, 0));
    EXPECT_TRUE(at(drawnOver, 700, 600).near(kWhitePx, 0));

    // mask() again gives the same result.
    std::vector<uint32_t> before = cleared->getMasked()->image().pixels;
    cleared->mask();
    EXPECT_EQ(cleared->getMasked()->image().pixels, before);
}

TEST_F(MaskTest, ReDrawMaskCutsAgainWithoutTheInputsAndKeepsTheColours) {
    MaskNode* node = make();
    node->mask();
    maskSprite->setPosition(150, 300);
    node->reDrawMask();
    // Only the mask is drawn again. The background and object are not, so the first hole stays
    // open beside the new one.
    EXPECT_EQ(at(node, 300, 300).a, 0);  // not refilled
    // Only alpha is written: the red is still there, now with alpha 0.
    uint32_t cut = pixelAt(node->getMasked()->image(), 150, 300);
    EXPECT_EQ(eng::pixelA(cut), 0);
    EXPECT_EQ(eng::pixelR(cut), 255);
}

TEST_F(MaskTest, MovingTheObjectWithoutRedrawingLeavesTheTexture) {
    MaskNode* node = make();
    eng::Layer* room = eng::Layer::create();
    room->addChild(node);
    run(room);
    node->mask();
    std::vector<uint32_t> before = node->getMasked()->image().pixels;
    // At (450, 200) the object would cover 400 to 500 by 150 to 250, which is red in the texture,
    // so a redraw during these frames would change the pixels.
    object->setPosition(450, 200);
    frames(3);
    EXPECT_EQ(node->getMasked()->image().pixels, before);
}

TEST_F(MaskTest, ShownOverASceneTheHoleShowsWhatLiesBelow) {
    eng::Layer* room = eng::Layer::create();
    room->addChild(eng::LayerColor::create(eng::Color3B{0, 0, 255}, 255, 1024, 768));
    MaskNode* node = make();
    room->addChild(node);
    run(room);
    node->mask();
    // mask() changes only the node's texture; the scene has to be drawn before the frame can show
    // it.
    eng::Director::instance().drawScene();
    const eng::Image& frame = eng::Director::instance().frame();
    // The cut colours stay in the texture; its blend keeps them from showing.
    EXPECT_TRUE(Rgba::of(pixelAt(frame, 300, 300)).near(kBluePx));
    EXPECT_TRUE(Rgba::of(pixelAt(frame, 330, 300)).near(kGreenPx));
    EXPECT_TRUE(Rgba::of(pixelAt(frame, 150, 200)).near(kRedPx));
    EXPECT_TRUE(Rgba::of(pixelAt(frame, 700, 600)).near(kBluePx));
}

TEST_F(MaskTest, ReplacingTheTextureKeepsOneReferenceOnEach) {
    MaskNode* node = make();
    eng::RenderTexture* old = node->getMasked();
    // This extra reference keeps the old texture alive after the node drops it, so that its parent
    // and count can still be read. The release at the end of the test balances it.
    old->retain();
    const int oldCount = old->refCount();
    eng::RenderTexture* fresh = eng::RenderTexture::create(1024, 768);
    const int freshCount = fresh->refCount();
    node->setMasked(fresh);
    EXPECT_EQ(node->getMasked(), fresh);
    EXPECT_EQ(fresh->getParent(), node);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(old->refCount(), oldCount - 2);  // the node's reference and its place as a child
    const int held = fresh->refCount();
    EXPECT_EQ(held, freshCount + 2);
    // Setting the texture already held must leave its count alone: a reference gained here would
    // leak, and one lost could free a texture still in use.
    node->setMasked(fresh);
    EXPECT_EQ(fresh->refCount(), held);
    old->release();
}

struct NullCase {
    // False means that a null pointer is passed for that sprite; message is the text the log must
    // then contain.
    bool object, mask;
    const char* message;
};

class MaskNullTest : public MaskTest, public ::testing::WithParamInterface<NullCase> {};

// The background is valid in each case, and creation still returns a node, so the three drawing
// calls can be tried on it. The blue layer must then show through at the centre.
TEST_P(MaskNullTest, NullInputIsReportedAndDrawsNothing) {
    const NullCase& c = GetParam();
    eng::Layer* room = eng::Layer::create();
    room->addChild(eng::LayerColor::create(eng::Color3B{0, 0, 255}, 255, 1024, 768));
    MaskNode* node = MaskNode::createMaskForObject(solid(400, 300, kRedPx, {300, 300}),
                                                   c.object ? solid(100, 100, kGreenPx, {300, 300}) : nullptr,
                                                   c.mask ? solid(50, 50, kWhitePx, {300, 300}) : nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(logged(c.message));
    room->addChild(node);
    run(room);
    node->mask();
    node->maskWithoutClear();
    node->reDrawMask();
    EXPECT_TRUE(logged("nothing is masked"));
    // ASSERT stops at the first wrong pixel; EXPECT could report up to 1024 x 768 = 786432
    // failures.
    for (uint32_t p : node->getMasked()->image().pixels) ASSERT_EQ(p, 0u);
    eng::Director::instance().drawScene();
    EXPECT_TRUE(Rgba::of(pixelAt(eng::Director::instance().frame(), 300, 300)).near(kBluePx));
}

// With both sprites missing, only the message about the mask is required.
INSTANTIATE_TEST_SUITE_P(Inputs, MaskNullTest,
                         ::testing::Values(NullCase{false, true, "Invalid sprite for object"},
                                           NullCase{true, false, "Invalid sprite for mask"},
                                           NullCase{false, false, "Invalid sprite for mask"}));

}  // namespace
}  // namespace widgets
