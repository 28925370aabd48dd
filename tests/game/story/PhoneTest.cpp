// The phone overlay over a plain layer that counts the taps reaching it: the timeline of a
// message's arrival, the four message levels, closing it once, and a level it has no message for.
#include "MainScreen.h"
#include "MaskNode.h"
#include "MobileView.h"
#include "StoryTest.h"
#include "engine/scene/Input.h"

namespace story {
namespace {

// A layer under the phone with touch on, as a room's would be.
class Beneath : public eng::Layer {
public:
    static Beneath* create() {
        auto* l = new Beneath();
        l->init();
        l->autorelease();
        return l;
    }
    bool init() override {
        eng::Layer::init();
        setTouchEnabled(true);
        return true;
    }
    void onTouchesBegan(const std::vector<eng::Touch*>&) override { ++taps; }
    int taps = 0;
};

class Phone : public StoryTest {
protected:
    // The phone over a plain layer, as a scene's first scene; `frame0` is its creation.
    MobileView* openPhone(int level) {
        setKey("MobileLevelNo", level);
        eng::Scene* scene = eng::Scene::create();
        beneath = Beneath::create();
        scene->addChild(beneath);
        frame0 = eng::Director::instance().getFrameCount();
        phone = MobileView::create();
        beneath->addChild(phone, 1000);
        openedFrame() = frame0;
        eng::Director::instance().runWithScene(scene);
        return phone;
    }
    // Seconds after creation at which `file` was first played, or -1.
    double playedAt(const std::string& file) const {
        for (const auto& c : eng::AudioEngine::instance().calls())
            if (c.call == "playEffect" && c.file == file) return (c.frame - frame0) / 60.0;
        return -1;
    }
    unsigned voiceIdOf(const std::string& file) const {
        for (const auto& c : eng::AudioEngine::instance().calls())
            if (c.call == "playEffect" && c.file == file) return c.id;
        return 0;
    }

    Beneath* beneath = nullptr;
    MobileView* phone = nullptr;
    long frame0 = 0;
};

constexpr double kFrameTime = 1.0 / 60;

TEST_F(Phone, FirstMessageTimeline) {
    openPhone(1);
    EXPECT_EQ(phone->phoneLayer->getPosition(), eng::Vec2(500, 0));
    EXPECT_FALSE(phone->isTouchEnabled());
    EXPECT_FALSE(phone->closeMenu->isVisible());
    EXPECT_FALSE(phone->pointerHand->isVisible());
    EXPECT_EQ(hostCalls("sendScreen").back().args[0], "tiaradash_MobileView");

    // Before the overlay's own touch comes on, the dark background already takes the taps.
    until(1.0);
    tap({100, 100});
    EXPECT_EQ(beneath->taps, 0);
    until(1.95);
    EXPECT_FALSE(phone->isKeypadEnabled());
    until(2.55);
    EXPECT_TRUE(phone->isKeypadEnabled());
    EXPECT_NEAR(playedAt("pop Up open.mp3"), 2.0, kFrameTime);
    EXPECT_EQ(phone->phoneLayer->getPosition(), eng::Vec2(0, 0));  // resting on the right
    until(3.05);
    EXPECT_TRUE(phone->pointerHand->isVisible());
    until(4.05);
    EXPECT_TRUE(phone->isTouchEnabled());
    EXPECT_NEAR(playedAt("Mobile ring.mp3"), 4.0, kFrameTime);
    until(5.15);
    EXPECT_NEAR(playedAt("msg1.mp3"), 4.2, kFrameTime);
    EXPECT_FLOAT_EQ(phone->messageBubble[0]->getScaleY(), 1.0f);
    EXPECT_FALSE(phone->closeMenu->isVisible());
    tap({807, 155});  // the hidden button takes no tap yet
    EXPECT_FALSE(phone->getIsClosed());
    until(5.25);
    EXPECT_TRUE(phone->closeMenu->isVisible());
    // The phone's dark background took every tap meanwhile.
    tap({100, 100});
    EXPECT_EQ(beneath->taps, 0);
}

TEST_F(Phone, EachLevelShowsItsHistoryAndNewestMessage) {
    struct Case {
        int level;
        std::vector<eng::Vec2> bubbles;  // where every bubble stands once the newest has grown
        const char* voice;
        eng::Vec2 button;
        float restX;  // phoneLayer's x once slid in
        bool masked;
    };
    const Case cases[] = {
        {1, {{838, 230}}, "msg1.mp3", {807, 155}, 0, true},
        {2, {{838, 310}, {838, 240}}, "msg2.mp3", {807, 155}, 0, true},
        {3, {{838, 380}, {838, 310}, {838, 230}}, "msg3.mp3", {807, 155}, 0, true},
        {4, {{838, 450}, {838, 380}, {838, 310}, {838, 230}}, "msg4.mp3", {507, 155}, -300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        openPhone(c.level);
        until(3.0);
        // Before it arrives the newest bubble is flat; the earlier ones have already moved up.
        const size_t n = c.bubbles.size();
        EXPECT_FLOAT_EQ(phone->messageBubble[n - 1]->getScaleY(), 0.0f);
        until(4.25);
        for (size_t i = 0; i < MobileView::kMessageCount; ++i) {
            if (i >= n) {
                EXPECT_EQ(phone->messageBubble[i], nullptr);
                continue;
            }
            EXPECT_EQ(phone->messageBubble[i]->getPosition(), c.bubbles[i]) << "bubble " << i + 1;
            EXPECT_EQ(phone->messageBubble[i]->inspectImage(),
                      i == 0 ? "MobileView_text.png" : "MobileView_TextSmall.png");
        }
        EXPECT_FLOAT_EQ(phone->messageBubble[n - 1]->getScaleX(), n == 1 ? 0.7f : 0.95f);
        EXPECT_FLOAT_EQ(phone->messageBubble[n - 1]->getScaleY(), 1.0f);
        // Every message plays its own line, and only that one.
        EXPECT_GT(playedAt(c.voice), 0);
        int voices = 0;
        for (const char* v : {"msg1.mp3", "msg2.mp3", "msg3.mp3", "msg4.mp3"}) voices += played(v);
        EXPECT_EQ(voices, 1);
        // Messages 2-4 can be closed as soon as their bubble has grown; message 1 waits 1 s more.
        EXPECT_EQ(phone->closeMenu->isVisible(), n > 1);
        EXPECT_EQ(phone->closeMenu->getPosition(), c.button);
        EXPECT_EQ(phone->buttonHighlight->getPosition(), c.button);
        EXPECT_EQ(phone->pointerHand->getPosition(), c.button);
        EXPECT_FLOAT_EQ(phone->phoneLayer->getPositionX(), c.restX);
        EXPECT_EQ(phone->maskNode != nullptr, c.masked);
        EXPECT_EQ(phone->messagePage->isVisible(), c.masked);  // message 4 hides the page
        resetEngine();
        eng::AudioEngine::instance().reset();
    }
}

TEST_F(Phone, TwoQuickTapsCloseOnceAndCutTheVoice) {
    for (int level : {1, 4}) {
        SCOPED_TRACE(level);
        openPhone(level);
        const eng::Vec2 button = level == 4 ? eng::Vec2(507, 155) : eng::Vec2(807, 155);
        // Message 1's voice (4.2 s) still speaks at 5.3 s.
        until(level == 4 ? 4.3 : 5.3);
        tap(button);
        tap(button);
        EXPECT_TRUE(phone->getIsClosed());
        EXPECT_EQ(isFirstView, level == 1);
        EXPECT_EQ(isRiverViewReady, level == 4);  // at once, for the riverside
        EXPECT_FALSE(phone->isKeypadEnabled());
        EXPECT_EQ(played("tap button.mp3"), 1);
        const unsigned voice = voiceIdOf(level == 4 ? "msg4.mp3" : "msg1.mp3");
        bool stopped = false;
        for (const auto& c : eng::AudioEngine::instance().calls())
            if (c.call == "stopEffect" && unsigned(c.id) == voice) stopped = true;
        EXPECT_TRUE(stopped);

        wait(1.6f);
        EXPECT_EQ(played("pop up close.mp3"), 1);
        EXPECT_FLOAT_EQ(phone->phoneLayer->getPositionX(), 500.0f);  // back out to the right
        EXPECT_EQ(beneath->taps, 0);
        tap({100, 100});  // the dark background is still fading: it takes the tap
        EXPECT_EQ(beneath->taps, 0);
        wait(0.5f);
        // Gone 2 s after the tap; the overlay stays, empty, and taps reach the scene beneath.
        EXPECT_EQ(phone->phoneLayer, nullptr);
        EXPECT_EQ(phone->getParent(), beneath);
        tap({100, 100});
        EXPECT_EQ(beneath->taps, 1);
        resetEngine();
        eng::AudioEngine::instance().reset();
        isFirstView = isRiverViewReady = false;
    }
}

TEST_F(Phone, ALevelWithoutAMessageLeavesOnlyTheBackKey) {
    openPhone(9);
    EXPECT_TRUE(logged("\"MobileLevelNo\" 9 is outside 1-4"));
    wait(8);
    EXPECT_FALSE(phone->closeMenu->isVisible());
    for (eng::Sprite* b : phone->messageBubble) EXPECT_EQ(b, nullptr);
    // Without a message nothing is placed at the phone's button: the pieces keep where they were
    // made (the menu at the frame's centre, the highlight and the hand at the origin).
    EXPECT_EQ(phone->closeMenu->getPosition(), eng::Vec2(512, 384));
    EXPECT_EQ(phone->pointerHand->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(phone->buttonHighlight->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(key("MobileLevelNo"), 9);  // nothing stored is changed
    eng::Input::backKey();
    frames(1);
    EXPECT_EQ(shownScreen(), "MainScreen");
    EXPECT_NE(transition<eng::TransitionRoundFade>(), nullptr);
}

}  // namespace
}  // namespace story
