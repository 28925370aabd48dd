#include <cmath>

#include "SceneTestSupport.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace eng::test {
namespace {

class NodeTest : public SceneTest {};

TEST_F(NodeTest, RotationIsClockwiseAndConversionsRoundTrip) {
    Node* parent = Node::create();
    parent->setPosition(Vec2(100, 100));
    parent->setRotation(90);  // clockwise: +x of the node points down the screen
    Node* child = Node::create();
    child->setPosition(Vec2(10, 0));
    parent->addChild(child);
    Vec2 w = child->convertToWorldSpace(Vec2(0, 0));
    EXPECT_NEAR(w.x, 100, 1e-4);
    EXPECT_NEAR(w.y, 90, 1e-4);
    Vec2 back = parent->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(NodeTest, BoundingBoxUsesAnchorScaleAndRotationInTheParentsSpace) {
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(Vec2(200, 300));
    n->setScale(2.0f, -1.0f);  // a negative scale mirrors; the box stays the same
    Rect b = n->getBoundingBox();
    EXPECT_NEAR(b.origin.x, 100, 1e-4);
    EXPECT_NEAR(b.origin.y, 275, 1e-4);
    EXPECT_NEAR(b.size.width, 200, 1e-4);
    EXPECT_NEAR(b.size.height, 50, 1e-4);
    n->setScale(1);
    n->setRotation(90);
    b = n->getBoundingBox();
    EXPECT_NEAR(b.size.width, 50, 1e-3);
    EXPECT_NEAR(b.size.height, 100, 1e-3);
    EXPECT_TRUE(b.containsPoint(Vec2(200, 300)));
}

TEST_F(NodeTest, ChildrenDrawByZOrderThenArrival) {
    Node* root = Node::create();
    std::vector<Node*> kids;
    const int zs[] = {2, -1, 0, 2, 0};
    for (int z : zs) {
        Node* c = Node::create();
        root->addChild(c, z);
        kids.push_back(c);
    }
    root->sortChildren();
    std::vector<Node*> expected = {kids[1], kids[2], kids[4], kids[0], kids[3]};
    EXPECT_EQ(root->getChildren(), expected);
    kids[1]->setLocalZOrder(2);  // a reorder counts as a new arrival among equals
    root->sortChildren();
    EXPECT_EQ(root->getChildren().back(), kids[1]);
}

TEST_F(NodeTest, MissingImageGivesAnEmptySpriteAndOneLogLine) {
    Sprite* s = Sprite::create("no such picture.png");
    Sprite* t = Sprite::create("no such picture.png");
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_EQ(t->getContentSize(), Size(0, 0));
    EXPECT_EQ(s->inspectImage(), "no such picture.png");
    int mentions = 0;
    for (const auto& l : logLines()) mentions += l.find("no such picture.png") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

// Draws a red square sprite into a render texture through a rotated parent and reads it back.
TEST_F(NodeTest, RenderTextureDrawsNodesWithTheirOwnTransformOnly) {
    auto* tex = new Texture(Image(10, 10, packRGBA(255, 0, 0, 255)), "red");
    Sprite* red = Sprite::createWithTexture(tex);
    tex->release();
    red->setPosition(Vec2(20, 30));  // centre of the square, y up
    Node* parent = Node::create();
    parent->setPosition(Vec2(500, 500));
    parent->setRotation(45);
    parent->addChild(red);

    RenderTexture* rt = RenderTexture::create(64, 64);
    rt->beginWithClear(0, 0, 1, 1);
    red->visitStandalone();
    rt->end();
    const Image& img = rt->image();
    // (20, 30) in points is row 64 - 30 = 34 from the top.
    EXPECT_EQ(img.at(20, 34), packRGBA(255, 0, 0, 255));
    EXPECT_EQ(img.at(20, 40), packRGBA(0, 0, 255, 255));
    EXPECT_EQ(img.at(14, 34), packRGBA(0, 0, 255, 255));
    EXPECT_EQ(img.at(16, 30), packRGBA(255, 0, 0, 255));
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// A 7 x 7 image whose corners are red, edges green and centre blue, stretched to 21 x 11.
TEST_F(NodeTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    Image img(7, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            bool ex = x < 2 || x > 4, ey = y < 2 || y > 4;
            img.pixels[y * 7 + x] = ex && ey ? packRGBA(255, 0, 0, 255)
                                    : ex || ey ? packRGBA(0, 255, 0, 255)
                                               : packRGBA(0, 0, 255, 255);
        }
    auto* tex = new Texture(img, "nine.png");
    TextureCache::instance().addTexture("nine.png", tex);
    tex->release();
    NineSliceSprite* s = NineSliceSprite::create("nine.png", Rect(2, 2, 3, 3));
    s->setPreferredSize(Size(21, 11));
    s->setAnchorPoint(Vec2(0, 0));
    RenderTexture* rt = RenderTexture::create(21, 11);
    rt->beginWithClear(0, 0, 0, 0);
    s->visitStandalone();
    rt->end();
    const Image& out = rt->image();
    const uint32_t red = packRGBA(255, 0, 0, 255), green = packRGBA(0, 255, 0, 255), blue = packRGBA(0, 0, 255, 255);
    EXPECT_EQ(out.at(0, 0), red);
    EXPECT_EQ(out.at(1, 1), red);
    EXPECT_EQ(out.at(20, 10), red);
    EXPECT_EQ(out.at(19, 0), red);
    EXPECT_EQ(out.at(10, 0), green);  // top edge, stretched
    EXPECT_EQ(out.at(0, 5), green);   // left edge
    EXPECT_EQ(out.at(10, 5), blue);   // centre
    EXPECT_EQ(out.at(3, 3), blue);
    EXPECT_EQ(out.at(17, 7), blue);
    TextureCache::instance().removeAll();
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// Nested clips: the inner window shows only where it overlaps the outer one, and each pop
// brings back the clip that was on before it.
TEST_F(NodeTest, NestedScissorsIntersectAndPopBackToTheOuterClip) {
    Renderer& r = Renderer::instance();
    RenderTexture* rt = RenderTexture::create(40, 40);
    const uint32_t none = packRGBA(0, 0, 0, 0);
    const Size full(40, 40);
    auto fill = [&](Color3B c) { r.drawSolid(Affine::identity(), full, c, 255, BlendFunc::normal()); };

    rt->beginWithClear(0, 0, 0, 0);
    r.pushScissor(Rect(0, 0, 20, 40));  // left half (points, y up)
    r.pushScissor(Rect(10, 20, 30, 20));  // top right quarter, reaching past the outer window
    fill({255, 0, 0});
    r.popScissor();
    EXPECT_TRUE(r.isScissorOn());
    r.pushScissor(Rect(0, 0, 40, 10));  // bottom strip
    fill({0, 255, 0});
    r.popScissor();
    r.popScissor();
    EXPECT_FALSE(r.isScissorOn());
    rt->end();

    const Image& img = rt->image();
    // Pixel rows count from the top: point y 20..40 is rows 0..19.
    EXPECT_EQ(img.at(15, 5), packRGBA(255, 0, 0, 255));   // inside both
    EXPECT_EQ(img.at(25, 5), none);                      // inner only
    EXPECT_EQ(img.at(5, 5), none);                       // outer only
    EXPECT_EQ(img.at(5, 35), packRGBA(0, 255, 0, 255));  // bottom strip inside the left half
    EXPECT_EQ(img.at(30, 35), none);                     // bottom strip outside the left half
    EXPECT_EQ(img.at(5, 25), none);
}

}  // namespace
}  // namespace eng::test
