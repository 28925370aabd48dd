#pragma once
// The riverside finale, the story's last scene. The princess reaches a river at night; the phone
// shows the last message, then a voice asks the player to search by candle light. The scene is
// dark but for the light beside the candle, which the player drags over six hiding places: four
// stones and a log only jump, the box holds the ring. It opens, the darkness lifts and a popup
// asks "will you marry me!"; "yes" sails the couple into view, folds the settings panel out with
// its home button pulsing, and 8 s later shows a replay button that starts the story again.
//
// The darkness is one big dark picture with a clear patch; the candle is its child, so moving the
// picture moves both the light and the candle. The finger holds it 80 right of and 100 below the
// picture's centre; the lit square is 100 x 100 from that centre up and to the right.
//
// Timeline once the phone message is closed (isRiverViewReady): 0.5 s the instruction line, 8 s
// appreciation lines allowed, 10 s the candle pulses and the hand blinks 0.1 s later. The
// candle can be taken up whenever the phone is away.
#include <array>

#include "Screen.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng
class RiverSideBoat;
class RiverSideProposalPopup;
class MobileView;
class SettingPanel;
class ParticleSetup;
class HintAnimation;

class RiverSideHiddenObject : public Screen<RiverSideHiddenObject> {
public:
    static constexpr const char* kClassName = "RiverSideHiddenObject";
    static constexpr int kHidingPlaces = 6;
    static constexpr int kStones = 5;

    bool init() override;
    // Waits for the phone: the first frame that sees isRiverViewReady clears it and starts the
    // timeline above.
    void update(float dt) override;

    // The spoken instruction.
    void setAudio();
    // The candle pulses and the hint hand blinks 60 right of and 100 below hintPoint.
    void zoomInZoomOut();
    // Opens the proposal popup after `delay` seconds; it takes the touches from now on.
    void popUpOpen(float delay);
    // The end of the story: the settings panel folds out, its home button pulses, sparkles.
    void levelComplete();
    // A random appreciation line, unless one started less than 3 s ago.
    void appreaciation();
    void appreaciationStop();
    // One frame of the water: both wave copies move right by 2, wrapping at 3069 to -1021.
    void moveWave();
    // One blink of the man.
    void characterEyeBlink();
    void touchOnOff();
    void setTouchKeyPad();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // A touch the system takes away lets go of the candle as a lifted finger does.
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override { onTouchesEnded(touches); }
    // First the phone overlay is stopped (it stays in the scene), then the usual way back.
    void keyBackClicked() override;

    // Read access for tests and benchmarks.
    bool getIsSearching() const { return isSearching; }
    bool getIsProposalOpen() const { return isProposalOpen; }
    bool getIsAppreciating() const { return isAppreciating; }
    eng::Vec2 getHintPoint() const { return hintPoint; }
    const std::array<eng::Rect, kHidingPlaces>& getHidingPlaces() const { return hidingPlaces; }
    // The node whose reaction hiding place i runs (the box for place 5).
    eng::Sprite* hidingPlaceNode(int i) const;

    std::array<eng::Sprite*, 2> imgWave{};
    eng::Sprite* imgTree = nullptr;
    eng::Sprite* imgWoodenLog = nullptr;
    std::array<eng::Sprite*, kStones> imgStone{};  // stones 1-5 at 0-4
    RiverSideProposalPopup* lyrProposalPopup = nullptr;
    RiverSideBoat* lyrBoat = nullptr;
    eng::Sprite* imgDarkness = nullptr;
    eng::Sprite* imgCandle = nullptr;
    eng::ParticleSystem* psSnow = nullptr;
    eng::Sprite* imgBox = nullptr;
    eng::Sprite* imgOpenBox = nullptr;
    eng::Sprite* imgBoxSparkle = nullptr;
    eng::Sprite* imgReplay = nullptr;

protected:
    // The back key comes on through setTouchKeyPad.
    void enableBackKey() override { setTouchKeyPad(); }

private:
    void addOverlays();
    void addLandscape();
    void addStones();
    void addDarkness();
    void addBox();

    void takeCandle(eng::Vec2 t);
    void moveLight(eng::Vec2 t);
    void react(int place);
    void findBox();
    void answerYes();
    void replay();
    void pulse(eng::Node* button);

    std::array<eng::Rect, kHidingPlaces> hidingPlaces{};
    eng::Vec2 hintPoint{587, 285};
    bool isSearching = false;
    bool isProposalOpen = false;
    bool isAppreciating = false;
    unsigned voiceId = 0;
    unsigned nightAmbienceId = 0;

    SettingPanel* panel = nullptr;
    ParticleSetup* particles = nullptr;
    HintAnimation* hint = nullptr;
    MobileView* phone = nullptr;
};
