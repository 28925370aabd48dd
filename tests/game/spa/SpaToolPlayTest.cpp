// The rules of the tools that a player runs into: painting, rinsing, drying, the slices, the
// steamer and the tweezer, each through touches on the running spa.
#include <algorithm>
#include <ostream>
#include <string>

#include "SpaFixture.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace SpaLayout;

namespace {

// Each test starts with the spa 3.5 s old, after the opening voice line and the enabling of the
// back key. The tests drive it by touches and frames, then compare three views of the result: the
// play state, the opacity, scale and position of named nodes, and the pixels of the render
// texture. Ending a stroke or a tool with release() waits until the next pick-up is accepted.
class SpaToolPlayTest : public SpaTest {
protected:
    void SetUp() override {
        SpaTest::SetUp();
        openSpa(3.5);
    }
    // Returns a copy of the pixels, so a result kept from before a move can be compared with the
    // texture after it.
    std::vector<uint32_t> texture() const { return spa()->getRenderTexture()->image().pixels; }
    // Alpha of the face copy in the render texture at a design point.
    int copyAlpha(eng::Vec2 p) const {
        const eng::Image& img = spa()->getRenderTexture()->image();
        // Image rows run top-down while design y runs upward, hence the flip. The tests read 255
        // as face copy still in place and 0 as erased by the brush.
        return eng::pixelA(img.at(int(p.x), img.height - 1 - int(p.y)));
    }
    int opacity(const std::string& name) const { return sprite(name)->getOpacity(); }
    bool eyesShut() const {
        // Opacity 255 alone also holds during the 0.4 s of an ordinary blink. Requiring no running
        // action on the content layer tells lasting shut eyes from that moment.
        return sprite("imgCharacter_4")->getOpacity() == 255 && spa()->getContentLayer()->getNumberOfRunningActions() == 0;
    }
    // A short blue stroke over the left cheek, finger kept down.
    void blueStroke() {
        down(handlePoint(kBlueCream));
        frames(1);
        // The points are where the brush should be, so the offset is subtracted to get the finger.
        // With the offset (-110, 150), brush (430, 390) needs the finger at (540, 240). The brush
        // ends at x 460.
        for (int i = 0; i <= 10; ++i) moveThrough({eng::Vec2(430 + float(i) * 3, 390) - kBlueBrushOffset});
    }
    void release() {
        up(finger);
        // Outlasts the 0.5 s lock that follows a release; a tool picked sooner could be ignored.
        seconds(0.6);
    }
};

// Brush at (505, 537): cell 0 (542, 535) lies outside its box unrotated and inside it at 45°.
struct SmallMove {
    float distance;
    bool stamps;
};

// GoogleTest finds this overload by the argument's type and uses it to describe the parameter in
// failure messages.
void PrintTo(const SmallMove& c, std::ostream* os) {
    *os << "a move of " << c.distance << " point(s), " << (c.stamps ? "stamps" : "stamps nothing");
}

// Test names must be unique and may not hold a decimal point, so distances are spelled out. A
// fifth value would be called Move4.
std::string smallMoveName(const ::testing::TestParamInfo<SmallMove>& info) {
    static const char* const names[] = {"NoMove", "HalfAPoint", "OnePoint", "OneAndAHalfPoints"};
    return info.index < 4 ? names[info.index] : "Move" + std::to_string(info.index);
}

class SpaSmallMoveTest : public SpaToolPlayTest, public ::testing::WithParamInterface<SmallMove> {};

TEST_P(SpaSmallMoveTest, AMoveOfOnePointOrLessStampsNothingButStillTestsCoverage) {
    const eng::Vec2 c = eng::Vec2(505, 537) - kBlueBrushOffset;
    // Must be fed before the pick-up, so that the brush's turn is fixed and the 45° that brings
    // cell 0 into its box is known.
    eng::Random::game().feed({0, 0, 45});
    down(handlePoint(kBlueCream));
    frames(1);
    moveThrough({c - eng::Vec2(1.5f, 0), c});  // the second move stamps once, at c
    // Cell 0 must still be unhit with the brush already at c; otherwise the hit checked at the end
    // would not prove that the last move tested coverage.
    ASSERT_FALSE(state().coverageHit[0]);
    const std::vector<uint32_t> before = texture();
    // Even distance 0 sends a move event. The cases bracket the limit: 1.0 leaves the texture as
    // it was, 1.5 changes it.
    moveThrough({c + eng::Vec2(GetParam().distance, 0)});
    EXPECT_EQ(texture() != before, GetParam().stamps);
    // Turned by 45°, the brush's box reaches cell 0 wherever it was left.
    EXPECT_TRUE(state().coverageHit[0]);
}

INSTANTIATE_TEST_SUITE_P(Distances, SpaSmallMoveTest,
                         ::testing::Values(SmallMove{0, false}, SmallMove{0.5f, false}, SmallMove{1.0f, false},
                                           SmallMove{1.5f, true}),
                         smallMoveName);

TEST_F(SpaToolPlayTest, ACreamPickedAgainContinuesButStartsAfreshAfterTheShower) {
    const eng::Vec2 painted(450, 400);
    blueStroke();
    release();
    const int covered = state().coverageCount();
    // With nothing covered, the equality after the second pick-up would hold trivially.
    ASSERT_GT(covered, 0);
    ASSERT_EQ(copyAlpha(painted), 0);

    // Picked again: the same holes, the same cells.
    down(handlePoint(kBlueCream));
    frames(1);
    EXPECT_EQ(state().coverageCount(), covered);
    EXPECT_EQ(copyAlpha(painted), 0);
    release();

    // The shower passes over the masks (less than a rinse tick), then the cream again.
    down(toolPoint(kShower1));
    frames(1);
    moveThrough({{520, 300}, {524, 300}});
    EXPECT_TRUE(state().isShowerUsed);
    release();
    down(handlePoint(kBlueCream));
    frames(1);
    // The reset comes with the pick-up itself, before any stroke: coverage drops to 0 and the
    // erased point is opaque again.
    EXPECT_FALSE(state().isShowerUsed);
    EXPECT_EQ(state().coverageCount(), 0);
    EXPECT_EQ(copyAlpha(painted), 255);
    release();
}

struct UnpaintedRinse {
    int page, shower, towel, rinseStep, dryStep;
    // Sprite that must survive the rinse and the drying, or null where the page has none to check.
    const char* blemish;
};

void PrintTo(const UnpaintedRinse& c, std::ostream* os) {
    *os << "mask page " << c.page << ", shower step " << c.shower << ", towel step " << c.towel
        << (c.blemish ? std::string(", blemish ") + c.blemish : std::string(", no blemish"));
}

class SpaUnpaintedRinseTest : public SpaToolPlayTest, public ::testing::WithParamInterface<UnpaintedRinse> {};

TEST_P(SpaUnpaintedRinseTest, RinsingWithoutAPaintedMaskEnablesTheTowelAndEarnsNothing) {
    const UnpaintedRinse& c = GetParam();
    toPage(c.page);
    const std::string towel = "panelTools_" + std::to_string(c.towel);
    // The towel must start dimmed, so that 255 afterwards can only come from the rinse.
    ASSERT_EQ(opacity(towel), 150);
    rinse(c.shower);
    EXPECT_EQ(opacity(towel), 255);
    EXPECT_TRUE(dropsRunning());
    EXPECT_FALSE(state().vocalOnce[c.rinseStep]);
    dry(c.towel);
    EXPECT_FALSE(dropsRunning());
    EXPECT_EQ(opacity(towel), 150);
    EXPECT_FALSE(state().vocalOnce[c.dryStep]);
    if (c.blemish) {
        // A removed blemish is scaled to 0, so any positive scale means it is still on the face.
        EXPECT_TRUE(sprite(c.blemish)->getScale() > 0) << c.blemish << " was removed";
    }
    EXPECT_EQ(playCount("particleSound.mp3"), 0u);
}

// The names are built from the page alone, so a second case for the same page would clash.
INSTANTIATE_TEST_SUITE_P(MaskPages, SpaUnpaintedRinseTest,
                         ::testing::Values(UnpaintedRinse{0, kShower1, kTowel2, kBlueRinsed, kBlueDried, "imgFaceDirt"},
                                           UnpaintedRinse{1, kShower4, kTowel5, kPinkRinsed, kPinkDried, "imgBlackDots"},
                                           // Shower 10 over bare eyes: no slices to wash off.
                                           UnpaintedRinse{3, kShower10, kTowel11, kEyeMaskRinsed, kEyesDried, nullptr}),
                         [](const auto& info) { return "Page" + std::to_string(info.param.page); });

TEST_F(SpaToolPlayTest, EachShowerMoveOverTheMasksAddsOneRinseTimerAndHoldingStillAddsNone) {
    // The rinse timers run as actions on this node, so its action count is the number of timers.
    eng::Node* stream = node("imgShowerStream");
    down(toolPoint(kShower1));
    frames(1);
    for (int i = 0; i < 5; ++i) moveThrough({{520.0f + float(i), 300}});
    EXPECT_EQ(stream->getNumberOfRunningActions(), 5);
    frames(40);  // held still: no move events
    EXPECT_EQ(stream->getNumberOfRunningActions(), 5);
    // Each timer ticks once a second and takes 2 off each mask's opacity.
    seconds(1);
    // The 40 held frames plus 60 more make 100, past each timer's first tick at 60 and short of
    // its second at 120. Five timers taking 2 each leave 245.
    EXPECT_EQ(opacity("imgFaceMask"), 255 - 5 * 2);
    EXPECT_EQ(opacity("imgDotMask"), 255 - 5 * 2);
    // Away from the masks every timer stops.
    moveThrough({{900, 700}});
    EXPECT_EQ(stream->getNumberOfRunningActions(), 0);
    moveThrough({{520, 300}});
    // The count restarts from one: leaving the masks dropped the five earlier timers rather than
    // pausing them.
    EXPECT_EQ(stream->getNumberOfRunningActions(), 1);
    release();
    EXPECT_EQ(stream->getNumberOfRunningActions(), 0);
}

TEST_F(SpaToolPlayTest, APageChangeMidPaintingEmptiesTheTextureDisablesTheTowelsAndKeepsRemovedBlemishes) {
    // Page 0 painted and rinsed: the dirt is gone and towel 2 is on.
    paintMask(kBlueCream);
    rinse(kShower1);
    ASSERT_EQ(sprite("imgFaceDirt")->getScale(), 0);
    ASSERT_EQ(opacity("panelTools_2"), 255);
    // Paints again after the rinse, so that the page change has coverage and erased pixels to
    // clear.
    blueStroke();
    up(finger);
    seconds(0.6);
    ASSERT_GT(state().coverageCount(), 0);
    nextPage();
    const std::vector<uint32_t> rt = texture();
    EXPECT_TRUE(std::all_of(rt.begin(), rt.end(), [](uint32_t p) { return p == 0; }));
    EXPECT_EQ(state().coverageCount(), 0);
    EXPECT_TRUE(state().needsSnapshot);
    // Only towel 2 was lit before the page change; the other three are checked to have stayed
    // dimmed.
    for (int towel : {kTowel2, kTowel5, kTowel11, kTowel13})
        EXPECT_EQ(opacity("panelTools_" + std::to_string(towel)), 150) << "towel " << towel;
    EXPECT_EQ(sprite("imgFaceMask")->getLocalZOrder(), -10);
    EXPECT_FALSE(dropsRunning());
    // What was earned outlives the page change: the dirt stays at scale 0 and the rinse step stays
    // marked as done.
    EXPECT_EQ(sprite("imgFaceDirt")->getScale(), 0);
    EXPECT_TRUE(state().vocalOnce[kBlueRinsed]);
}

TEST_F(SpaToolPlayTest, BothSlicesKeepTheEyesShutAfterEveryReleaseUntilWashedOff) {
    toPage(3);
    laySlice(0, true);
    laySlice(1, false);
    ASSERT_TRUE(state().isEyeMaskOn);
    ASSERT_TRUE(state().vocalOnce[kEyeMaskOn]);
    // The shower picked and let go without touching the slices, a bare tap, and a wait longer
    // than a blink's 5 s.
    down(toolPoint(kShower10));
    frames(2);
    // Let go where it was picked, so the shower never reaches the slices.
    up(toolPoint(kShower10));
    seconds(0.6);
    tap({900, 600});
    // Seven samples span more than one 5 s blink round. A restarted blink would leave the lids at
    // opacity 0 for most of it, which these samples would catch.
    for (int i = 0; i < 7; ++i) {
        seconds(1);
        EXPECT_TRUE(eyesShut()) << "after " << i + 1 << " s";
    }
    washSlices();
    EXPECT_TRUE(state().vocalOnce[kEyeMaskRinsed]);
    EXPECT_FALSE(eyesShut());
}

TEST_F(SpaToolPlayTest, ASliceOnACoveredEyeOrAwayFromTheEyesGoesBackToThePlate) {
    toPage(3);
    laySlice(0, true);
    // Slice 1 onto the covered right eye, then onto the forehead.
    for (eng::Vec2 to : {eng::Vec2(650, 410), eng::Vec2(540, 560)}) {
        down(slicePoint(1));
        frames(1);
        moveThrough({to});
        up(to);
        seconds(0.6);
        EXPECT_FALSE(state().isCucumberPlaced[1]);
        // Each slice has two sprites, one on the plate and one for the face. A refused slice shows
        // at full scale on the plate while its face sprite is parked.
        EXPECT_EQ(sprite("imgPlateCucumbers_1")->getScale(), 1);
        EXPECT_EQ(node("imgCucumberOnFace_1")->getPosition(), kParked);
    }
    EXPECT_TRUE(state().isRightEyeCovered);
    EXPECT_FALSE(state().isLeftEyeCovered);
}

TEST_F(SpaToolPlayTest, APageChangeSlidesTheSlicesOffWithinOneSecondAndBackOnThePlateAfterOne) {
    toPage(3);
    laySlice(0, true);
    laySlice(1, false);
    const float y0 = node("imgCucumberOnFace_0")->getPositionY();
    // Taps the button directly because nextPage() waits out 0.6 s, which would skip the
    // half-second check.
    tap({964, 100});
    seconds(0.5);
    EXPECT_LT(node("imgCucumberOnFace_0")->getPositionY(), y0 - 200);
    EXPECT_EQ(sprite("imgPlateCucumbers_0")->getScale(), 0);
    // Brings the total to 1.05 s, just past the one-second slide; only then do the plate sprites
    // return.
    seconds(0.55);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(node("imgCucumberOnFace_" + std::to_string(k))->getPosition(), kParked) << k;
        EXPECT_EQ(sprite("imgPlateCucumbers_" + std::to_string(k))->getScale(), 1) << k;
    }
    EXPECT_FALSE(state().isEyeMaskOn);
    EXPECT_FALSE(eyesShut());
}

TEST_F(SpaToolPlayTest, TheSteamerReleasedBeforeOneSecondCancelsAndTheNextPickUpStartsAfresh) {
    toPage(4);
    down(toolPoint(kSteamer));
    frames(1);
    moveThrough({{520, 420}});
    seconds(0.8);
    up(finger);
    EXPECT_FALSE(state().isSteamTimerRunning);
    // Runs to 1.8 s after the steamer reached the face, well past the moment an uncancelled timer
    // would have fired.
    seconds(1);
    EXPECT_FALSE(state().vocalOnce[kSteamed]);

    down(toolPoint(kSteamer));
    frames(1);
    moveThrough({{520, 420}});
    const long start = eng::Director::instance().getFrameCount();
    ASSERT_TRUE(waitFor([&] { return state().vocalOnce[kSteamed]; }, 2));
    // A full 60 frames are needed again. Had the first 0.8 s been kept, only about 12 would
    // remain.
    EXPECT_NEAR(eng::Director::instance().getFrameCount() - start, 60, 1);
    // The steamer dropped out of the hand; the towel is on and the face drips.
    EXPECT_EQ(state().currentTool, kNoTool);
    EXPECT_EQ(opacity("panelTools_13"), 255);
    EXPECT_TRUE(dropsRunning());
    up(finger);
}

TEST_F(SpaToolPlayTest, TheLastHairDropsTheTweezerAndItsLineFollowsHalfASecondLater) {
    toPage(2);
    down(toolPoint(kTweezer));
    frames(1);
    long lastHair = -1;
    for (eng::Vec2 h : kEyeBrowPositions) {
        // Uses move() and not moveThrough(), so the state can be read before the frame advances
        // and lastHair is the frame of the removing touch. The tweezer works at the finger plus
        // (15, 170).
        move(h - eng::Vec2(15, 170));
        // An array of all false means no hair is left; the lastHair test keeps only the first such
        // moment.
        if (lastHair < 0 && spa()->blemishesLeft().hairs == std::array<bool, kHairs>{})
            lastHair = eng::Director::instance().getFrameCount();
        frames(1);
    }
    ASSERT_GE(lastHair, 0);
    EXPECT_EQ(state().currentTool, kNoTool);  // finger still down
    seconds(1);
    // 30 frames at 60 per second are the half second between the last hair and the line.
    EXPECT_EQ(firstPlayFrame("WOW NO MORE UNWANTED HAIR .mp3") - lastHair, 30);
    EXPECT_EQ(playCount("eyebrow hair pick.mp3"), size_t(kHairs));
    up(finger);
}

TEST_F(SpaToolPlayTest, ADarkCircleFadesOverAboutFortyTwoMovesOnIt) {
    toPage(2);
    down(toolPoint(kDarkCircleRemover));
    frames(1);
    const eng::Vec2 at = kDarkCirclePositions[0] + eng::Vec2(25, -145);
    int moves = 0;
    while (spa()->blemishesLeft().darkCircles[0] && moves < 100) {
        // Alternating by one point keeps the finger moving while the remover stays on the circle.
        // The limit of 100 ends the loop if the circle never fades.
        moveThrough({at + eng::Vec2(float(moves % 2), 0)});
        ++moves;
    }
    EXPECT_EQ(moves, 42);
    // Working on one circle must leave the other untouched.
    EXPECT_TRUE(spa()->blemishesLeft().darkCircles[1]);
    release();
}

}  // namespace
