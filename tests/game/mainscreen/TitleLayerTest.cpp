// The title screen in process: the princess's idle cycle, the story restart on every visit and
// the screen while the language chooser is over it.
#include "tests/game/GameTestSupport.h"
#include "LanguageSelection.h"
#include "MainScreen.h"
#include "TitleResources.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Input.h"

namespace {
using namespace mainscreen_test;

// Works on globals that outlive a test: the popup flag and the chooser pointer are cleared before
// and after, so that a chooser left by one test cannot swallow the input of the next.
class TitleInProcess : public td::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::FileUtils::instance().setSearchPaths({resources.path()});
        isMultiLanguagePopupOpen = false;
        MultiLangObj1 = nullptr;
    }
    void TearDown() override {
        isMultiLanguagePopupOpen = false;
        MultiLangObj1 = nullptr;
        GameTest::TearDown();
    }
    // The cast is unchecked and rests on MainScreen::scene() installing a MainScreen as the screen
    // layer. The scene is running on return, but a caller still has to run frames or wait before
    // timed steps happen.
    MainScreen* runTitle() {
        eng::Scene* scene = MainScreen::scene();
        eng::Director::instance().runWithScene(scene);
        return static_cast<MainScreen*>(scene->screenLayer());
    }
    static void tap(float x, float y) {
        eng::Input::down({x, y});
        eng::Input::up({x, y});
    }
    // Reads track 0 and marks a looping entry, so "Idle loop" and a one-shot "Idle" compare as
    // different. An empty track gives an empty string instead of a null dereference.
    static std::string playing(const eng::SkeletonNode* princess) {
        const eng::TrackEntry* e = princess->animationState()->current(0);
        return e ? e->animation->name + (e->loop ? " loop" : "") : "";
    }

    // Constructed with the fixture, before SetUp runs, so the files are on disk when the search
    // path is pointed at them.
    TitleResources resources;
};

TEST_F(TitleInProcess, PrincessBlinksFourCyclesAndWavesOnTheFifth) {
    MainScreen* title = runTitle();
    auto* princess = dynamic_cast<eng::SkeletonNode*>(title->getChildByName("princess"));
    ASSERT_NE(princess, nullptr);
    ASSERT_TRUE(princess->isLoaded());
    EXPECT_EQ(playing(princess), "Idle loop");
    EXPECT_FLOAT_EQ(princess->getTimeScale(), 0.8f);
    frames(2);
    std::vector<std::string> cycles;
    // Eleven samples 3 s apart cover two rounds of five and the start of a third, which shows that
    // the count begins again after "Hi". The expected names lack " loop", so each sample must
    // catch a one-shot animation.
    for (int i = 0; i < 11; ++i) {
        wait(3.0f);
        cycles.push_back(playing(princess));
    }
    EXPECT_EQ(cycles, (std::vector<std::string>{"Idle_Eb", "Idle_Eb", "Idle_Eb", "Idle_Eb", "Hi", "Idle_Eb", "Idle_Eb",
                                                "Idle_Eb", "Idle_Eb", "Hi", "Idle_Eb"}));
}

TEST_F(TitleInProcess, PlayLetsGoOfTouchAndTheBackKeyAtOnce) {
    // The director holds input back while the fade runs; the title must not rely on that.
    MainScreen* title = runTitle();
    // Holds a reference across the tap, because the checks below still read the title after the
    // scene change has begun.
    eng::RefPtr<MainScreen> keep(title);
    wait(2.1f);
    ASSERT_TRUE(title->isTouchEnabled());
    tap(kPlayX, kPlayY);
    EXPECT_FALSE(title->isTouchEnabled());
    EXPECT_FALSE(title->isKeypadEnabled());
    EXPECT_TRUE(eng::Director::instance().isInTransition());
}

TEST_F(TitleInProcess, EveryVisitRestartsTheStory) {
    eng::UserDefaults& store = eng::UserDefaults::instance();
    for (int visit = 0; visit < 3; ++visit) {
        store.setIntegerForKey("LevelNo", 4);
        store.setIntegerForKey("CarLevelNo", 3);
        // Stores 2, 3 and 4 in turn, so the reset to 1 is seen from different starting values.
        store.setIntegerForKey("MobileLevelNo", 2 + visit);
        // The scene is built but not run: the reset has to happen during construction, before a
        // first frame.
        eng::RefPtr<eng::Scene> scene(MainScreen::scene());
        EXPECT_EQ(store.getIntegerForKey("LevelNo"), 1) << visit;
        EXPECT_EQ(store.getIntegerForKey("CarLevelNo"), 1) << visit;
        EXPECT_EQ(store.getIntegerForKey("MobileLevelNo"), 1) << visit;
    }
}

TEST_F(TitleInProcess, ANewTitleForgetsTheChooserOfTheOldOne) {
    // A chooser that rebuilds the title leaves the pointer to itself behind; the dump and the
    // new title's back key must not reach it once it is gone.
    MainScreen* old = runTitle();
    eng::Layer* chooser = eng::Layer::create();
    old->addChild(chooser, 500);
    MultiLangObj1 = chooser;
    // MultiLangObj1 still holds the removed layer's address here; building the next title is what
    // must clear it.
    chooser->removeFromParent();
    eng::RefPtr<eng::Scene> rebuilt(MainScreen::scene());
    EXPECT_EQ(MultiLangObj1, nullptr);
}

TEST_F(TitleInProcess, WhileTheChooserIsOpenTouchesDoNothingAndBackClosesIt) {
    MainScreen* title = runTitle();
    eng::Layer* chooser = eng::Layer::create();
    chooser->setName("chooser");
    title->addChild(chooser, 500);
    MultiLangObj1 = chooser;
    isMultiLanguagePopupOpen = true;
    // Longer than the 2.1 s after which the play test finds touch enabled, so the taps below are
    // ignored because of the chooser and not because the title is still starting.
    wait(2.5f);
    eng::AudioEngine::instance().clearCalls();
    Host::clearCalls();

    // The first element names std::pair, which gives the list its type; the braced ones after it
    // convert to that.
    for (auto [x, y] : {std::pair{kPlayX, kPlayY}, {kVoiceX, kVoiceY}, {kMusicX, kMusicY}, {kTitleX, kTitleY}}) tap(x, y);
    frames(2);
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    EXPECT_EQ(musicVocal, 1);
    EXPECT_EQ(musicBG, 1);
    EXPECT_TRUE(eng::AudioEngine::instance().calls().empty());

    eng::Input::backKey();
    std::vector<std::string> calls;
    for (const Host::Call& c : Host::calls()) calls.push_back(c.call);
    EXPECT_EQ(calls, (std::vector<std::string>{"mainScreenTrue", "showMore"}));
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(title->getChildByName("chooser"), nullptr);
    EXPECT_EQ(MultiLangObj1, nullptr);

    // Closed, the title answers again and its back key goes back to asking the host.
    tap(kVoiceX, kVoiceY);
    EXPECT_EQ(musicVocal, 0);
    eng::Input::backKey();
    // The call log was last cleared before the chooser's back key, so a count of 1 also shows that
    // the first press did not ask the host.
    EXPECT_EQ(hostCalls("getInstance").size(), 1u);
}

}  // namespace
