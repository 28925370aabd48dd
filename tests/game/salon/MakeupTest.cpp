// The makeup: the hair column at start, applying and removing items and what each category
// shows when its item is taken off, the voice lines and their cool-down, completion, the item
// column's paging arrows, the two tool pages, the eyes following the finger, and taps that
// come while a column is rebuilt.
#include "Phase6_Makeup.h"
#include "SalonTest.h"
#include "SceneOverlays.h"
#include "SavedPicture.h"
#include "SettingPanel.h"
#include "engine/scene/Input.h"

namespace salon {
namespace {

using M = Phase6_Makeup;
const char* const kWow = "WOW I LOOK STUNNING NOW .mp3";
const char* const kCategoryLines[] = {"GREAT HAIR STYLE .mp3", "LOVE THIS COLOR LENCE .mp3",
                                      "THE BLUSH IS VERY NICE .mp3", "GREAT EYE LINER .mp3",
                                      "LOVE THE SHADE OF THE EYE COLOR LENCE .mp3"};

class Makeup : public SalonTest {
protected:
    void SetUp() override {
        SalonTest::SetUp();
        m = open<M>();
        wait(0.6f);  // the hair column has bounced in
    }
    // Opens category c's column (turning the tool page when needed) and waits for it.
    void openCategory(int c) {
        if (c / 3 != m->getToolPage()) {
            tapNode(named(m, c < 3 ? "prevArrow" : "nextArrow"));
            wait(0.5f);
        }
        if (c != m->getCurrentCategory()) tapNode(m->getToolIcon(c));
        wait(0.6f);
    }
    // Taps item n (1-based) of the open column.
    void tapItem(int n) { tapNode(m->getSubItem(n - 1)); }
    eng::Sprite* part(const char* name) { return static_cast<eng::Sprite*>(named(m, name)); }
    static int silent() { return 4; }  // a draw that plays no compliment (k = 5)

    M* m = nullptr;
};

TEST_F(Makeup, OpensWithTheHairColumnAndItsIconPulsing) {
    EXPECT_EQ(whichLevel, 5);
    EXPECT_EQ(static_cast<eng::Node*>(setting_Obj), named(m, "settingPanel"));
    EXPECT_EQ(setting_Obj->nextStageItem->getPosition(), eng::Vec2(850, 700));
    ASSERT_NE(m->getSubPanel(), nullptr);
    EXPECT_EQ(m->getCurrentCategory(), M::kHair);
    EXPECT_GT(m->getToolIcon(0)->getNumberOfRunningActions(), 0);
    EXPECT_EQ(m->getToolIcon(1)->getNumberOfRunningActions(), 0);
    EXPECT_EQ(m->getSubPanel()->getPosition(), eng::Vec2(955, 485));

    // Ten hair thumbnails of 90 points in a 560-point column: rows of 140, four fit, so the
    // four slots of every page lie 112 apart.
    const PanelColumn& col = m->getColumn();
    EXPECT_EQ(col.count(), 10);
    EXPECT_EQ(col.perPage(), 4);
    EXPECT_EQ(col.pages(), 3);
    const float slots[] = {448, 336, 224, 112, 448};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(m->getSubItem(i)->getParent()->getPositionY(), slots[i]);
        EXPECT_EQ(m->getSubItem(i)->getScale(), i < 4 ? 1.0f : 0.0f);
        EXPECT_EQ(m->getSubItem(i)->getParent()->getOpacity(), i < 4 ? 255 : 0);
    }
    EXPECT_EQ(named(m, "imgSubPanelUp")->getOpacity(), 50);
    EXPECT_EQ(named(m, "imgSubPanelDown")->getOpacity(), 255);

    // Tapping the hair icon again changes nothing.
    eng::Sprite* column = m->getSubPanel();
    const int clicks = played("Other button.mp3");
    tapNode(m->getToolIcon(0));
    EXPECT_EQ(m->getSubPanel(), column);
    EXPECT_EQ(played("Other button.mp3"), clicks);

    wait(2.0f);
    EXPECT_EQ(played("TIME TO DO MAKE UP NOW.mp3"), 1);
}

TEST_F(Makeup, TappingTheAppliedItemRemovesItAndTheNextTapAppliesItAgain) {
    tapItem(3);
    EXPECT_EQ(hair_var, 3);
    EXPECT_EQ(image(part("imgHair")), "MakupView_Hair_Use_3.png");
    tapItem(3);
    EXPECT_EQ(hair_var, 0);
    EXPECT_EQ(image(part("imgHair")), "MakupView_Hair_Use_9.png");
    EXPECT_EQ(played("tap button.mp3"), 1);
    tapItem(3);
    EXPECT_EQ(hair_var, 3);
    EXPECT_EQ(image(part("imgHair")), "MakupView_Hair_Use_3.png");
}

TEST_F(Makeup, EachCategoryShowsItsDefaultOrNothingWhenTakenOff) {
    const struct {
        int c;
        int* global;
        const char* layer;
        const char* worn;     // the picture of item 2
        const char* removed;  // null: the layer is hidden
    } cases[] = {
        {M::kLenses, &EyeBall_var, "imgEyeBallRight", "Makup_eyeball_Right_2.png", "Makup_eyeball_Right_10.png"},
        {M::kBlush, &blush_var, "imgBlush", "MakupView_Blush_use_2.png", nullptr},
        {M::kEyeLiner, &EyeLash_var, "imgEyeLiner", "MakupView_EyeLinerl_Use_2.png", nullptr},
        {M::kEyeShadow, &EyeShadow_var, "imgEyeShadow", "MakupView_EyeShadow_Use_2.png", nullptr},
        {M::kLipstick, &LipStick_var, "imgLips", "MakupView_Lips_Use_2.png", "MakupView_Lips_Use_10.png"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.layer);
        openCategory(k.c);
        tapItem(2);
        EXPECT_EQ(*k.global, 2);
        EXPECT_TRUE(part(k.layer)->isVisible());
        EXPECT_EQ(image(part(k.layer)), k.worn);
        tapItem(2);
        EXPECT_EQ(*k.global, 0);
        EXPECT_EQ(part(k.layer)->isVisible(), k.removed != nullptr);
        if (k.removed) EXPECT_EQ(image(part(k.layer)), k.removed);
        if (k.c == M::kLenses) {
            EXPECT_EQ(image(part("imgEyeBallLeft")), "Makup_eyeball_Right_Left_10.png");
        }
    }
}

TEST_F(Makeup, FirstUseSpeaksTheCategoryLineExceptForLipstick) {
    feed({uint32_t(silent())});
    openCategory(M::kLipstick);
    size_t mark = audioMark();
    tapItem(1);
    for (const std::string& f : effectsSince(mark))
        for (const char* line : kCategoryLines) EXPECT_NE(f, line);
    EXPECT_EQ(m->getCategoriesDone(), 1);

    wait(2.1f);
    openCategory(M::kBlush);
    mark = audioMark();
    tapItem(1);
    const auto lines = effectsSince(mark);
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("THE BLUSH IS VERY NICE .mp3")), lines.end());
    EXPECT_EQ(m->getCategoriesDone(), 2);
}

TEST_F(Makeup, ComplimentsAreAtLeastTwoSecondsApart) {
    tapItem(1);  // the hair's own line
    // Every later tap asks for a compliment; draws 0 and 1 would play "AW I LOVE IT" and
    // "BEAUTIFUL".
    feed({0, 1, 1, 1, 1, 1, 1, 1});
    std::vector<long> at;
    for (int i = 0; i < 12; ++i) {
        const size_t mark = audioMark();
        tapItem(2 + i % 3);
        for (const std::string& f : effectsSince(mark))
            if (f == "AW I LOVE IT .mp3" || f == "BEAUTIFUL.mp3") at.push_back(eng::Director::instance().getFrameCount());
        wait(0.4f);
    }
    ASSERT_GE(at.size(), 2u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 120) << i;
}

TEST_F(Makeup, CompletesOnceAfterAllSixCategoriesAndRemovalsDoNotUndoIt) {
    for (int c = 0; c < M::kCategories; ++c) {
        openCategory(c);
        tapItem(1);
        if (c < 5) {
            wait(1.1f);
            EXPECT_FALSE(m->getIsLevelDone()) << c;
        }
    }
    EXPECT_EQ(played(kWow), 0);
    wait(1.1f);
    EXPECT_TRUE(m->getIsLevelDone());
    EXPECT_EQ(played(kWow), 1);
    EXPECT_GT(setting_Obj->nextStageItem->getNumberOfRunningActions(), 0);
    EXPECT_LT(setting_Obj->nextStageItem->getScaleX(), 0);  // it pulses mirrored

    tapItem(1);  // lipstick off, then on again, then the hair
    tapItem(1);
    openCategory(M::kHair);
    tapItem(1);
    wait(2.0f);
    EXPECT_EQ(m->getCategoriesDone(), 6);
    EXPECT_EQ(played(kWow), 1);
}

TEST_F(Makeup, ColumnArrowsPageAndDimAtTheEnds) {
    eng::Node* up = named(m, "imgSubPanelUp");
    eng::Node* down = named(m, "imgSubPanelDown");
    // The dimmed up arrow does nothing.
    int clicks = played("Other button.mp3");
    tapNode(up);
    EXPECT_EQ(m->getSubPage(), 0);
    EXPECT_EQ(played("Other button.mp3"), clicks);

    tapNode(down);
    EXPECT_EQ(m->getSubPage(), 1);
    EXPECT_EQ(up->getOpacity(), 255);
    // Touch is off while the group changes.
    tapNode(down);
    EXPECT_EQ(m->getSubPage(), 1);
    wait(1.0f);
    EXPECT_EQ(m->getSubItem(4)->getScale(), 1.0f);
    EXPECT_EQ(m->getSubItem(0)->getScale(), 0.0f);
    tapNode(down);
    EXPECT_EQ(m->getSubPage(), 2);
    EXPECT_EQ(down->getOpacity(), 50);
    wait(1.0f);
    clicks = played("Other button.mp3");
    tapNode(down);
    EXPECT_EQ(m->getSubPage(), 2);
    EXPECT_EQ(played("Other button.mp3"), clicks);
    // The last group: items 9 and 10 in the first two slots.
    EXPECT_EQ(m->getSubItem(8)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(m->getSubItem(9)->getParent()->getPositionY(), 336);

    tapNode(up);
    EXPECT_EQ(m->getSubPage(), 1);
    EXPECT_EQ(down->getOpacity(), 255);
    wait(1.0f);
    tapNode(up);
    EXPECT_EQ(m->getSubPage(), 0);
    EXPECT_EQ(up->getOpacity(), 50);

    // A category that fits on one page has no arrows.
    wait(1.0f);
    openCategory(M::kBlush);
    EXPECT_FALSE(m->getColumn().isScrollable());
    EXPECT_EQ(named(m, "imgSubPanelUp")->getPosition(), eng::Vec2(10000, 10000));
    EXPECT_EQ(named(m, "imgSubPanelDown")->getPosition(), eng::Vec2(10000, 10000));
}

TEST_F(Makeup, TurningTheToolPageKeepsTheOpenColumn) {
    openCategory(M::kBlush);
    eng::Sprite* column = m->getSubPanel();
    tapNode(named(m, "nextArrow"));
    EXPECT_EQ(m->getToolPage(), 1);
    wait(0.5f);
    EXPECT_EQ(m->getSubPanel(), column);
    EXPECT_EQ(m->getCurrentCategory(), M::kBlush);
    for (int c = 0; c < 6; ++c) EXPECT_FLOAT_EQ(m->getToolIcon(c)->getScale(), c < 3 ? 0.0f : 1.0f) << c;
    // The blush icon is away with its page: a tap where it was reaches the eye shadow's icon
    // of this page, not the blush.
    tapNode(m->getToolIcon(4));
    EXPECT_EQ(m->getCurrentCategory(), M::kEyeShadow);

    // Back before the next arrow has finished leaving, and forward again: neither arrow is
    // lost to the other's unfinished animation.
    tapNode(named(m, "prevArrow"));
    wait(0.3f);
    EXPECT_EQ(m->getToolPage(), 0);
    wait(0.7f);
    EXPECT_FLOAT_EQ(named(m, "nextArrow")->getScale(), 1.0f);
    tapNode(named(m, "nextArrow"));
    wait(0.25f);
    tapNode(named(m, "prevArrow"));
    wait(1.0f);
    EXPECT_EQ(m->getToolPage(), 0);
    EXPECT_FLOAT_EQ(named(m, "nextArrow")->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(named(m, "prevArrow")->getScale(), 0.0f);
}

TEST_F(Makeup, TheEyesFollowTheFingerAndComeBack) {
    eng::Node* right = named(m, "imgEyeBallRight");
    eng::Node* left = named(m, "imgEyeBallLeft");
    const eng::Vec2 restR = right->getPosition(), restL = left->getPosition();
    const eng::Vec2 p{100, 700};
    eng::Input::down({300, 400});
    eng::Input::move(p);
    frames(1);
    EXPECT_NEAR(right->getPositionX(), restR.x + (p.x - restR.x) * 0.009f, 1e-3);
    EXPECT_NEAR(right->getPositionY(), restR.y + (p.y - restR.y) * 0.009f, 1e-3);
    EXPECT_NEAR(left->getPositionX(), restL.x + (p.x - restL.x) * 0.009f, 1e-3);
    eng::Input::up(p);
    EXPECT_EQ(right->getPosition(), restR);
    EXPECT_EQ(left->getPosition(), restL);
}

TEST_F(Makeup, AThumbnailHeldWhileAnotherFingerChangesTheColumnDoesNothing) {
    const eng::Vec2 held = centre(m->getSubItem(1));
    eng::Input::down(held);
    frames(1);
    eng::Input::down(centre(m->getToolIcon(M::kBlush)), 1);
    frames(1);
    eng::Input::up(centre(m->getToolIcon(M::kBlush)), 1);
    ASSERT_EQ(m->getCurrentCategory(), M::kBlush);
    eng::Input::up(held);
    frames(2);
    EXPECT_EQ(hair_var, 9);
    EXPECT_EQ(blush_var, 0);
    EXPECT_FALSE(named(m, "imgBlush")->isVisible());
}

TEST_F(Makeup, StartsFromTheLookAlreadyChosen) {
    hair_var = 4;
    EyeBall_var = 0;
    LipStick_var = 7;
    blush_var = 2;
    eng::Director::instance().replaceScene(M::scene());
    frames(2);
    auto* again = static_cast<M*>(eng::Director::instance().getRunningScene()->screenLayer());
    EXPECT_EQ(image(named(again, "imgHair")), "MakupView_Hair_Use_4.png");
    EXPECT_EQ(image(named(again, "imgEyeBallRight")), "Makup_eyeball_Right_10.png");
    EXPECT_EQ(image(named(again, "imgEyeBallLeft")), "Makup_eyeball_Right_Left_10.png");
    EXPECT_EQ(image(named(again, "imgLips")), "MakupView_Lips_Use_7.png");
    EXPECT_TRUE(named(again, "imgBlush")->isVisible());
    EXPECT_FALSE(named(again, "imgEyeShadow")->isVisible());
    EXPECT_FALSE(named(again, "imgEyeLiner")->isVisible());
}

}  // namespace
}  // namespace salon

namespace salon {
namespace {

// The settings panel's picture of the makeup leaves the item column out.
TEST_F(Makeup, TheSavedPictureLeavesTheColumnOut) {
    tapNode(setting_Obj->gearItem);
    wait(2.2f);
    eng::Director::instance().drawScene();
    const eng::Image frame = eng::Director::instance().frame();
    tapNode(setting_Obj->saveItem);
    wait(SavedPicture::kShareDelay);
    eng::Image saved;
    ASSERT_TRUE(eng::loadImageFile(dir.file("Image_Save.png"), saved));
    EXPECT_TRUE(m->getSubPanel()->isVisible());
    // A point of the column's frame, left of its thumbnails: the picture shows what is behind.
    const int x = 898, y = 768 - 485;
    EXPECT_NE(saved.at(x, y), frame.at(x, y));
    EXPECT_EQ(saved.at(500, 768 - 400), frame.at(500, 768 - 400));  // the face is in it
}

}  // namespace
}  // namespace salon
