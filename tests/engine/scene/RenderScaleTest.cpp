// A frame drawn at a render scale holds the design frame at that many pixels a point: the same
// scene in the same points, its clip windows scaled, its text set at the scale (sharper than the
// design frame stretched), render textures kept at their own pixels, and touches still given in
// view pixels and taken to the same design points.
#include <cmath>

#include "SceneTestSupport.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace eng {
namespace {

uint8_t channel(uint32_t px, int c) { return uint8_t(px >> (8 * c)); }

// A smooth opaque picture with a few hard edges, as the game's backgrounds are.
Image backdrop(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool band = (x / 128 + y / 96) % 2 == 0;
            img.row(y)[x] = packRGBA(uint8_t(x * 255 / w), uint8_t(band ? 90 : 140), uint8_t(y * 255 / h), 255);
        }
    return img;
}

using test::ClipNode;
using test::spriteOf;

// Each pixel the mean of a `factor` x `factor` block.
Image downsampled(const Image& big, int factor) {
    Image out(big.width / factor, big.height / factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    for (int c = 0; c < 4; ++c) sum[c] += channel(big.at(x * factor + dx, y * factor + dy), c);
            const int n = factor * factor;
            out.row(y)[x] = packRGBA(uint8_t((sum[0] + n / 2) / n), uint8_t((sum[1] + n / 2) / n),
                                     uint8_t((sum[2] + n / 2) / n), uint8_t((sum[3] + n / 2) / n));
        }
    return out;
}

// The design frame stretched to `factor` times its size (what a browser does with a canvas of
// the design size), bilinear with pixel centres kept.
Image stretched(const Image& small, int factor) {
    Image out(small.width * factor, small.height * factor);
    auto at = [&](int x, int y, int c) {
        x = std::clamp(x, 0, small.width - 1), y = std::clamp(y, 0, small.height - 1);
        return float(channel(small.at(x, y), c));
    };
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const float sx = (x + 0.5f) / factor - 0.5f, sy = (y + 0.5f) / factor - 0.5f;
            const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
            const float fx = sx - x0, fy = sy - y0;
            uint8_t v[4];
            for (int c = 0; c < 4; ++c) {
                const float top = at(x0, y0, c) * (1 - fx) + at(x0 + 1, y0, c) * fx;
                const float bottom = at(x0, y0 + 1, c) * (1 - fx) + at(x0 + 1, y0 + 1, c) * fx;
                v[c] = uint8_t(std::lround(top * (1 - fy) + bottom * fy));
            }
            out.row(y)[x] = packRGBA(v[0], v[1], v[2], v[3]);
        }
    return out;
}

struct Difference {
    double mean = 0;      // mean absolute difference per colour channel
    double farShare = 0;  // share of pixels with a channel more than 64 apart
};

Difference differenceOf(const Image& a, const Image& b) {
    Difference d;
    long long sum = 0, far = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            int most = 0;
            for (int c = 0; c < 3; ++c) {
                const int e = std::abs(int(channel(a.at(x, y), c)) - int(channel(b.at(x, y), c)));
                sum += e;
                most = std::max(most, e);
            }
            far += most > 64;
        }
    const double pixels = double(a.width) * a.height;
    d.mean = double(sum) / (3 * pixels);
    d.farShare = double(far) / pixels;
    return d;
}

// How hard the edges inside `r` (frame pixels) are: the sum of squared steps between neighbours
// in the green channel. The same edge spread over twice the pixels gives half.
double edgeEnergy(const Image& img, PixelRect r) {
    double e = 0;
    for (int y = r.y; y < r.y + r.h - 1; ++y)
        for (int x = r.x; x < r.x + r.w - 1; ++x) {
            const int g = channel(img.at(x, y), 1);
            const int right = channel(img.at(x + 1, y), 1) - g, down = channel(img.at(x, y + 1), 1) - g;
            e += double(right * right + down * down);
        }
    return e;
}

class RenderScaleTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Renderer::instance().setDamageTracking(true);
        scene = Scene::create();
        Sprite* back = spriteOf(backdrop(1024, 768));
        back->setAnchorPoint(Vec2(0, 0));
        scene->addChild(back, -10);
        Sprite* tilted = spriteOf(backdrop(160, 120));
        tilted->setPosition(250, 250);
        tilted->setRotation(25);
        scene->addChild(tilted, 1);
        title = Label::create("Tiara Dash", "Arial", 48);
        title->setPosition(512, 640);
        title->setColor({250, 240, 255});
        scene->addChild(title, 2);
        Label* small = Label::create("A small line of text to read", "Arial", 18);
        small->setPosition(700, 420);
        small->setColor({20, 10, 40});
        scene->addChild(small, 2);
        clip = ClipNode::create(Rect(600.25f, 100.5f, 201.5f, 150.25f));
        scene->addChild(clip, 3);
        Sprite* clipped = spriteOf(Image(400, 400, packRGBA(255, 255, 0, 255)));
        clipped->setPosition(700, 175);
        clip->addChild(clipped);
        canvas = RenderTexture::create(120, 60);
        canvas->setPosition(150, 650);
        scene->addChild(canvas, 4);
        run(scene);
        frames(1);
        Label* word = Label::create("Rt", "Arial", 30);
        word->setPosition(60, 30);
        canvas->beginWithClear(0.2f, 0.1f, 0.3f, 1);
        word->visitStandalone();
        canvas->end();
    }

    // The scene drawn into a frame at `scale`.
    Image frameAt(float scale) {
        Director& d = Director::instance();
        d.setRenderScale(scale);
        d.drawScene();
        return d.frame();
    }

    // The title's box in frame pixels (y down) at the frame's current scale, with a margin.
    PixelRect titleBox() const {
        const Vec2 s = Director::instance().frameScale();
        const Size box = title->getContentSize();
        const float x0 = 512 - box.width / 2 - 4, y0 = 768 - 640 - box.height / 2 - 4;
        return {int(x0 * s.x), int(y0 * s.y), int((box.width + 8) * s.x), int((box.height + 8) * s.y)};
    }

    Scene* scene = nullptr;
    Label* title = nullptr;
    ClipNode* clip = nullptr;
    RenderTexture* canvas = nullptr;
};

TEST_F(RenderScaleTest, TheFrameTakesTheScaleAndScaleOneIsTheDesignFrame) {
    Director& d = Director::instance();
    const Image design = frameAt(1);
    EXPECT_EQ(design.width, 1024);
    EXPECT_EQ(design.height, 768);
    const Image twice = frameAt(2);
    EXPECT_EQ(twice.width, 2048);
    EXPECT_EQ(twice.height, 1536);
    // A phone's 844 x 633 letterbox at 3 device pixels a CSS pixel, capped: sides rounded.
    d.setRenderScale(2532.0f / 1024);
    EXPECT_EQ(d.frame().width, 2532);
    EXPECT_EQ(d.frame().height, 1899);
    EXPECT_FLOAT_EQ(d.frameScale().x, 2532.0f / 1024);
    EXPECT_FLOAT_EQ(d.frameScale().y, 1899.0f / 768);
    // Back at 1, every pixel is the design frame's again.
    EXPECT_TRUE(frameAt(1).pixels == design.pixels);
    // The content sizes stay in points.
    EXPECT_EQ(title->getContentSize().width, Label::create("Tiara Dash", "Arial", 48)->getContentSize().width);
}

TEST_F(RenderScaleTest, TwiceTheDesignDownsampledIsCloseToTheDesignFrame) {
    const Image design = frameAt(1);
    const Image twice = frameAt(2);
    const Difference diff = differenceOf(downsampled(twice, 2), design);
    // Pictures are sampled at other points and text is hinted at another size, so single pixels
    // differ at edges; the scene is the same, in the same place.
    EXPECT_LT(diff.mean, 1.5);
    EXPECT_LT(diff.farShare, 0.003);
    std::printf("scale 2 downsampled vs scale 1: mean %.3f levels, %.4f %% of pixels > 64 apart\n", diff.mean,
                100 * diff.farShare);
    // A scale of 3 (a phone's density) agrees as well.
    const Difference third = differenceOf(downsampled(frameAt(3), 3), design);
    EXPECT_LT(third.mean, 1.5);
    EXPECT_LT(third.farShare, 0.003);
}

TEST_F(RenderScaleTest, TextAtTheScaleHasSharperEdgesThanTheDesignFrameStretched) {
    const Image design = frameAt(1);
    const Image sharp = frameAt(2);
    const PixelRect box = titleBox();
    const double stretchedEnergy = edgeEnergy(stretched(design, 2), box);
    const double sharpEnergy = edgeEnergy(sharp, box);
    ASSERT_GT(stretchedEnergy, 0);
    // A stretched edge spreads over two pixels (half the energy); the text set at twice the size
    // keeps one-pixel edges.
    EXPECT_GT(sharpEnergy / stretchedEnergy, 2.0);
    std::printf("title edge energy: set at scale 2 / design frame stretched = %.2f\n", sharpEnergy / stretchedEnergy);
    // The letters stay where they were: the scaled text downsampled is the design text.
    const Image back = downsampled(sharp, 2);
    const PixelRect designBox{box.x / 2, box.y / 2, box.w / 2, box.h / 2};
    long long sum = 0;
    for (int y = designBox.y; y < designBox.y + designBox.h; ++y)
        for (int x = designBox.x; x < designBox.x + designBox.w; ++x)
            sum += std::abs(int(channel(back.at(x, y), 1)) - int(channel(design.at(x, y), 1)));
    EXPECT_LT(double(sum) / (double(designBox.w) * designBox.h), 12.0);
}

TEST_F(RenderScaleTest, ClipWindowsAreScaledToWholeFramePixelsRoundedOutwards) {
    for (const float scale : {1.0f, 1.5f, 2.0f, 2.47f}) {
        SCOPED_TRACE(scale);
        const Image frame = frameAt(scale);
        const Vec2 s = Director::instance().frameScale();
        const Rect w = clip->window;
        const int x0 = int(std::floor(w.minX() * s.x)), x1 = int(std::ceil(w.maxX() * s.x));
        const int y0 = int(std::floor(frame.height - w.maxY() * s.y)), y1 = int(std::ceil(frame.height - w.minY() * s.y));
        const uint32_t yellow = packRGBA(255, 255, 0, 255);
        int inside = 0, outside = 0;
        for (int y = y0 - 3; y < y1 + 3; ++y)
            for (int x = x0 - 3; x < x1 + 3; ++x) {
                const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
                const bool isYellow = frame.at(x, y) == yellow;
                inside += in && isYellow;
                outside += !in && isYellow;
            }
        EXPECT_EQ(inside, (x1 - x0) * (y1 - y0)) << "the whole window shows the clipped picture";
        EXPECT_EQ(outside, 0) << "nothing of it outside";
    }
}

TEST_F(RenderScaleTest, RenderTexturesKeepTheirOwnPixels) {
    const Image before = canvas->newImage();
    frameAt(2);
    // Drawn into while the frame is at a scale: the picture is made at its own size.
    Label* word = Label::create("Rt", "Arial", 30);
    word->setPosition(60, 30);
    canvas->beginWithClear(0.2f, 0.1f, 0.3f, 1);
    word->visitStandalone();
    canvas->end();
    const Image after = canvas->newImage();
    EXPECT_EQ(after.width, 120);
    EXPECT_TRUE(after.pixels == before.pixels);
}

// A layer that keeps where its touches land.
class TouchedLayer : public Layer {
public:
    static TouchedLayer* create() {
        auto* l = new TouchedLayer();
        l->init();
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    void onTouchesBegan(const std::vector<Touch*>& t) override { points.push_back(t[0]->getLocation()); }
    std::vector<Vec2> points;
};

TEST_F(RenderScaleTest, TouchesInViewPixelsLandOnTheSameDesignPointsAtAnyScale) {
    Director& d = Director::instance();
    Scene* s = Scene::create();
    TouchedLayer* layer = TouchedLayer::create();
    s->addChild(layer);
    int pressed = 0;
    MenuItem* item = MenuItem::create([&](Node*) { ++pressed; });
    item->setContentSize(Size(100, 60));
    item->setPosition(Vec2(300, 200));  // (250, 170) - (350, 230) in design points
    Menu* menu = Menu::create({item});
    menu->setPosition(Vec2(0, 0));
    s->addChild(menu);
    d.replaceScene(s);
    frames(1);
    struct Case {
        float scale;
        Size view;  // the frame shown 1:1 (a canvas of the frame's size), or stretched
    };
    const Case cases[] = {{1, {1024, 768}}, {2, {2048, 1536}}, {2.5f, {2560, 1920}}, {2, {1024, 768}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", view " << c.view.width);
        d.setRenderScale(c.scale);
        d.setFrameSize(c.view.width, c.view.height);
        frames(1);
        const float k = c.view.width / 1024;
        layer->points.clear();
        d.touchesBegan({1}, {Vec2(700 * k, (768 - 500) * k)});
        d.touchesEnded({1}, {Vec2(700 * k, (768 - 500) * k)});
        ASSERT_EQ(layer->points.size(), 1u);
        EXPECT_NEAR(layer->points[0].x, 700, 1e-3);
        EXPECT_NEAR(layer->points[0].y, 500, 1e-3);
        const int before = pressed;
        d.touchesBegan({2}, {Vec2(345 * k, (768 - 175) * k)});  // the item's lower right corner
        d.touchesEnded({2}, {Vec2(345 * k, (768 - 175) * k)});
        EXPECT_EQ(pressed, before + 1);
        d.touchesBegan({3}, {Vec2(355 * k, (768 - 175) * k)});  // just past it
        d.touchesEnded({3}, {Vec2(355 * k, (768 - 175) * k)});
        EXPECT_EQ(pressed, before + 1);
    }
}

TEST_F(RenderScaleTest, ScalesOutOfRangeAreRefusedWithALogLine) {
    Director& d = Director::instance();
    d.setRenderScale(2);
    for (const float bad : {0.0f, -1.0f, 100.0f, std::nanf(""), INFINITY}) {
        SCOPED_TRACE(bad);
        clearLogLines();
        d.setRenderScale(bad);
        EXPECT_EQ(d.getRenderScale(), 2);
        EXPECT_EQ(d.frame().width, 2048);
        EXPECT_FALSE(logLines().empty());
    }
    frames(1);  // and the game goes on drawing
}

}  // namespace
}  // namespace eng
