// The riverside's pieces one by one: letting go of the candle, the log and the box met in one
// move, the proposal's font sizes per language, the princess's look from the look globals, the
// water's wrap, and the man's and the princess's idle and blink.
#include <cmath>
#include <tuple>

#include "AppDelegate.h"
#include "HintAnimation.h"
#include "PrincessLook.h"
#include "RiverSideBoat.h"
#include "RiverSidePrincess.h"
#include "RiverSideProposalPopup.h"
#include "RiversideTest.h"
#include "OrbMultiLanguageString.h"
#include "SceneOverlays.h"
#include "SettingPanel.h"
#include "WrapText.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Input.h"

namespace riverside {
namespace {

class Scene : public RiversideTest {
protected:
    // The scene with the phone put away and its dark screen gone; returns time 0.
    long openReady() {
        openRiverside();
        const long t0 = closePhone();
        // The dark screen takes touches until it is gone; a candle grab before about 2 s would not
        // reach the scene.
        untilAfter(t0, 2.1);
        return t0;
    }
    // Presses 20 below the candle's centre and leaves the finger down, so the caller has to end
    // the touch. A failed ASSERT leaves this helper only, and the calling test runs on.
    void takeCandle() {
        down(kCandle + eng::Vec2(0, -20));
        frames(1);
        ASSERT_TRUE(river->getIsSearching());
    }
};

TEST_F(Scene, LettingGoAwayFromTheBoxLeavesTheLightThereAndHintsAgain) {
    openReady();
    takeCandle();
    // The light sits 80 left of the finger and 100 above it: 620 - 80 = 540 and 250 + 100 = 350.
    const eng::Vec2 release(620, 250);  // lights (540, 350): over no hiding place
    dragTo({512, 364}, release, 10);
    up(release);
    const long let = eng::Director::instance().getFrameCount();
    EXPECT_FALSE(river->getIsSearching());
    // The hint keeps the finger's point, not the light's; the hand is placed from it later.
    EXPECT_EQ(river->getHintPoint(), release);
    EXPECT_TRUE(playedFrames("Find tap.mp3").empty());
    EXPECT_TRUE(settingObjRiver->itemMenu->isVisible()) << "shown again";

    // The samples at 0.45 s and 0.55 s bracket a delay of half a second between letting go and the
    // new pulse.
    untilAfter(let, 0.45);
    EXPECT_EQ(river->imgDarkness->getPosition(), eng::Vec2(540, 350));
    EXPECT_EQ(river->imgCandle->getNumberOfRunningActions(), 0);
    untilAfter(let, 0.55);
    EXPECT_EQ(river->imgCandle->getNumberOfRunningActions(), 1) << "the candle pulses again";
    eng::Sprite* hand = hintRiver->getHand();
    // Works out to (680, 150). The hand is already in place at scale 0 when the pulse starts and
    // appears about 0.1 s later, hence the third sample at 0.65 s.
    EXPECT_EQ(hand->getPosition(), release + eng::Vec2(60, -100));
    EXPECT_EQ(hand->getScale(), 0);
    untilAfter(let, 0.65);
    EXPECT_EQ(hand->getScale(), 1);

    // The candle is taken up again where it now stands.
    down({540, 340});
    frames(1);
    EXPECT_TRUE(river->getIsSearching());
    EXPECT_EQ(river->imgCandle->getNumberOfRunningActions(), 0);
    up(release);
}

TEST_F(Scene, AMessageClosedForAnEarlierVisitDoesNotStartThisOne) {
    // Must be set before the scene is opened: opening it has to drop the stale flag, or the
    // instruction timeline would start without a message having been closed.
    isRiverViewReady = true;  // set by a phone whose scene was left before it saw it
    openRiverside();
    EXPECT_FALSE(isRiverViewReady);
    // In a normal run the instruction sounds about 0.5 s after the message is closed, so one
    // second is enough to catch a wrong start.
    until(1.0);
    EXPECT_TRUE(playedFrames("FIND THE CLUE WITH THE HELP OF THE CANDLE .mp3").empty());
    EXPECT_FALSE(river->getIsAppreciating());
}

TEST_F(Scene, ACancelledTouchLetsGoOfTheCandle) {
    openReady();
    takeCandle();
    move({620, 250});
    // A cancel has to do what a lift does: end the search, show the menu again and keep the last
    // finger point for the hint. Otherwise the scene would stay in its search with no finger down.
    eng::Input::cancel({620, 250});
    EXPECT_FALSE(river->getIsSearching());
    EXPECT_TRUE(settingObjRiver->itemMenu->isVisible());
    EXPECT_EQ(river->getHintPoint(), eng::Vec2(620, 250));
}

TEST_F(Scene, ATouchBesideTheCandleTakesNothing) {
    openReady();
    down({700, 600});
    frames(1);
    // This path ends where a held candle would find the box, so the silence below comes from the
    // missed grab and not from the route.
    move({900, 400});
    frames(1);
    up({900, 400});
    EXPECT_FALSE(river->getIsSearching());
    EXPECT_TRUE(playedFrames("box out.mp3").empty());
    EXPECT_EQ(river->imgDarkness->getPosition(), kCandle);
}

TEST_F(Scene, LogAndBoxInOneMoveTheLogJumpsFirst) {
    openReady();
    takeCandle();
    // Lights (820, 445): touches the log's top edge (y 445) and the box's left edge (x 882).
    move({900, 345});
    // No frame runs between the move and these checks: both hits have to be handled inside the one
    // touch event.
    EXPECT_EQ(playedFrames("Find tap.mp3").size(), 1u);
    // One action is the idle motion, as on the untouched stone below, and the second is the jump.
    EXPECT_EQ(river->imgWoodenLog->getNumberOfRunningActions(), 2);
    ASSERT_EQ(playedFrames("box out.mp3").size(), 1u);
    EXPECT_FALSE(river->getIsSearching());
    // The find ends the search: later moves light nothing.
    move({150, 40});
    frames(1);
    EXPECT_EQ(river->imgStone[0]->getNumberOfRunningActions(), 1);
    // A live search would have carried the light to (70, 140); it stays where the box was found.
    EXPECT_EQ(river->imgDarkness->getPosition(), eng::Vec2(820, 445));
    up({150, 40});
    // Counts from the current frame, which is just after the find, and so passes the 1.5 s the
    // darkness and candle take to fade.
    untilAfter(eng::Director::instance().getFrameCount(), 1.6);
    EXPECT_EQ(river->imgCandle->getOpacity(), 0);
    down(kCandle);
    frames(1);
    EXPECT_FALSE(river->getIsSearching()) << "the proposal owns the touches, the candle is gone";
    up(kCandle);
}

// Languages whose texts need other sizes: 0 and 6 both labels, 2, 4 and 5 the question only.
TEST_F(Scene, ProposalFontSizesFollowTheLanguage) {
    using Case = std::tuple<int, float, float>;  // LanguageID, yes size, question size (0: as fitted)
    // A size of 0 is a marker, not a font size: it is false in the conditionals below, which then
    // compare with the fitted size. Language 2, for example, expects a fitted "yes" and a question
    // of 60.
    for (auto [language, yes, question] : {Case{0, 35, 50}, Case{6, 35, 50}, Case{2, 0, 60}, Case{4, 0, 45},
                                            Case{5, 0, 40}, Case{1, 0, 0}, Case{13, 0, 0}, Case{54, 0, 0}}) {
        SCOPED_TRACE(language);
        // Both keys are written before the popup is created, because creation is where the stored
        // language has to reach LanguageID, as checked below.
        store().setBoolForKey("IsLocalAppLanguage", true);
        store().setIntegerForKey("MyMultiLanguageID", language);
        RiverSideProposalPopup* popup = RiverSideProposalPopup::create();
        EXPECT_EQ(popup->getScale(), 0);
        EXPECT_EQ(LanguageID, language);
        // Repeats the fitting on a fresh label: start at the given size, wrap to the given width
        // with no height limit, and read the size that results. The expected value thus follows
        // the text and font instead of being a fixed number.
        auto fitted = [](const char* key, float size, float width) {
            eng::Label* l = eng::Label::create(OrbMultiLanguageString(key), "Aparajita", size);
            wrapText(l, eng::Size(width, 0));
            return l->getFontSize();
        };
        EXPECT_EQ(popup->lblYes->getFontSize(), yes ? yes : fitted("yes", 50, 60));
        EXPECT_EQ(popup->lblProposal->getFontSize(), question ? question : fitted("will you marry me!", 70, 400));
        EXPECT_EQ(popup->lblYes->getParent(), popup->imgYesButton);
        EXPECT_EQ(popup->lblProposal->getString(), OrbMultiLanguageString("will you marry me!"));
    }
}

// One value for each look global, in the order wornPictures assigns them; the brace lists below
// depend on this field order.
struct Look {
    int hair, eyeBall, lips, shadow, lash, blush, dress, purse, band;
};

// The pictures the princess in the boat wears for a look.
std::vector<std::string> wornPictures(const Look& look) {
    // The globals are set before the princess is created, since she takes her look from them then.
    // They keep these values after the return.
    hair_var = look.hair;
    EyeBall_var = look.eyeBall;
    LipStick_var = look.lips;
    EyeShadow_var = look.shadow;
    EyeLash_var = look.lash;
    blush_var = look.blush;
    dress_var = look.dress;
    handPursce_var = look.purse;
    hairband_var = look.band;
    RiverSidePrincess* p = RiverSidePrincess::create();
    std::vector<std::string> out;
    // Clothes are children of the princess herself, while hair, eyes and make-up hang under her
    // face layer, hence two loops. The expected lists follow this order: dress, purse, hair band,
    // then the face.
    for (const char* name : {"princessDress", "princessPurse", "princessHairBand"})
        out.push_back(p->getChildByName(name)->inspectImage());
    for (const char* name : {"princessHair", "princessEyeballLeft", "princessEyeballRight", "princessLips",
                             "princessEyeShadow", "princessEyeLiner", "princessBlush"}) {
        eng::Node* n = p->lyrPrincessFace->getChildByName(name);
        out.push_back(n->inspectImage());
        EXPECT_TRUE(n->isVisible()) << name;
    }
    return out;
}

TEST_F(Scene, PrincessWearsTheLookWithTheRiversideDefaults) {
    // Hair 9, eyeballs 10 and clothes 10 are used as they are, while the make-up values of 0 fall
    // back to picture 1.
    const Look launch{9, 10, 0, 0, 0, 0, 10, 10, 10};  // the start values: nothing chosen yet
    EXPECT_EQ(wornPictures(launch),
              (std::vector<std::string>{"DV_Dress10.png", "DV_Purse10.png", "DV_HairBand10.png",
                                        "MakupView_Hair_Use_9.png", "Makup_eyeball_Right_Left_10.png",
                                        "Makup_eyeball_Right_10.png", "MakupView_Lips_Use_1.png",
                                        "MakupView_EyeShadow_Use_1.png", "MakupView_EyeLinerl_Use_1.png",
                                        "MakupView_Blush_use_1.png"}));
    // With 0 everywhere the fallbacks differ by part: clothes go to 10, hair to 9, eyeballs and
    // make-up to 1. Eyeballs therefore show 10 at launch but 1 here.
    const Look takenOff{0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(wornPictures(takenOff),
              (std::vector<std::string>{"DV_Dress10.png", "DV_Purse10.png", "DV_HairBand10.png",
                                        "MakupView_Hair_Use_9.png", "Makup_eyeball_Right_Left_1.png",
                                        "Makup_eyeball_Right_1.png", "MakupView_Lips_Use_1.png",
                                        "MakupView_EyeShadow_Use_1.png", "MakupView_EyeLinerl_Use_1.png",
                                        "MakupView_Blush_use_1.png"}));
    // Nonzero values pass straight through to the picture numbers; the single eyeball value 4
    // picks both the left and the right picture.
    const Look full{3, 4, 5, 2, 3, 2, 6, 3, 5};
    EXPECT_EQ(wornPictures(full),
              (std::vector<std::string>{"DV_Dress6.png", "DV_Purse3.png", "DV_HairBand5.png",
                                        "MakupView_Hair_Use_3.png", "Makup_eyeball_Right_Left_4.png",
                                        "Makup_eyeball_Right_4.png", "MakupView_Lips_Use_5.png",
                                        "MakupView_EyeShadow_Use_2.png", "MakupView_EyeLinerl_Use_3.png",
                                        "MakupView_Blush_use_2.png"}));
    EXPECT_FALSE(logged("missing image")) << "every picture worn exists";
    // Called for its side effect: it puts the launch values back into the globals, so that the
    // full look does not leak into later tests.
    wornPictures(launch);
}

TEST_F(Scene, TheArmLiesOverTheDressAndThePurseOverTheArm) {
    RiverSidePrincess* p = RiverSidePrincess::create();
    // No frame has drawn this princess, so the children are sorted by hand to compare their
    // drawing order and not the order they were added in.
    p->sortChildren();
    std::vector<std::string> order;
    for (eng::Node* c : p->getChildren()) order.push_back(c->getName());
    EXPECT_EQ(order, (std::vector<std::string>{"princessBody", "princessDress", "princessHand", "princessPurse",
                                               "lyrPrincessFace", "princessHairBand"}));
}

TEST_F(Scene, WavesScrollRightAndWrap) {
    openRiverside();
    // The waves start 2045 apart, at 1024 and -1021, and move 2 to the right in a frame.
    EXPECT_EQ(river->imgWave[0]->getPositionX(), 1024 + 2);  // one frame has run
    EXPECT_EQ(river->imgWave[1]->getPositionX(), -1021 + 2);
    EXPECT_EQ(river->imgWave[1]->getNumberOfRunningActions(), 1);
    frames(10);
    // Eleven frames have run by now, 11 * 2 = 22.
    EXPECT_EQ(river->imgWave[0]->getPositionX(), 1024 + 22);
    // Placed one step short of the end: the next frame reaches 3070, and the one after restarts
    // from -1021 and takes its step of 2 at once, giving -1019.
    river->imgWave[0]->setPositionX(3068);
    frames(1);
    EXPECT_EQ(river->imgWave[0]->getPositionX(), 3070);
    frames(1);
    EXPECT_EQ(river->imgWave[0]->getPositionX(), -1021 + 2);
}

TEST_F(Scene, TheManIdlesVisiblyAndBlinksEveryFourSeconds) {
    openRiverside();
    eng::SkeletonNode* man = river->lyrBoat->skelMan;
    ASSERT_TRUE(man->isLoaded());
    auto headAngle = [&] { return man->skeleton()->findBone("head")->worldRotationX(); };
    auto eyes = [&] {
        const eng::Slot* s = man->skeleton()->findSlot("eyes");
        // A negative attachment index means the slot shows nothing; it must be tested before it is
        // used to index the attachment list.
        return s->attachment < 0 ? std::string() : man->skeleton()->data().attachments[s->attachment].name;
    };
    // Taken one frame after opening and compared with a later pose, so the check needs no
    // knowledge of the skeleton's actual angles.
    const float rest = headAngle();
    until(1.5);
    EXPECT_GT(std::fabs(headAngle() - rest), 5.0f) << "the head sways as he idles";
    EXPECT_EQ(eyes(), "eyes_open");

    // The first blink is queued at 3 s and plays when the idle loop ends.
    bool closed = false;
    // Steps frame by frame because closed eyes last too briefly for one timed sample to be sure of
    // meeting them. The limit of 240 frames since opening ends the loop if no blink comes.
    while (!closed && (eng::Director::instance().getFrameCount() - openedFrame()) < 60 * 4) {
        frames(1);
        closed = eyes() == "eyes_closed";
    }
    EXPECT_TRUE(closed);
    until(4.0);
    EXPECT_EQ(eyes(), "eyes_open");
    // After a blink the looping idle has to be back on track 0, or he would freeze in the blink's
    // last pose.
    EXPECT_EQ(man->animationState()->current(0)->animation->name, "idle");
    EXPECT_TRUE(man->animationState()->current(0)->loop);
    // Blinks go on without piling up.
    until(20.0);
    // A queue that gained entries faster than they play would have grown past two by 20 s.
    EXPECT_LE(man->animationState()->queued(0), 2u);
}

TEST_F(Scene, ThePrincessBlinksEveryThreeSeconds) {
    openRiverside();
    RiverSidePrincess* p = river->lyrBoat->lyrPrincess;
    // Samples at 2.95 s and 3.05 s bracket the blink's start at 3 s, with a margin of three frames
    // on either side.
    until(2.95);
    EXPECT_FALSE(p->imgClosedEyes->isVisible());
    EXPECT_TRUE(p->imgEyeLiner->isVisible());
    until(3.05);
    EXPECT_TRUE(p->imgClosedEyes->isVisible());
    EXPECT_FALSE(p->imgEyeLiner->isVisible()) << "no liner over closed eyes";
    // By 3.2 s the eyes are open again, so a blink lasts less than about a fifth of a second; the
    // liner has to return along with them.
    until(3.2);
    EXPECT_FALSE(p->imgClosedEyes->isVisible());
    EXPECT_TRUE(p->imgEyeLiner->isVisible());
}

}  // namespace
}  // namespace riverside
