// The screen scaffolding on a plain screen: start-up steps, back key, touch conversion and the
// repeated-tap guard.
#include "GameScreen.h"
#include "GameTestSupport.h"
#include "MainScreen.h"
#include "Screen.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/TransformActions.h"
#include "engine/scene/Transition.h"
#include "engine/scene/Input.h"

namespace {
using td::test::GameTest;

// A screen that follows the pattern with a row of its own (or one chosen by the test).
class PlainScreen : public Screen<PlainScreen> {
public:
    static constexpr const char* kClassName = "PlainScreen";
    static inline ScreenValues row{"PlainScreen", "tiaradash_PlainScreen", 2.0f, false, true, false};
    static inline int touchesSeen = 0;
    static inline int timerCalls = 0;

    bool init() override {
        if (!GameScreen::init()) return false;
        setTouchEnabled(true);
        runAction(eng::MoveBy::create(10.0f, eng::Vec2(0, 0)));
        scheduleOnce([](float) { ++timerCalls; }, 3.0f, "later");
        return true;
    }
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override {
        GameScreen::onTouchesBegan(touches);
        ++touchesSeen;
    }
    using GameScreen::guardRepeatedTap;

protected:
    const ScreenValues* screenValues() const override { return &row; }
};

class ScreenPattern : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        PlainScreen::row = {"PlainScreen", "tiaradash_PlainScreen", 2.0f, false, true, false};
        PlainScreen::touchesSeen = PlainScreen::timerCalls = 0;
    }
    static PlainScreen* runPlain() {
        eng::Scene* scene = PlainScreen::scene();
        eng::Director::instance().runWithScene(scene);
        return static_cast<PlainScreen*>(scene->getChildren().at(0));
    }
    static const char* shownScreen() {
        eng::Scene* s = eng::Director::instance().getShownScene();
        return s && s->screenLayer() ? s->screenLayer()->className() : "";
    }
    static void touchAt(eng::Vec2 design) {
        eng::Input::down(design);
        eng::Input::up(design);
    }
};

TEST_F(ScreenPattern, BackKeyIsOffForTwoSecondsThenRoundFadesToOneNewMainScreen) {
    PlainScreen* screen = runPlain();
    eng::RefPtr<PlainScreen> keep(screen);
    wait(1.9f);
    eng::Input::backKey();
    frames(1);
    EXPECT_STREQ(shownScreen(), "PlainScreen");
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    EXPECT_FALSE(screen->isKeypadEnabled());

    wait(0.2f);
    ASSERT_TRUE(screen->isKeypadEnabled());
    eng::Input::backKey();
    eng::Input::backKey();  // pressed twice quickly
    // The screen is abandoned: no timers, no actions, no effects, no more input.
    EXPECT_FALSE(screen->isKeypadEnabled());
    EXPECT_FALSE(screen->isTouchEnabled());
    EXPECT_EQ(screen->getNumberOfRunningActions(), 0);
    EXPECT_EQ(eng::AudioEngine::instance().calls().back().call, "stopAllEffects");
    frames(1);
    auto* fade = dynamic_cast<eng::TransitionRoundFade*>(eng::Director::instance().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.5f);
    EXPECT_STREQ(shownScreen(), "MainScreen");

    wait(1.6f);
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    EXPECT_STREQ(shownScreen(), "MainScreen");
    EXPECT_EQ(PlainScreen::timerCalls, 0);
    auto sent = hostCalls("sendScreen");
    ASSERT_EQ(sent.size(), 2u);  // the plain screen, then one main screen
    EXPECT_EQ(sent[1].args[0], "tiaradash_MainScreen");
    EXPECT_EQ(eng::UserDefaults::instance().getIntegerForKey("LevelNo"), 1);
}

TEST_F(ScreenPattern, OnePressTakenByAScreenAndItsOverlayOpensOneMainScreen) {
    // Like a room with its phone overlay: both follow the pattern and both have the key on.
    PlainScreen* screen = runPlain();
    PlainScreen* overlay = PlainScreen::create();
    screen->addChild(overlay, 1000);
    eng::RefPtr<PlainScreen> keepScreen(screen), keepOverlay(overlay);
    wait(2.1f);
    ASSERT_TRUE(screen->isKeypadEnabled() && overlay->isKeypadEnabled());
    Host::clearCalls();
    eng::Input::backKey();
    EXPECT_EQ(hostCalls("sendScreen").size(), 1u);
    for (PlainScreen* layer : {screen, overlay}) {
        EXPECT_FALSE(layer->isKeypadEnabled());
        EXPECT_FALSE(layer->isTouchEnabled());
        EXPECT_EQ(layer->getNumberOfRunningActions(), 0);
    }
    wait(1.7f);
    EXPECT_STREQ(shownScreen(), "MainScreen");
    EXPECT_EQ(hostCalls("sendScreen").size(), 1u);
    EXPECT_EQ(PlainScreen::timerCalls, 0);
}

TEST_F(ScreenPattern, TouchesDuringTheRoundFadeReachNoHandler) {
    runPlain();
    touchAt({500, 300});
    EXPECT_EQ(PlainScreen::touchesSeen, 1);
    wait(2.1f);
    eng::Input::backKey();
    touchAt({500, 300});  // before the transition has even started
    frames(1);
    for (int i = 0; i < 80; ++i) {
        touchAt({500, 300});
        frames(1);
    }
    EXPECT_EQ(PlainScreen::touchesSeen, 1);
}

TEST_F(ScreenPattern, EachCreationSendsItsAnalyticsNameOnceInItsRowsOrder) {
    struct Case {
        ScreenValues row;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {{"PlainScreen", "tiaradash_PlainScreen", 2.0f, false, true, false}, {"mainScreenFalse", "sendScreen"}},
        // The car ride tells the host after scheduling its back key.
        {{"PlainScreen", "tiaradash_CarRideView", 2.0f, false, true, true}, {"sendScreen", "mainScreenFalse"}},
        // The main screen does not say it is not the main screen.
        {{"PlainScreen", "tiaradash_MainScreen", 2.0f, true, false, false}, {"sendScreen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.analyticsName);
        PlainScreen::row = c.row;
        Host::clearCalls();
        for (int i = 0; i < 2; ++i) {
            eng::RefPtr<eng::Scene> scene(PlainScreen::scene());
            ASSERT_EQ(scene->getChildrenCount(), 1u);
        }
        std::vector<std::string> names;
        for (const Host::Call& call : Host::calls()) names.push_back(call.call);
        std::vector<std::string> twice = c.calls;
        twice.insert(twice.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(names, twice);
        for (const Host::Call& s : hostCalls("sendScreen")) EXPECT_EQ(s.args[0], c.row.analyticsName);
        eng::AutoreleasePool::instance().drain();
    }
}

TEST_F(ScreenPattern, TheRealScreensUseTheirTableRows) {
    EXPECT_EQ(ScreenRegistry::startUpOf("SplashScreen"), nullptr);
    EXPECT_EQ(ScreenRegistry::startUpOf("SettingPanel"), nullptr);
    eng::Scene* scene = MainScreen::scene();
    eng::Director::instance().runWithScene(scene);
    auto* main = static_cast<MainScreen*>(scene->screenLayer());
    EXPECT_TRUE(hostCalls("mainScreenFalse").empty());
    ASSERT_EQ(hostCalls("sendScreen").size(), 1u);
    EXPECT_EQ(hostCalls("sendScreen")[0].args[0], "tiaradash_MainScreen");
    EXPECT_FALSE(main->isTouchEnabled());
    wait(2.05f);
    // The main screen's enabler turns touch on with the back key.
    EXPECT_TRUE(main->isTouchEnabled());
    EXPECT_TRUE(main->isKeypadEnabled());
    // Its back key stays on the main screen and asks the host.
    eng::Input::backKey();
    frames(1);
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    EXPECT_EQ(hostCalls("getInstance").size(), 1u);
}

TEST_F(ScreenPattern, TouchPointIsInTheLayersOwnSpace) {
    // A view of half the design size: view pixels are converted before the layer's transform.
    eng::Director::instance().setFrameSize(512, 384);
    PlainScreen* screen = runPlain();
    screen->setPosition(100, 50);
    screen->setScale(2);
    touchAt({300, 250});
    // The layer scales about its centre (512, 384) and its origin is moved by (100, 50):
    // world = 2 * (local - centre) + centre + (100, 50).
    eng::Vec2 p = screen->getTouchPoint();
    EXPECT_NEAR(p.x, 356, 1e-3);
    EXPECT_NEAR(p.y, 292, 1e-3);
}

TEST_F(ScreenPattern, RepeatedTapGuardHoldsUntilItsDelayHasPassed) {
    PlainScreen* screen = runPlain();
    bool guard = false;
    EXPECT_TRUE(screen->guardRepeatedTap(guard, 1.5f, "titleGuard"));
    EXPECT_FALSE(screen->guardRepeatedTap(guard, 1.5f, "titleGuard"));
    wait(1.4f);
    EXPECT_FALSE(screen->guardRepeatedTap(guard, 1.5f, "titleGuard"));
    wait(0.2f);
    EXPECT_FALSE(guard);
    EXPECT_TRUE(screen->guardRepeatedTap(guard, 1.5f, "titleGuard"));
}

}  // namespace
