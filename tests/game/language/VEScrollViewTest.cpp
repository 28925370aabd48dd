// The scrolling list on its own, in a running scene: a 600 x 568 window at (512, 384) onto 55
// cells 90 high (content 4950, so the list scrolls 4382), driven by touches through the
// director like a finger.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "VEScrollView.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Input.h"
#include "tests/game/GameTestSupport.h"

namespace {
using namespace eng;

constexpr float kViewW = 600, kViewH = 568;
constexpr float kCellH = 90;
constexpr Vec2 kCentre{512, 384};

class ScrollViewTest : public td::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        FileUtils::instance().setSearchPaths({dir.path()});
        savePng(Image(12, 40, packRGBA(200, 60, 140, 255)), dir.file("scrollbar_vertical.png"));
        Scene* scene = Scene::create();
        holder = Layer::create();
        scene->addChild(holder);
        Director::instance().runWithScene(scene);
        frames(1);
    }

    // A vertical list of `count` cells, `width` wide, tapping into `tapped`.
    VEScrollView* makeList(int count, float width = 500) {
        VEScrollView* v = VEScrollView::create();
        v->setPosition(kCentre);
        v->setViewSize(Size(kViewW, kViewH));
        v->scrollType = VEScrollView::kVertical;
        v->tapCallback = [this](Node* cell) { tapped.push_back(cell->getTag()); };
        for (int i = 0; i < count; ++i) {
            Node* cell = Node::create();
            cell->setContentSize(Size(width, kCellH));
            cell->setTag(i);
            v->addCell(cell);
        }
        holder->addChild(v);
        return v;
    }

    static float offset(VEScrollView* v) { return v->getContentOffset().y; }

    // Finger events at design points.
    static void down(Vec2 p) { eng::Input::down(p); }
    static void move(Vec2 p) { eng::Input::move(p); }
    static void up(Vec2 p) { eng::Input::up(p); }
    // Down at `from`, then one move per step of `dy`, without lifting.
    static Vec2 dragBy(Vec2 from, const std::vector<float>& steps) {
        down(from);
        Vec2 p = from;
        for (float dy : steps) {
            p.y += dy;
            move(p);
        }
        return p;
    }

    Layer* holder = nullptr;
    std::vector<int> tapped;
};

TEST_F(ScrollViewTest, StacksCellsFromTheWindowTopAndClipsToTheWindow) {
    VEScrollView* v = makeList(55);
    EXPECT_EQ(v->getScrollContentSize().height, 55 * kCellH);
    EXPECT_EQ(v->getAllCells()[0]->getPositionY(), kViewH / 2 - kCellH / 2);
    EXPECT_EQ(v->getAllCells()[54]->getPositionY(), kViewH / 2 - 54.5f * kCellH);
    // The hit area is the window centred on the position.
    Rect box = v->getBoundingBox();
    EXPECT_EQ(box.origin.x, kCentre.x - kViewW / 2);
    EXPECT_EQ(box.origin.y, kCentre.y - kViewH / 2);
    EXPECT_EQ(box.size.width, kViewW);

    // A red cell much taller than the window shows only inside it.
    VEScrollView* tall = makeList(0);
    auto* red = new Texture(Image(8, 8, packRGBA(255, 0, 0, 255)), "red");
    Sprite* cell = Sprite::createWithTexture(red);
    red->release();
    cell->setContentSize(Size(kViewW + 200, kViewH * 3));
    tall->addCell(cell);
    RenderTexture* rt = RenderTexture::create(1024, 768);
    rt->beginWithClear(0, 0, 0, 0);
    tall->visitStandalone();
    EXPECT_FALSE(Renderer::instance().isScissorOn());
    rt->end();
    const Image& img = rt->image();
    auto at = [&](float x, float y) { return img.at(int(x), int(768 - y)); };
    const uint32_t shown = packRGBA(255, 0, 0, 255), none = packRGBA(0, 0, 0, 0);
    EXPECT_EQ(at(512, 384), shown);
    EXPECT_EQ(at(kCentre.x - kViewW / 2 + 1, kCentre.y - kViewH / 2 + 1), shown);
    EXPECT_EQ(at(kCentre.x - kViewW / 2 - 2, 384), none);  // cell reaches 100 beyond each side
    EXPECT_EQ(at(512, kCentre.y - kViewH / 2 - 2), none);  // and far below the window
}

TEST_F(ScrollViewTest, PullBeyondTheTopIsDampedAndHeldStillPastHalfTheWindow) {
    VEScrollView* v = makeList(55);
    Vec2 p = dragBy(kCentre, {-100});
    EXPECT_EQ(offset(v), -100);  // inside the list the content follows the finger
    EXPECT_FLOAT_EQ(v->dampingFactor(), 1);

    move(p + Vec2(0, -10));
    EXPECT_FLOAT_EQ(v->getOverscroll(), 100);
    EXPECT_FLOAT_EQ(v->dampingFactor(), 1 - 200.0f / 568);
    EXPECT_FLOAT_EQ(offset(v), -100 - 10 * (1 - 200.0f / 568));

    up(p);
    v->removeFromParent();

    // Far beyond the end the factor would go below 0 and the content would move against the
    // finger: it holds still instead.
    VEScrollView* far = makeList(55);
    far->setContentOffset(Vec2(0, -400));
    Vec2 q = dragBy(kCentre, {-10});
    EXPECT_FLOAT_EQ(far->getOverscroll(), 400);
    EXPECT_EQ(far->dampingFactor(), 0);
    EXPECT_EQ(offset(far), -400);
    up(q);
}

TEST_F(ScrollViewTest, ReleaseCoastsOneStepAFrameAndEasesBackExactlyOntoAnEnd) {
    VEScrollView* v = makeList(55);
    v->setContentOffset(Vec2(0, 1000));
    Vec2 p = dragBy(kCentre, {12, 12});
    EXPECT_EQ(offset(v), 1024);
    up(p);
    EXPECT_EQ(v->getVelocity(), 12);
    std::vector<float> steps;
    for (int i = 0; i < 14; ++i) {
        float before = offset(v);
        frames(1);
        steps.push_back(offset(v) - before);
    }
    EXPECT_EQ(steps, (std::vector<float>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0}));
    EXPECT_EQ(offset(v), 1024 + 66);

    // Released beyond the top end: it eases back by a fifth a frame and lands exactly on 0.
    v->setContentOffset(Vec2(0, 0));
    p = dragBy(kCentre, {-50, -50});
    up(p);
    float last = offset(v);
    ASSERT_LT(last, 0);
    frames(1);
    EXPECT_FLOAT_EQ(offset(v), last * 0.8f);
    frames(120);
    EXPECT_EQ(offset(v), 0);
    EXPECT_EQ(v->getVelocity(), 0);

    // And beyond the bottom end onto the last scroll position, 4950 - 568.
    v->setContentOffset(Vec2(0, 4382));
    p = dragBy(kCentre, {60, 60});
    up(p);
    frames(120);
    EXPECT_EQ(offset(v), 4382);
}

TEST_F(ScrollViewTest, ATouchEndingUnderTenUnitsAwayIsATapOnTheCellUnderIt) {
    VEScrollView* v = makeList(55);
    struct Case {
        Vec2 from, to;
        std::vector<int> tapped;
    };
    // Cell 0 spans y 384 + 284 - 90 .. 668 and x 262 .. 762; cell 1 lies below it.
    const Case cases[] = {
        {{512, 620}, {512, 611}, {0}},       // moved 9: a tap, on the cell where it ends
        {{512, 620}, {512, 610}, {}},        // moved 10: a drag
        {{512, 560}, {518, 560}, {1}},       // sideways 6
        {{780, 620}, {780, 620}, {}},        // inside the window, beside every cell
        {{512, 700}, {512, 700}, {}},        // outside the window: never began
    };
    for (const Case& c : cases) {
        tapped.clear();
        v->setContentOffset(Vec2(0, 0));
        down(c.from);
        if (c.to != c.from) move(c.to);
        up(c.to);
        EXPECT_EQ(tapped, c.tapped) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        frames(30);
    }
}

TEST_F(ScrollViewTest, ScrollBarShowsTheWindowsShareWhileDraggingAndFadesAfter) {
    VEScrollView* v = makeList(55);
    Vec2 p = dragBy(kCentre, {1});
    NineSliceSprite* bar = v->getScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getOpacity(), 255);
    EXPECT_EQ(bar->getContentSize().height, 65);  // 568 * 568 / 4950 = 65.2
    EXPECT_EQ(bar->getContentSize().width, 12);
    EXPECT_EQ(bar->getPositionX(), kViewW / 2 - 6);
    frames(1);
    EXPECT_FLOAT_EQ(bar->getWorldBoundingBox().maxY(), 384 + 284 - 1 * (568.0f / 4950));

    // At the far end the bar sits on the window's bottom.
    v->setContentOffset(Vec2(0, 4382));
    frames(1);
    EXPECT_NEAR(bar->getWorldBoundingBox().minY(), 384 - 284, 0.5);
    // Pulled beyond it, the bar squashes against that end.
    move(p + Vec2(0, 40));
    frames(1);
    EXPECT_LT(bar->getScaleY(), 1);
    EXPECT_NEAR(bar->getWorldBoundingBox().minY(), 384 - 284, 0.5);

    up(p + Vec2(0, 40));
    frames(61);
    EXPECT_EQ(bar->getOpacity(), 0);
    // The next drag brings it back at once.
    down(kCentre);
    EXPECT_EQ(bar->getOpacity(), 255);
    up(kCentre);
}

TEST_F(ScrollViewTest, ListsThatFitShowNoBarAndStayAtTheTop) {
    for (int count : {0, 3}) {
        tapped.clear();
        VEScrollView* v = makeList(count);
        // Up, down and back past both ends.
        Vec2 p = dragBy(kCentre, {40, 40, -120, -120, 60});
        up(p);
        frames(120);
        EXPECT_EQ(v->getScrollBar(), nullptr) << count << " cells";
        EXPECT_EQ(offset(v), 0) << count << " cells";
        EXPECT_TRUE(tapped.empty());
        v->removeFromParent();
    }
    EXPECT_TRUE(eng::logLines().empty());
}

TEST_F(ScrollViewTest, WithoutAScrollTypeItArrangesNothingAndStopsItsUpdate) {
    VEScrollView* v = VEScrollView::create();
    v->setViewSize(Size(kViewW, kViewH));
    Node* cell = Node::create();
    cell->setContentSize(Size(100, 100));
    cell->setPosition(7, 9);
    v->addCell(cell);
    holder->addChild(v);
    frames(3);
    EXPECT_EQ(cell->getPosition(), Vec2(7, 9));
    EXPECT_TRUE(logged("wrong scroll type"));
    EXPECT_EQ(std::count_if(eng::logLines().begin(), eng::logLines().end(),
                            [](const std::string& l) { return l.find("wrong scroll type") != std::string::npos; }),
              1);
}

TEST_F(ScrollViewTest, ASecondFingerNeitherRestartsNorSteersTheDrag) {
    VEScrollView* v = makeList(55);
    v->setContentOffset(Vec2(0, 500));
    down(kCentre);
    move(kCentre + Vec2(0, 20));
    eng::Input::down(Vec2(400, 300), 1);
    eng::Input::move(Vec2(400, 500), 1);
    EXPECT_EQ(offset(v), 520);
    eng::Input::up(Vec2(400, 500), 1);
    EXPECT_TRUE(v->isTouching());
    up(kCentre + Vec2(0, 20));
    EXPECT_FALSE(v->isTouching());
    EXPECT_TRUE(tapped.empty());
}

}  // namespace

namespace {

// In a window the keys and the wheel scroll the list, a cell or a page at a time, and stop at
// its ends; a list being dragged ignores them.
TEST_F(ScrollViewTest, KeysAndTheWheelScrollWithinTheEnds) {
    VEScrollView* v = makeList(55);
    const float range = 55 * kCellH - kViewH, page = kViewH - kCellH;
    struct Step {
        std::function<void()> input;
        float expected;
    };
    const Step steps[] = {
        {[] { Input::keyPressed(KeyCode::Up); }, 0},  // already at the top
        {[] { Input::keyPressed(KeyCode::Down); }, kCellH},
        {[] { Input::keyPressed(KeyCode::PageDown); }, kCellH + page},
        {[] { Input::mouseWheel(-2); }, kCellH + page + 2 * VEScrollView::kWheelStep},
        {[] { Input::mouseWheel(1); }, kCellH + page + VEScrollView::kWheelStep},
        {[] { Input::keyPressed(KeyCode::PageUp); }, kCellH + VEScrollView::kWheelStep},
        {[] { Input::mouseWheel(-1000); }, range},
        {[] { Input::keyPressed(KeyCode::Down); }, range},
    };
    for (const Step& s : steps) {
        s.input();
        Input::keyReleased(KeyCode::Up);
        frames(1);
        EXPECT_FLOAT_EQ(offset(v), s.expected);
    }
    ASSERT_NE(v->getScrollBar(), nullptr);
    EXPECT_TRUE(v->getScrollBar()->isVisible());

    Input::down({512, 384});
    Input::mouseWheel(3);
    EXPECT_FLOAT_EQ(offset(v), range);
    Input::up({512, 384});
}

}  // namespace
