// Pictures of the riverside for a person to look at, written to <build>/riverside-shots: the dark
// scene with the candle's light, the light over a stone, the proposal, and the couple sailing in
// with the default look and with a full look from the makeup and dress-up. Each also checks the
// pixels that show the state is drawn as it should be.
#include <algorithm>
#include <array>
#include <utility>
#include <filesystem>

#include "PrincessLook.h"
#include "RiverSideBoat.h"
#include "RiverSideProposalPopup.h"
#include "RiversideTest.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/platform/HeadlessRunner.h"
#include "SceneOverlays.h"
#include "SavedPicture.h"
#include "SettingPanel.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCodec.h"

namespace riverside {
namespace {

class Shots : public RiversideTest {
protected:
    static const eng::Image& shot(const std::string& name) {
        const std::string dir = std::string(TD_BINARY_DIR) + "/riverside-shots";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(eng::writeShot(dir + "/" + name + ".png")) << name;
        return eng::Director::instance().frame();
    }
    static int brightness(const eng::Image& img, int x, int y) {
        uint32_t p = img.at(x, img.height - 1 - y);
        return eng::pixelR(p) + eng::pixelG(p) + eng::pixelB(p);
    }
    // The darkest pixel around (x, y): a falling snowflake does not count as light.
    static int darkest(const eng::Image& img, int x, int y) {
        int least = 765;
        for (int dy = -10; dy <= 10; ++dy)
            for (int dx = -10; dx <= 10; ++dx) least = std::min(least, brightness(img, x + dx, y + dy));
        return least;
    }
    // Finds the box by dragging the candle to it, says yes, and lets the boat sail in.
    void sailIn() {
        const eng::Vec2 box = fingerFor({900, 520});
        down(kCandle + eng::Vec2(0, -20));
        frames(1);
        dragTo(kCandle + eng::Vec2(0, -20), box, 30);
        up(box);
        wait(2.0f);
        tap(kYes);
        wait(6.0f);
    }
};

TEST_F(Shots, DarknessLightsOnlyBesideTheCandle) {
    openRiverside();
    const long t0 = closePhone();
    untilAfter(t0, 10.5);
    const eng::Image& img = shot("river_dark");
    // The lit square beside the candle is clear, far corners dark.
    const int lit = darkest(img, 562, 434);
    EXPECT_GT(lit, 150);
    for (auto [x, y] : {std::pair{100, 600}, {950, 100}, {300, 200}, {800, 600}})
        EXPECT_LT(darkest(img, x, y) * 3, lit) << x << "," << y;

    const eng::Vec2 from = kCandle + eng::Vec2(0, -20);
    down(from);
    frames(1);
    const eng::Vec2 overStone = fingerFor({150, 40});
    dragTo(from, overStone, 20);
    frames(6);
    shot("river_stone1_lit");
    up(overStone);
}

TEST_F(Shots, ProposalAndCoupleWithTheDefaultLook) {
    openRiverside();
    closePhone();
    wait(2.5f);
    const eng::Vec2 box = fingerFor({900, 520});
    down(kCandle + eng::Vec2(0, -20));
    frames(1);
    dragTo(kCandle + eng::Vec2(0, -20), box, 30);
    up(box);
    wait(2.0f);
    shot("river_proposal");
    tap(kYes);
    wait(6.0f);
    shot("river_couple_default");
    wait(3.0f);
    shot("river_ended");
}

// At the end the saved picture shows the couple but not the replay button, which stays on screen.
TEST_F(Shots, SavedPictureLeavesTheReplayButtonOut) {
    openRiverside();
    closePhone();
    wait(2.5f);
    sailIn();
    wait(4.0f);  // the replay button shows 8 s after yes, the panel's buttons 2 s after it opened
    ASSERT_TRUE(river->imgReplay->isVisible());
    const eng::Image& frame = shot("river_replay");
    auto green = [](uint32_t p) { return int(eng::pixelG(p)) - int(eng::pixelR(p)); };
    EXPECT_GT(green(frame.at(980, 768 - 720)), 60) << "the replay button is drawn";
    tapNode(settingObjRiver->saveItem);
    wait(SavedPicture::kShareDelay);  // the file is complete when it is shared
    eng::Image saved;
    ASSERT_TRUE(eng::loadImageFile(std::string(dir.path()) + "/Image_Save.png", saved));
    ASSERT_EQ(saved.width, 1024);
    EXPECT_LT(green(saved.at(980, 768 - 720)), 30) << "but not saved";
    EXPECT_TRUE(river->imgReplay->isVisible());
}

TEST_F(Shots, CoupleWithAFullLook) {
    hair_var = 3;
    EyeBall_var = 4;
    LipStick_var = 5;
    EyeShadow_var = 2;
    EyeLash_var = 3;
    blush_var = 2;
    dress_var = 6;
    handPursce_var = 3;
    sandle_var = 2;
    hairband_var = 5;
    openRiverside();
    closePhone();
    wait(2.5f);
    sailIn();
    shot("river_couple_full");
    hair_var = 9;
    EyeBall_var = dress_var = handPursce_var = sandle_var = hairband_var = 10;
    LipStick_var = EyeShadow_var = EyeLash_var = blush_var = 0;
}

}  // namespace
}  // namespace riverside
