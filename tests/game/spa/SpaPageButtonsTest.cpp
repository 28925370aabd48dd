// The page buttons: a button at opacity 150 and any click while the panel slides change nothing.
#include <ostream>

#include "SpaFixture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

using namespace SpaLayout;

namespace {

class SpaPageButtonsTest : public SpaTest {
protected:
    void SetUp() override {
        SpaTest::SetUp();
        openSpa(3.5);
    }
    float panelX() const { return node("panelLayer")->getPositionX(); }
};

struct DeadClick {
    const char* name;
    int page;
    eng::Vec2 button;
};

void PrintTo(const DeadClick& c, std::ostream* os) {
    *os << c.name << ": page " << c.page << ", button at (" << c.button.x << ", " << c.button.y << ")";
}

class SpaDeadButtonTest : public SpaPageButtonsTest, public ::testing::WithParamInterface<DeadClick> {};

TEST_P(SpaDeadButtonTest, AButtonAtOpacity150DoesNothing) {
    toPage(GetParam().page);
    const size_t sounds = playCount("Other button.mp3");
    tap(GetParam().button);
    seconds(0.6);
    EXPECT_EQ(state().currentPage, GetParam().page);
    EXPECT_EQ(panelX(), -1024.0f * float(GetParam().page));
    EXPECT_EQ(playCount("Other button.mp3"), sounds);
}

INSTANTIATE_TEST_SUITE_P(Ends, SpaDeadButtonTest,
                         ::testing::Values(DeadClick{"PreviousOnPageZero", 0, {60, 100}},
                                           DeadClick{"NextOnPageFour", 4, {964, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpaPageButtonsTest, AClickDuringTheSlideIsIgnored) {
    tap({964, 100});
    frames(10);
    tap({964, 100});
    seconds(0.6);
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_EQ(panelX(), -1024.0f);
    EXPECT_EQ(playCount("Other button.mp3"), 1u);
    // Both buttons are lit between the ends.
    EXPECT_EQ(node("prevButton")->getOpacity(), 255);
    EXPECT_EQ(node("nextButton")->getOpacity(), 255);
}

TEST_F(SpaPageButtonsTest, ToolsArePickedOnlyFromThePageShowing) {
    // Page 1 shows the pink cream where page 0 had the blue one.
    nextPage();
    down(handlePoint(kPinkCream));
    frames(1);
    EXPECT_EQ(state().currentTool, kPinkCream);
    up(finger);
    seconds(0.6);
    // Where page 0 had shower 1, page 1 has shower 4.
    down(toolPoint(kShower4));
    frames(1);
    EXPECT_EQ(state().currentTool, kShower4);
    up(finger);
}

}  // namespace
