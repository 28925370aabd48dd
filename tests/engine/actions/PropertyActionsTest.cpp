// What each kind of action does to its node: rotation folding, fades, tints, blinks, jumps,
// frame animation, reverses and clones.
#include <functional>
#include <string>

#include "ActionTestSupport.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace eng::test {
namespace {

using PropertyActionsTest = ActionTest;

// The start angle is first reduced to less than one turn, keeping its sign. If the difference to
// the target is then beyond 180 either way, one turn is taken off it, once only. From 0 to 740 the
// difference 740 becomes 380, which is why the node ends at 380 and not at 20 or 740.
TEST_F(PropertyActionsTest, RotateToStartsFromOneTurnAndFoldsTheDifferenceOnce) {
    // half and end are the angles after 30 and 60 frames of a 1 s turn. The halfway value shows
    // the direction taken: from 350 to 10 it is 360, not 180.
    struct Case { float from, to, half, end; };
    const Case cases[] = {
        {0, 740, 190, 380},        // the rolling wheel's first turn
        {380, 740, 200, 380},      // and every turn after: start 20, 720 folded to 360
        {0, 1090, 365, 730},       // accelerating: 730 first
        {730, 1090, 370, 730},     // then 720
        {0, -1020, -330, -660},    // reversing: -660 first
        {-660, -1020, -480, -660}, // then -360 (start -300 keeps its sign)
        {350, 10, 360, 370},       // the short way across 0
        {-2, 2, 0, 2},
        {200, -90, 235, 270},
        {720, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        RefPtr<Node> n = runningNode();
        n->setRotation(c.from);
        n->runAction(RotateTo::create(1, c.to));
        frames(30);
        EXPECT_NEAR(n->getRotation(), c.half, 1e-2);
        frames(30);
        EXPECT_NEAR(n->getRotation(), c.end, 1e-3);
    }
}

TEST_F(PropertyActionsTest, RepeatedRotateToTurns380ThenOneTurnAPass) {
    RefPtr<Node> wheel = runningNode();
    wheel->runAction(RepeatForever::create(RotateTo::create(1, 740)));
    frames(30);
    EXPECT_NEAR(wheel->getRotation(), 190, 1e-2) << "half of 380";
    frames(30);
    // The next pass starts at once, from 380 reduced to one turn.
    EXPECT_NEAR(wheel->getRotation(), 20, 1e-2);
    frames(30);
    EXPECT_NEAR(wheel->getRotation(), 200, 1e-2) << "half of 360 on from 20";
    // These 60 frames cover the end of the second pass at 380, again reduced to 20, and half of
    // the third, so the angle repeats from pass to pass.
    frames(60);
    EXPECT_NEAR(wheel->getRotation(), 200, 1e-2);
}

TEST_F(PropertyActionsTest, MovesAndJumpsAddUp) {
    // The boat sails in with a move-to while it keeps bobbing with move-by.
    RefPtr<Node> boat = runningNode();
    boat->setPosition(-900, -60);
    boat->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(2, Vec2(0, 20)), MoveBy::create(2, Vec2(0, -20)))));
    // Both actions move the same node, so neither may overwrite the other's share. The move-to has
    // no way to go in y, and y shows the bob alone: 20 up at 2 s, back at 4 s.
    boat->runAction(MoveTo::create(4, Vec2(0, -60)));
    frames(120);
    EXPECT_NEAR(boat->getPositionX(), -450, 1e-2);
    EXPECT_NEAR(boat->getPositionY(), -40, 1e-2);
    frames(120);
    EXPECT_NEAR(boat->getPositionX(), 0, 1e-2);
    EXPECT_NEAR(boat->getPositionY(), -60, 1e-2);

    RefPtr<Node> stone = runningNode();
    stone->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(1, Vec2(0, 2)), MoveBy::create(1, Vec2(0, -2)))));
    // At frame 15 the 0.5 s hop is at its top of 30 and the bob has risen a quarter of 2, which
    // gives 30.5. At frame 60 the hop is long over and the bob stands at 2.
    stone->runAction(JumpBy::create(0.5f, Vec2(0, 0), 30, 1));
    frames(15);
    EXPECT_NEAR(stone->getPositionY(), 30.5f, 1e-2) << "the hop's top on a quarter of the bob";
    frames(45);
    EXPECT_NEAR(stone->getPositionY(), 2, 1e-2);
}

// Values round to the nearest whole number. A third of the way from 255 to 128 is 212.67 and gives
// 213, and 200 - 33.33 gives 167. Tint-by stops at the channel limit: 220 + 50 ends at 255.
TEST_F(PropertyActionsTest, FadeAndTintValues) {
    struct Case {
        const char* name;
        // A function, so that each action is created only when its case runs and goes to a node
        // that already has its starting opacity and colour.
        std::function<FiniteTimeAction*()> make;
        uint8_t startOpacity;
        Color3B startColor;
        int frame;
        uint8_t opacity;
        Color3B color;
    };
    const Color3B white{255, 255, 255};
    const Case cases[] = {
        {"fade-to a third of the way", [] { return FadeTo::create(1, 0); }, 255, white, 20, 170, white},
        {"fade-to at the end", [] { return FadeTo::create(1, 0); }, 255, white, 60, 0, white},
        {"fade-in from 0", [] { return FadeIn::create(0.5f); }, 0, white, 10, 85, white},
        {"fade-out as the reverse of fade-in", [] { return FadeIn::create(0.5f)->reverse(); }, 255, white, 10, 170, white},
        {"tint-to", [] { return TintTo::create(1, 0, 128, 255); }, 255, white, 20, 255, Color3B{170, 213, 255}},
        {"tint-to at the end", [] { return TintTo::create(1, 0, 128, 255); }, 255, white, 60, 255, Color3B{0, 128, 255}},
        {"tint-by", [] { return TintBy::create(1, -100, 50, 10); }, 255, Color3B{200, 220, 250}, 20, 255, Color3B{167, 237, 253}},
        {"tint-by clamps", [] { return TintBy::create(1, -100, 50, 10); }, 255, Color3B{200, 220, 250}, 60, 255, Color3B{100, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n = runningNode();
        n->setOpacity(c.startOpacity);
        n->setColor(c.startColor);
        n->runAction(c.make());
        frames(c.frame);
        // Cast to int because a failed check would otherwise print uint8_t as a character.
        EXPECT_EQ(int(n->getOpacity()), int(c.opacity));
        Color3B got = n->getColor();
        EXPECT_EQ(int(got.r), int(c.color.r));
        EXPECT_EQ(int(got.g), int(c.color.g));
        EXPECT_EQ(int(got.b), int(c.color.b));
    }
}

// Two blinks in 1 s take 30 frames each, 15 hidden and then 15 shown. Frame 60 is not masked like
// the other boundaries, because the end sets the starting visibility, whatever the rounding.
TEST_F(PropertyActionsTest, BlinkHidesForTheFirstHalfOfEachBlinkAndRestoresVisibility) {
    RefPtr<Node> n = runningNode();
    n->runAction(Blink::create(1, 2));
    std::string seen;
    for (int frame = 1; frame <= 60; ++frame) {
        frames(1);
        // Frames 15, 30 and 45 fall on a boundary; their side is a matter of rounding.
        seen += frame % 15 == 0 && frame < 60 ? '?' : n->isVisible() ? '1' : '0';
    }
    EXPECT_EQ(seen, std::string(14, '0') + "?" + std::string(14, '1') + "?" + std::string(14, '0') + "?" +
                        std::string(14, '1') + "1");

    RefPtr<Node> hidden = runningNode();
    hidden->setVisible(false);
    hidden->runAction(Blink::create(0.5f, 1));
    // Frame 25 of 30 lies in the second half of the one blink, so the node shows although it began
    // hidden.
    frames(25);
    EXPECT_TRUE(hidden->isVisible());
    frames(5);
    EXPECT_FALSE(hidden->isVisible()) << "the visibility at the start comes back at the end";
}

TEST_F(PropertyActionsTest, JumpFollowsOneParabolaPerHop) {
    RefPtr<Node> n = runningNode();
    n->runAction(JumpTo::create(1, Vec2(100, 0), 50, 2));
    struct At { int frame; float x, y; };
    // Each hop takes 30 frames and its height is 4 * 50 * f * (1 - f), with f the part of the hop
    // done. At frame 6, f is 0.2 and y is 32, while x runs evenly to 10.
    const At path[] = {{6, 10, 32}, {15, 25, 50}, {30, 50, 0}, {45, 75, 50}, {60, 100, 0}};
    int frame = 0;
    for (const At& at : path) {
        frames(at.frame - frame);
        frame = at.frame;
        SCOPED_TRACE(frame);
        EXPECT_NEAR(n->getPositionX(), at.x, 1e-2);
        EXPECT_NEAR(n->getPositionY(), at.y, 1e-2);
    }
    RefPtr<Node> up = runningNode();
    // Halfway, the hop's top of 20 meets half of the 30 rise, which makes 35.
    up->runAction(JumpBy::create(1, Vec2(0, 30), 20, 1));
    frames(30);
    EXPECT_NEAR(up->getPositionY(), 35, 1e-2) << "the rise of the jump adds to the hop";
}

class AnimateTest : public ActionTest {
protected:
    // The base class takes its count of live objects first, so the textures added here are on top
    // of it. Every texture has its own side length, so the sprite's size tells which one it shows.
    void SetUp() override {
        ActionTest::SetUp();
        addTexture("base.png", 4);
        addTexture("walk_1.png", 10);
        addTexture("walk_2.png", 20);
        addTexture("walk_3.png", 30);
    }
    // The textures must leave the cache before the base class compares the live objects with its
    // baseline, or they would count as leaks.
    void TearDown() override {
        for (const char* f : {"base.png", "walk_1.png", "walk_2.png", "walk_3.png"})
            TextureCache::instance().removeTexture(f);
        ActionTest::TearDown();
    }
    static void addTexture(const char* name, int side) {
        auto* t = new Texture(Image(side, side), name);
        TextureCache::instance().addTexture(name, t);
        // Gives up the reference that came with new, leaving the texture to the cache.
        t->release();
    }
    static Animation* walk(unsigned loops, bool restore) {
        Animation* a = Animation::create({"walk_1.png", "walk_2.png", "walk_3.png"}, 0.1f, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayThenRestoresTheOriginal) {
    RefPtr<Sprite> s = Sprite::create("base.png");
    s->onEnter();
    s->runAction(Animate::create(walk(1, true)));
    struct At { int frame; const char* file; float side; };
    // A delay of 0.1 s is 6 frames, and the picture changes in the update that completes it: frame
    // 5 still shows the first, frame 6 the second. At frame 18 the animation is over and the
    // original is back in the same update.
    const At shown[] = {{1, "walk_1.png", 10}, {5, "walk_1.png", 10}, {6, "walk_2.png", 20},
                        {11, "walk_2.png", 20}, {12, "walk_3.png", 30}, {17, "walk_3.png", 30},
                        {18, "base.png", 4}};
    int frame = 0;
    for (const At& at : shown) {
        frames(at.frame - frame);
        frame = at.frame;
        SCOPED_TRACE(frame);
        EXPECT_EQ(s->getFileName(), at.file);
        EXPECT_EQ(s->getContentSize(), Size(at.side, at.side));
    }
    EXPECT_EQ(s->getNumberOfRunningActions(), 0);
}

TEST_F(AnimateTest, LoopsAndTextureFramesWithoutRestoring) {
    RefPtr<Sprite> s = Sprite::create("base.png");
    s->onEnter();
    Animation* a = walk(2, false);
    // The fourth frame makes a loop 0.4 s long, so two loops take 48 frames. It also comes last,
    // so its texture is what stays on the sprite when nothing is restored.
    a->addSpriteFrameWithTexture(TextureCache::instance().find("base.png"));
    s->runAction(Animate::create(a));
    frames(24);
    EXPECT_EQ(s->getFileName(), "walk_1.png") << "the second loop starts at 0.4 s";
    frames(24);
    EXPECT_EQ(s->getFileName(), "base.png") << "a texture frame shows under the texture's name";
    EXPECT_EQ(s->getNumberOfRunningActions(), 0) << "8 frames of 0.1 s";

    RefPtr<Node> plain = runningNode();
    plain->runAction(Animate::create(walk(1, true)));
    EXPECT_TRUE(logged("not a sprite"));
    // On a node that is no sprite the action has nothing to show but still ends, here within its
    // 0.3 s.
    frames(18);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0);
}

// Five steps of 0.5 s make 150 frames. The original and its clone run side by side, and each must
// bring its own node to the same end.
TEST_F(PropertyActionsTest, ClonesRunApartAndReversesUndo) {
    RefPtr<Node> a = runningNode();
    RefPtr<Node> b = runningNode();
    Sequence* there = Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), RotateBy::create(0.5f, 90),
                                       ScaleBy::create(0.5f, 2), TintBy::create(0.5f, -55, 0, 0),
                                       EaseBackIn::create(JumpBy::create(0.5f, Vec2(0, 10), 5, 1)));
    a->runAction(there);
    // An action runs on one target at a time, so b needs a clone with progress of its own.
    b->runAction(there->clone());
    frames(150);
    for (Node* n : {a.get(), b.get()}) {
        EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
        EXPECT_NEAR(n->getPositionY(), 10, 1e-3);
        EXPECT_NEAR(n->getRotation(), 90, 1e-3);
        EXPECT_NEAR(n->getScale(), 2, 1e-4);
        EXPECT_EQ(int(n->getColor().r), 200);
    }
    // The reverse runs the opposite of each step, last step first, from where the forward run
    // ended. Red, for one, went from 255 to 200 and must come back to 255.
    a->runAction(there->reverse());
    frames(150);
    EXPECT_NEAR(a->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(a->getPositionY(), 0, 1e-3);
    EXPECT_NEAR(a->getRotation(), 0, 1e-3);
    EXPECT_NEAR(a->getScale(), 1, 1e-4);
    EXPECT_EQ(int(a->getColor().r), 255);

    // A move to a fixed place does not say where it began, so there is nothing to go back to. The
    // result is null and a log line names the action.
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
    EXPECT_TRUE(logged("MoveTo has no reverse"));
    // Emptied so that the checks below see only what the next statement logs.
    clearLogLines();
    // One part without a reverse leaves the whole sequence without one, even though the MoveBy
    // could be reversed.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2()), RotateTo::create(1, 5), nullptr)->reverse(), nullptr);
    EXPECT_TRUE(logged("RotateTo has no reverse"));
    EXPECT_FALSE(logged("skipped")) << "a trailing nullptr only ends the list";
}

}  // namespace
}  // namespace eng::test
