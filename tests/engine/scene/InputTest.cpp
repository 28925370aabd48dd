/*
 * Drives touches, the back key and keyboard keys through a scene and checks who receives them. The
 * tests build a small tree, hand it to run, feed events through tap, Input or the Director, then
 * read what the layers and item callbacks recorded. Touches are offered to menus ahead of layers,
 * and a transition holds back everything but key releases. Nodes start out owned by the
 * autorelease pool, so they have to be attached or retained before frames are run. Lifetime is
 * checked too, for an item held by a finger and for a scene that was replaced.
 */
#include "SceneTestSupport.h"
#include "engine/scene/Input.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Transition.h"

namespace eng::test {
namespace {

// A layer that counts what it receives.
class CountingLayer : public Layer {
public:
    // The pool owns the new layer until a parent retains it. Touch, keypad and keyboard delivery
    // are left for each test to switch on, because several tests depend on a layer that has not
    // asked for events.
    static CountingLayer* create() {
        auto* l = new CountingLayer();
        l->init();
        l->autorelease();
        return l;
    }
    // The counter adds the whole batch, while last takes the batch's first touch. Moves leave last
    // alone, so after a tap it holds the point where the finger was lifted.
    void onTouchesBegan(const std::vector<Touch*>& t) override { began += int(t.size()); last = t[0]->getLocation(); }
    void onTouchesMoved(const std::vector<Touch*>& t) override { moved += int(t.size()); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { ended += int(t.size()); last = t[0]->getLocation(); }
    void keyBackClicked() override { ++backs; }
    // Appends one letter per event so that a test can compare order as well as number: R for Right
    // pressed, r for Right released, k for another key either way.
    void onKeyPressed(KeyCode k) override { keys.push_back(k == KeyCode::Right ? 'R' : 'k'); }
    void onKeyReleased(KeyCode k) override { keys.push_back(k == KeyCode::Right ? 'r' : 'k'); }
    int began = 0, moved = 0, ended = 0, backs = 0;
    std::string keys;
    Vec2 last;
};

// An item of a given size without an image file.
MenuItem* sizedItem(Size s, MenuItem::Callback cb) {
    MenuItem* item = MenuItem::create(std::move(cb));
    item->setContentSize(s);
    return item;
}

class InputTest : public SceneTest {};

// Exact fit stretches each axis by its own factor; frames whose two factors differ tell a y
// scale taken from the width (or the reverse) from the right one.
TEST_F(InputTest, ViewPixelsConvertToDesignPointsWithExactFit) {
    // The design area is 1024 x 768 with y pointing up, while view pixels have y pointing down. So
    // x is scaled by 1024 / frame width, and y is 768 minus the view y scaled by 768 / frame
    // height.
    struct Case {
        Size frame;
        Vec2 view, design;
    };
    // For the 2000 x 600 frame and view (500, 150): x is 500 * 0.512 = 256, and y is 768 - 150 *
    // 1.28 = 576.
    const Case cases[] = {
        {{2048, 768}, {1024, 0}, {512, 768}},     // twice as wide: stretched, not letterboxed
        {{2048, 768}, {100, 668}, {50, 100}},
        {{2000, 600}, {1000, 300}, {512, 384}},   // x scale 0.512, y scale 1.28
        {{2000, 600}, {500, 150}, {256, 576}},
        {{2000, 600}, {2000, 600}, {1024, 0}},
        {{512, 1536}, {256, 1152}, {512, 192}},   // narrow and tall: x scale 2, y scale 0.5
        {{512, 1536}, {0, 0}, {0, 768}},
    };
    Director& d = Director::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << " x " << c.frame.height << ", view (" << c.view.x << ", "
                                        << c.view.y << ")");
        // The scale factors follow from the frame size, so it has to be set before either
        // conversion. Each case is then checked in both directions.
        d.setFrameSize(c.frame.width, c.frame.height);
        Vec2 p = d.convertToGL(c.view);
        EXPECT_FLOAT_EQ(p.x, c.design.x);
        EXPECT_FLOAT_EQ(p.y, c.design.y);
        Vec2 v = d.convertToUI(c.design);
        EXPECT_FLOAT_EQ(v.x, c.view.x);
        EXPECT_FLOAT_EQ(v.y, c.view.y);
    }
}

// A layer that keeps every location its touches carry.
class RecordingLayer : public Layer {
public:
    static RecordingLayer* create() {
        auto* l = new RecordingLayer();
        l->init();
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    void onTouchesBegan(const std::vector<Touch*>& t) override { keep(t); }
    void onTouchesMoved(const std::vector<Touch*>& t) override { keep(t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { keep(t); }
    // The three vectors grow together, one entry per event whatever its phase, so index i means
    // the same event in all of them: for a down, move, up sequence these are 0, 1 and 2.
    void keep(const std::vector<Touch*>& t) {
        now.push_back(t[0]->getLocation());
        previous.push_back(t[0]->getPreviousLocation());
        start.push_back(t[0]->getStartLocation());
    }
    std::vector<Vec2> now, previous, start;
};

// View pixels (the window, the JNI host) are converted once as they arrive; design points put in
// through Input reach the handlers as given, without a trip through view pixels and back (which
// rounds: 768 - (768 - 0.1) is not 0.1 in floats).
TEST_F(InputTest, TouchesCarryDesignPointsConvertedOnceAsTheyArrive) {
    Director& d = Director::instance();
    Scene* s = Scene::create();
    RecordingLayer* layer = RecordingLayer::create();
    s->addChild(layer);
    run(s);

    // Exactly twice the design size, so both factors are 0.5 and the results are exact in floats.
    // View (200, 1436) gives x = 100 and y = 768 - 718 = 50.
    d.setFrameSize(2048, 1536);
    d.touchesBegan({0}, {Vec2(200, 1436)});
    d.touchesMoved({0}, {Vec2(400, 1336)});
    d.touchesEnded({0}, {Vec2(600, 1236)});
    ASSERT_EQ(layer->now.size(), 3u);
    EXPECT_EQ(layer->now[0], Vec2(100, 50));
    EXPECT_EQ(layer->now[1], Vec2(200, 100));
    EXPECT_EQ(layer->now[2], Vec2(300, 150));
    // At the end of the touch the previous location is that of the move, while the start location
    // still is that of the down.
    EXPECT_EQ(layer->previous[2], Vec2(200, 100));
    EXPECT_EQ(layer->start[2], Vec2(100, 50));

    // Fractions that floats cannot hold exactly, compared below with plain equality: a detour
    // through view pixels could shift the last bits and fail the test.
    const Vec2 exact(10.1f, 0.1f), next(20.3f, 0.7f);
    Input::down(exact);
    Input::move(next);
    Input::up(next);
    ASSERT_EQ(layer->now.size(), 6u);
    EXPECT_EQ(layer->now[3], exact);
    EXPECT_EQ(layer->now[4], next);
    EXPECT_EQ(layer->previous[4], exact);
    // Entries 3 to 5 belong to the second touch. Its start is its own down point, not one left
    // over from the first touch.
    EXPECT_EQ(layer->start[5], exact);
}

TEST_F(InputTest, MenuTakesTheTouchFromLayersAndActsWhenItEndsOnTheItem) {
    Scene* s = Scene::create();
    CountingLayer* layer = CountingLayer::create();
    layer->setTouchEnabled(true);
    s->addChild(layer);
    int activated = 0;
    MenuItem* item = sizedItem(Size(100, 100), [&](Node*) { ++activated; });
    item->setPosition(Vec2(200, 200));
    Menu* menu = Menu::create({item});
    // With the menu at the origin, the item's position is also its place in the scene: 100 x 100
    // around (200, 200), which (210, 190) hits and (600, 600) misses.
    menu->setPosition(Vec2(0, 0));
    // The menu is a child of the layer it competes with, so the touch must reach it before its own
    // parent.
    layer->addChild(menu);
    run(s);

    tap(Vec2(210, 190));  // on the item
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(layer->began, 0);
    EXPECT_EQ(layer->ended, 0);

    tap(Vec2(600, 600));  // off the item: the layer gets it
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->ended, 1);
    EXPECT_FLOAT_EQ(layer->last.x, 600);
    EXPECT_FLOAT_EQ(layer->last.y, 600);

    // A touch that leaves the item before it ends does not activate it, and stays the menu's.
    Input::down(Vec2(200, 200));
    Input::move(Vec2(500, 500));
    Input::up(Vec2(500, 500));
    EXPECT_EQ(activated, 1);
    // The layer's began count stays at 1 from the earlier tap: leaving the item does not hand the
    // touch over to the layer.
    EXPECT_EQ(layer->moved, 0);
    EXPECT_EQ(layer->began, 1);
}

// The item acts only when the touch that began on it ends on it, with or without moves between;
// a release off the item never acts, whether or not a move came first.
TEST_F(InputTest, AnItemActsOnlyWhenTheTouchEndsOnIt) {
    enum Step { Down, Move, Up };
    struct Case {
        const char* what;
        std::vector<std::pair<Step, Vec2>> steps;
        int acts;
    };
    // The item's right edge is at x = 250, so edgeOff at 251 is one point outside, close enough to
    // catch a release that is not checked against the item again.
    const Vec2 on(210, 190), onToo(240, 230), off(500, 500), edgeOff(251, 200);
    const Case cases[] = {
        {"down and up on it", {{Down, on}, {Up, on}}, 1},
        {"up off it without a move", {{Down, on}, {Up, off}}, 0},
        {"up just past its edge without a move", {{Down, on}, {Up, edgeOff}}, 0},
        {"moved off, up off", {{Down, on}, {Move, off}, {Up, off}}, 0},
        {"moved within it, up on it", {{Down, on}, {Move, onToo}, {Up, onToo}}, 1},
        {"moved off and back, up on it", {{Down, on}, {Move, off}, {Move, on}, {Up, on}}, 1},
        {"moved within it, up off it", {{Down, on}, {Move, onToo}, {Up, off}}, 0},
    };
    Scene* s = Scene::create();
    int activated = 0;
    MenuItem* item = sizedItem(Size(100, 100), [&](Node*) { ++activated; });
    item->setPosition(Vec2(200, 200));  // covers 150 ... 250 both ways
    Menu* menu = Menu::create({item});
    menu->setPosition(Vec2(0, 0));
    s->addChild(menu);
    run(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene and menu, so each touch sequence ends with an up before the
        // next begins, and only the count is reset.
        activated = 0;
        for (const auto& [step, at] : c.steps) {
            if (step == Down) Input::down(at);
            if (step == Move) Input::move(at);
            if (step == Up) Input::up(at);
        }
        EXPECT_EQ(activated, c.acts);
    }
}

TEST_F(InputTest, HiddenDisabledOrShrunkItemsAndHiddenAncestorsTakeNoTouch) {
    Scene* s = Scene::create();
    CountingLayer* layer = CountingLayer::create();
    layer->setTouchEnabled(true);
    s->addChild(layer);
    int activated = 0;
    MenuItem* item = sizedItem(Size(100, 100), [&](Node*) { ++activated; });
    item->setPosition(Vec2(200, 200));
    Menu* menu = Menu::create({item});
    menu->setPosition(Vec2(0, 0));
    // A plain node between layer and menu, so that hiding it tests an ancestor that is neither the
    // menu nor the layer expected to get the touch.
    Node* holder = Node::create();
    holder->addChild(menu);
    layer->addChild(holder);
    run(s);

    struct Step {
        const char* what;
        std::function<void()> apply, undo;
    };
    // Each step changes one thing and undoes it after its tap, so a miss can be put down to that
    // condition alone. At scale 0 the item has no area, and even a tap on its centre has to miss.
    const Step steps[] = {
        {"disabled item", [&] { item->setEnabled(false); }, [&] { item->setEnabled(true); }},
        {"hidden item", [&] { item->setVisible(false); }, [&] { item->setVisible(true); }},
        {"hidden ancestor", [&] { holder->setVisible(false); }, [&] { holder->setVisible(true); }},
        {"item scaled to 0", [&] { item->setScale(0); }, [&] { item->setScale(1); }},
    };
    // The layer's count is never reset, so it should climb by one per step, from 1 to 4.
    int expectedLayer = 0;
    for (const Step& st : steps) {
        st.apply();
        tap(Vec2(200, 200));
        ++expectedLayer;
        EXPECT_EQ(activated, 0) << st.what;
        EXPECT_EQ(layer->began, expectedLayer) << st.what << ": the touch falls through to the layer";
        st.undo();
    }
    // With everything undone the item acts again, which shows that the earlier misses came from
    // the conditions and not from a misplaced item.
    tap(Vec2(200, 200));
    EXPECT_EQ(activated, 1);
}

TEST_F(InputTest, FrontMostMenuWinsAndOpacityCascadesToItems) {
    Scene* s = Scene::create();
    int back = 0, front = 0;
    MenuItem* a = sizedItem(Size(100, 100), [&](Node*) { ++back; });
    MenuItem* b = sizedItem(Size(100, 100), [&](Node*) { ++front; });
    a->setPosition(Vec2(300, 300));
    b->setPosition(Vec2(300, 300));
    Menu* m1 = Menu::create({a});
    Menu* m2 = Menu::create({b});
    m1->setPosition(Vec2(0, 0));
    m2->setPosition(Vec2(0, 0));
    // The menu with the higher z order is added first, so the test would fail if the latest
    // arrival won instead of the front-most menu. The two items cover the same area.
    s->addChild(m2, 5);
    s->addChild(m1, 1);
    run(s);
    tap(Vec2(300, 300));
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    // The item's own opacity is still full, so what it displays is the menu's 128. The item in the
    // other menu stays at 255.
    m2->setOpacity(128);
    EXPECT_EQ(b->getDisplayedOpacity(), 128);
    EXPECT_EQ(a->getDisplayedOpacity(), 255);
}

TEST_F(InputTest, NoTouchOrBackKeyDuringATransitionAndTheNewSceneGetsThemAfter) {
    Scene* first = Scene::create();
    CountingLayer* l1 = CountingLayer::create();
    l1->setTouchEnabled(true);
    l1->setKeypadEnabled(true);
    first->addChild(l1);
    run(first);

    Scene* second = Scene::create();
    CountingLayer* l2 = CountingLayer::create();
    l2->setTouchEnabled(true);
    l2->setKeypadEnabled(true);
    second->addChild(l2);
    // Keeps the counters readable until the end of the test, whatever happens to the scene; the
    // release at the end balances it. The old scene's layer is not read once the transition is
    // over, as it may be gone by then.
    l2->retain();
    Director::instance().replaceScene(TransitionRoundFade::create(1.5f, second));
    EXPECT_TRUE(Director::instance().isInTransition());
    tap(Vec2(500, 500));
    eng::Input::backKey();
    // Halfway through the 1.5 s transition input must still be dropped. The 46 frames further down
    // bring the total to 91, just past its end.
    frames(45);
    EXPECT_TRUE(Director::instance().isInTransition());
    tap(Vec2(500, 500));
    eng::Input::backKey();
    // Adding both layers' counts shows that neither the scene being left nor the one arriving
    // received anything.
    EXPECT_EQ(l1->began + l2->began, 0);
    EXPECT_EQ(l1->backs + l2->backs, 0);
    frames(46);
    EXPECT_FALSE(Director::instance().isInTransition());
    EXPECT_EQ(Director::instance().getRunningScene(), second);
    tap(Vec2(500, 500));
    eng::Input::backKey();
    EXPECT_EQ(l2->began, 1);
    EXPECT_EQ(l2->backs, 1);
    l2->release();
}

TEST_F(InputTest, BackKeyReachesEveryLayerWithDeliveryOn) {
    Scene* s = Scene::create();
    CountingLayer* a = CountingLayer::create();
    CountingLayer* b = CountingLayer::create();
    CountingLayer* c = CountingLayer::create();
    a->setKeypadEnabled(true);
    c->setKeypadEnabled(true);
    s->addChild(a);
    // The child leaves its keypad off although its parent has it on, so the test shows that the
    // setting is not inherited. The third layer shows that one receiver does not use up the key.
    a->addChild(b);
    s->addChild(c);
    run(s);
    eng::Input::backKey();
    EXPECT_EQ(a->backs, 1);
    EXPECT_EQ(b->backs, 0);
    EXPECT_EQ(c->backs, 1);
}

// An item that says when it is destroyed.
class WatchedItem : public MenuItem {
public:
    // The flag belongs to the caller and is written by the destructor, so it has to outlive the
    // item.
    static WatchedItem* create(bool* destroyed, Callback cb) {
        auto* item = new WatchedItem(destroyed);
        item->init();
        item->setCallback(std::move(cb));
        item->setContentSize(Size(100, 100));
        item->autorelease();
        return item;
    }
    ~WatchedItem() override { *destroyed_ = true; }

private:
    explicit WatchedItem(bool* destroyed) : destroyed_(destroyed) {}
    bool* destroyed_;
};

TEST_F(InputTest, ItemOrMenuRemovedUnderAHeldFingerIsKeptUntilTheTouchEndsAndDoesNotAct) {
    struct Case {
        const char* what;
        // Gets all three nodes so that each case can detach the tree at a different level: the
        // item, its menu, or the layer above both.
        std::function<void(Layer* layer, Menu* menu, MenuItem* item)> remove;
        bool lift;  // end the touch at once, or move it first
    };
    const Case cases[] = {
        {"item removed, finger moves", [](Layer*, Menu* m, MenuItem* i) { m->removeChild(i, true); }, false},
        {"item removed, finger lifts", [](Layer*, Menu* m, MenuItem* i) { m->removeChild(i, true); }, true},
        {"menu removed, finger moves", [](Layer*, Menu* m, MenuItem*) { m->removeFromParent(); }, false},
        {"menu removed, finger lifts", [](Layer*, Menu* m, MenuItem*) { m->removeFromParent(); }, true},
        {"menu's layer removed", [](Layer* l, Menu*, MenuItem*) { l->removeFromParent(); }, true},
    };
    Director& d = Director::instance();
    for (const Case& c : cases) {
        Scene* s = Scene::create();
        CountingLayer* layer = CountingLayer::create();
        s->addChild(layer);
        bool destroyed = false;
        int activated = 0;
        WatchedItem* item = WatchedItem::create(&destroyed, [&](Node*) { ++activated; });
        item->setPosition(Vec2(200, 200));
        Menu* menu = Menu::create({item});
        menu->setPosition(Vec2(0, 0));
        layer->addChild(menu);
        // Just the first case may find no running scene; the later ones replace the scene left by
        // the case before.
        if (d.getRunningScene()) d.replaceScene(s);
        else run(s);
        // Lets the new scene take over and the pool give up its references, so that the tree alone
        // holds the item when it is removed.
        frames(2);

        eng::Input::down(Vec2(200, 200));
        c.remove(layer, menu, item);
        frames(3);  // the autorelease pool drains
        // Stops the test at once on failure, rather than sending more touch events to an item that
        // is already destroyed.
        ASSERT_FALSE(destroyed) << c.what << ": the held item is still in use";
        if (!c.lift) eng::Input::move(Vec2(210, 210));
        // The point (210, 210) lies within the item's former area, so an item that was still
        // attached would have acted here.
        eng::Input::up(Vec2(210, 210));
        EXPECT_EQ(activated, 0) << c.what << ": a removed item does not act";
        frames(1);
        EXPECT_TRUE(destroyed) << c.what << ": released once the finger is up";
    }
}

TEST_F(InputTest, KeysReachLayersWithKeyboardOnAndOnlyReleasesGetThroughATransition) {
    Scene* first = Scene::create();
    CountingLayer* on = CountingLayer::create();
    CountingLayer* off = CountingLayer::create();
    on->setKeyboardEnabled(true);
    first->addChild(on);
    first->addChild(off);
    run(first);
    Director& d = Director::instance();
    eng::Input::keyPressed(KeyCode::Right);
    eng::Input::keyReleased(KeyCode::Right);
    // Right is left held down as the transition starts. Its release must still arrive, or the
    // layer would go on believing the key is pressed.
    eng::Input::keyPressed(KeyCode::Right);
    d.replaceScene(TransitionRoundFade::create(1.5f, Scene::create()));
    eng::Input::keyPressed(KeyCode::Right);   // dropped, like a touch
    eng::Input::keyReleased(KeyCode::Right);  // the key held before the transition is let go
    // The last r is the release during the transition. Had the press there been delivered as well,
    // this would read RrRRr; had the release been dropped, RrR.
    EXPECT_EQ(on->keys, "RrRr");
    EXPECT_EQ(off->keys, "");
}

TEST_F(InputTest, ReplacedSceneIsReleasedWithItsTreeAtTheNextFrame) {
    // Taken before the first node is made, so objects that are already alive do not affect the
    // comparison.
    long before = Ref::liveCount();
    Scene* first = Scene::create();
    first->addChild(Layer::create());
    run(first);
    Director::instance().replaceScene(Scene::create());
    frames(2);
    // Only the new, empty scene is left.
    EXPECT_EQ(Ref::liveCount(), before + 1);
}

}  // namespace
}  // namespace eng::test
