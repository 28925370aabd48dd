// Pictures of the phone, the rooms, the task popup, the found clue and each map state, written
// to <build>/story-shots for a person to look at; each also checks the pixels that show the
// state is drawn as it should be.
#include <array>
#include <cstdlib>
#include <filesystem>

#include "HiddenView1.h"
#include "HiddenView2.h"
#include "LevelScreen.h"
#include "MobileView.h"
#include "StoryTest.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/Image.h"

namespace story {
namespace {

class Shots : public StoryTest {
protected:
    // Draws the frame, writes it as `name`.png and returns it.
    static const eng::Image& shot(const std::string& name) {
        const std::string dir = std::string(TD_BINARY_DIR) + "/story-shots";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(eng::writeShot(dir + "/" + name + ".png")) << name;
        return eng::Director::instance().frame();
    }
    // The pixel at design point (x, y) as r, g, b (origin bottom-left).
    static std::array<int, 3> rgb(const eng::Image& img, int x, int y) {
        uint32_t p = img.at(x, img.height - 1 - y);
        return {eng::pixelR(p), eng::pixelG(p), eng::pixelB(p)};
    }
    static bool isOpaque(const eng::Image& img, int x, int y) {
        return eng::pixelA(img.at(x, img.height - 1 - y)) == 255;
    }
    static void closePhone() {
        wait(5.3f);
        tap({807, 155});
        wait(2.1f);
    }
};

TEST_F(Shots, PhoneShowsEveryMessageOverAnOpaquePhone) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        setKey("MobileLevelNo", n);
        HiddenView2* room = open<HiddenView2>();
        wait(5.5f);
        const eng::Image& img = shot("phone" + std::to_string(n));
        MobileView* phone = nullptr;
        for (eng::Node* c : room->getChildren())
            if (auto* m = dynamic_cast<MobileView*>(c)) phone = m;
        ASSERT_NE(phone, nullptr);
        // The newest bubble is drawn, not covered by the page: its centre is the bubble's
        // light green-white, and the phone's body is not punched out of the picture.
        eng::Rect box = phone->messageBubble[n - 1]->getWorldBoundingBox();
        auto c = rgb(img, int(box.origin.x + box.size.width * 0.3f), int(box.origin.y + box.size.height / 2));
        EXPECT_GT(c[1], 200);
        EXPECT_GE(c[1], c[0]);
        eng::Rect body = phone->phoneBody->getWorldBoundingBox();
        EXPECT_TRUE(isOpaque(img, int(body.origin.x + 12), int(body.origin.y + body.size.height / 2)));
        resetEngine();
    }
}

TEST_F(Shots, FirstRoomPopupSearchAndClue) {
    HiddenView1* room = open<HiddenView1>();
    closePhone();
    wait(1.5f);
    shot("room1_popup");
    EXPECT_TRUE(room->popupLayer && room->popupLayer->getScale() == 1.0f);
    feed({4});
    wait(1.5f);
    tap({900, 80});
    wait(1.2f);
    shot("room1_search");
    tap({970, 60});  // the hint points at the lamp
    wait(1.0f);
    shot("room1_hint");
    tapNode(room->objectForPlace(5));
    wait(2.2f + 1.0f);
    const eng::Image& img = shot("room1_clue");
    // The clue picture fills the middle of the screen above the dim background.
    auto c = rgb(img, 512, 384);
    EXPECT_FALSE(c[0] < 60 && c[1] < 60 && c[2] < 60);
}

TEST_F(Shots, LaterRoomsAndTheirClues) {
    std::array<int, 3> clueMiddle[2];
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        setKey("MobileLevelNo", n);
        feed({0});  // the ball
        HiddenView2* room = open<HiddenView2>();
        closePhone();
        // The phone and its dark screen are gone: the room's light wall shows above the bed.
        auto wall = rgb(shot("room" + std::to_string(n)), 512, 700);
        EXPECT_GT(wall[0] + wall[1] + wall[2], 3 * 120);
        tapNode(room->objectForPlace(1));
        wait(2.4f + 1.0f);
        const eng::Image& img = shot("room" + std::to_string(n) + "_clue");
        // The clue's paper is up in the middle, light over the dimmed room...
        auto paper = rgb(img, 400, 330);
        EXPECT_GT(paper[0], 200);
        EXPECT_GT(paper[1], 200);
        EXPECT_GT(paper[2], 170);
        // ...with the room's own clue drawn on it (a dress in room two, a heart in room three).
        clueMiddle[n - 2] = rgb(img, 512, 384);
        EXPECT_GT(clueMiddle[n - 2][0], 200);
        EXPECT_LT(clueMiddle[n - 2][1], 150);
        resetEngine();
    }
    const auto& a = clueMiddle[0];
    const auto& b = clueMiddle[1];
    EXPECT_GT(std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]), 40)
        << "rooms two and three show the same clue";
}

TEST_F(Shots, MapAtEachLevel) {
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        setKey("LevelNo", level);
        LevelScreen* map = open<LevelScreen>();
        wait(3.5f);
        const eng::Image& img = shot("map" + std::to_string(level));
        // The last segment of each drawn path is on the picture.
        for (int p = 1; p <= 3; ++p) {
            if (p != level && level != 4) continue;
            const eng::Node* last = map->pathImage[p - 1]->getChildren().back();
            eng::Rect box = last->getWorldBoundingBox();
            EXPECT_TRUE(isOpaque(img, int(box.origin.x + box.size.width / 2), int(box.origin.y + box.size.height / 2)));
        }
        resetEngine();
    }
}

}  // namespace
}  // namespace story
