// The whole spa by drags only, in both page orders: the ending is scheduled once, the glowing
// line comes 2 s after the last release and the makeup 3.5 s after that; "Completlevel" is
// written only when it is still 0.
#include <ostream>
#include <string>

#include "SceneOverlays.h"
#include "SpaFixture.h"
#include "engine/data/UserDefaults.h"
#include "engine/scene/Director.h"

using namespace SpaLayout;

namespace {

struct OrderCase {
    const char* name;
    std::vector<int> pages;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << "pages in the order " << c.name; }

class SpaCompletionTest : public SpaTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SpaCompletionTest, EveryStepByDragsEndsInTheMakeupOnce) {
    openSpa(3.5);
    const std::vector<int>& pages = GetParam().pages;
    for (int page : pages) {
        toPage(page);
        if (page != pages.back()) playPage(page);
    }
    // The last page but its towel, then the towel move by move: the release that ends the spa
    // is the one the towel makes itself once the face is dry.
    const int lastTowel = pages.back() == 4 ? kTowel13 : kTowel2;
    if (pages.back() == 4) steamFace();
    else {
        paintMask(kBlueCream);
        rinse(kShower1);
    }
    EXPECT_FALSE(state().vocalOnce[kEndingScheduled]);
    down(toolPoint(lastTowel));
    frames(1);
    long lastRelease = -1;
    for (eng::Vec2 p : dropPath()) {
        move(p);
        if (lastRelease < 0 && state().vocalOnce[kEndingScheduled]) lastRelease = eng::Director::instance().getFrameCount();
        frames(1);
    }
    up(finger);
    ASSERT_GE(lastRelease, 0) << "the ending was never scheduled";
    const SpaPlayState& s = state();
    for (int step = 0; step <= kSteamDried; ++step)
        if (step < 6 || step > 8) {
            EXPECT_TRUE(s.vocalOnce[step]) << "step " << step;
        }
    const SpaPlayState::Blemishes left = spa()->blemishesLeft();
    EXPECT_FALSE(left.faceDirt);
    EXPECT_FALSE(left.blackDots);
    ASSERT_TRUE(s.vocalOnce[kEndingScheduled]);

    // Touching on does not schedule a second ending.
    tap({512, 600});
    down(toolPoint(kTowel13));
    frames(2);
    up(toolPoint(kTowel13));
    ASSERT_TRUE(waitFor([&] { return firstPlayFrame("WOW MY FACE IS GLOWING NOW .mp3") >= 0; }, 3));
    EXPECT_NEAR(firstPlayFrame("WOW MY FACE IS GLOWING NOW .mp3") - lastRelease, 120, 1);
    const long line = firstPlayFrame("WOW MY FACE IS GLOWING NOW .mp3");
    ASSERT_TRUE(waitFor([&] { return eng::Director::instance().isInTransition(); }, 4));
    EXPECT_EQ(eng::Director::instance().getFrameCount() - line, 210);
    EXPECT_EQ(shownScreen(), "Phase6_Makeup");
    EXPECT_EQ(playCount("WOW MY FACE IS GLOWING NOW .mp3"), 1u);
    EXPECT_EQ(eng::UserDefaults::instance().getIntegerForKey("Completlevel"), 1);
    // Once the spa is gone its overlay globals name nothing.
    ASSERT_TRUE(waitFor([] { return !eng::Director::instance().isInTransition(); }, 3));
    frames(2);
    EXPECT_EQ(Phase1_Spa::running(), nullptr);
    EXPECT_EQ(Setting1, nullptr);
    EXPECT_EQ(particle1, nullptr);
}

INSTANTIATE_TEST_SUITE_P(PageOrders, SpaCompletionTest,
                         ::testing::Values(OrderCase{"ZeroToFour", {0, 1, 2, 3, 4}},
                                           OrderCase{"FourToZero", {4, 3, 2, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct StoredLevel {
    const char* name;
    bool stored;
    int value;
    int after;
};

void PrintTo(const StoredLevel& c, std::ostream* os) {
    *os << "\"Completlevel\" " << (c.stored ? std::to_string(c.value) : std::string("absent")) << ", then " << c.after;
}

class SpaCompletlevelTest : public SpaTest, public ::testing::WithParamInterface<StoredLevel> {};

TEST_P(SpaCompletlevelTest, IsWrittenOnlyWhileItReadsZero) {
    eng::UserDefaults& store = eng::UserDefaults::instance();
    if (GetParam().stored) store.setIntegerForKey("Completlevel", GetParam().value);
    store.flush();
    openSpa(3.5);
    for (int page = 0; page < kPages; ++page) {
        toPage(page);
        playPage(page);
    }
    ASSERT_TRUE(waitFor([&] { return firstPlayFrame("WOW MY FACE IS GLOWING NOW .mp3") >= 0; }, 3));
    EXPECT_EQ(store.getIntegerForKey("Completlevel"), GetParam().after);
    // What was written is on disk, not only in memory.
    store.reset();
    store.open(dataDir + "/UserDefault.plist");
    EXPECT_EQ(store.getIntegerForKey("Completlevel"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Stored, SpaCompletlevelTest,
                         ::testing::Values(StoredLevel{"Absent", false, 0, 1}, StoredLevel{"Zero", true, 0, 1},
                                           StoredLevel{"One", true, 1, 1}, StoredLevel{"Two", true, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
