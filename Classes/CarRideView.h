#pragma once
// The car ride between two story stops: the princess drives along a side-scrolling road of 60
// tiles, steered by four arrows, collecting light bulbs and avoiding nails. "CarLevelNo" (1
// salon, 2 boutique, 3 riverside) picks the destination sign and the scene the completion popup
// opens: the spa, the dress-up or the riverside.
//
// Timeline when left alone: welcome popup grows at 0.5 s (instruction lines at 0.5, 2.5 and
// 4.5 s), touch on at 1.5 s, back key at 2 s, popup shrinks at 8.5 s, the run starts at 9.5 s.
// The road then scrolls `carSpeed` design units per frame (not per second) under a per-frame
// driver; at the road's end the car glides 3 s and the completion popup follows. A nail gives a
// flat tyre; its replay button restarts the run from the road's start.
//
// Per-frame drivers are repeat-forever actions of one call, each run on a carrier node so that
// stopping the carrier's actions stops the driver: the road on road tile 0, the drift on the
// bulb badge, each arrow's car step on that arrow.
#include <array>
#include <vector>

#include "Screen.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class CarRideView : public Screen<CarRideView> {
public:
    static constexpr const char* kClassName = "CarRideView";
    static constexpr int kRoadTiles = 60;
    static constexpr int kRoadItems = 50;
    static constexpr int kArrows = 4;
    enum Arrow { kArrowBack = 0, kArrowForward = 1, kArrowUp = 2, kArrowDown = 3 };
    enum PopupType { kWelcomePopup = 1, kFlatTyrePopup = 2, kCompletePopup = 3 };

    bool init() override;

    // Shows the destination sign of drive `level` (1-3; any other value changes no sign) and
    // sets roadEnd.
    void setLevel(int level);
    // Opens popup `type` (1 welcome, 2 flat tyre, 3 completion) after `delay` seconds.
    void openPopUp(int type, float delay);
    // Speaks instruction line audioStep (1-4), stopping the voice line before it.
    void setAudio();
    void touchOnOff();
    void setTouchKeyPad();

    // Starts a run: drivers, engine sound, rocking hand and car, rolling tyres, counter 0.
    void viewStart();
    // Road, car and bulbs back at the start; a run starts 1 s later.
    void viewReStart();
    // One frame of the road: scroll, then the box tests of bulb i and nail i in index order.
    void moveBackground();
    // One step of the car (drivers); each skips its step at its limit.
    void defaultCarMove();
    void carMoveBack();
    void carMoveFront();
    void carMoveTop();
    void carMoveBottom();
    // A random appreciation line, at most one every 6 s.
    void appreaciation();
    void appreaciationStop();
    // Ends the drive and opens the completion popup.
    void levelComplete();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // With the welcome popup open the key closes it; otherwise the screens' standard exit.
    void keyBackClicked() override;
    // The arrow keys (left back, right forward, up, down) hold the on-screen arrows.
    void onKeyPressed(eng::KeyCode key) override;
    void onKeyReleased(eng::KeyCode key) override;

    // Read access for tests and benchmarks.
    int getCarSpeed() const { return carSpeed; }
    int getPressedArrow() const { return pressedArrow; }
    int getBulbCount() const { return bulbCount; }
    int getAudioStep() const { return audioStep; }
    int getRoadEnd() const { return roadEnd; }
    bool getIsPopupOpen() const { return isPopupOpen; }
    int getPopupType() const { return popupType; }
    bool getIsAppreciating() const { return isAppreciating; }
    bool getIsReversing() const { return isReversing; }

protected:
    // The back key comes on through setTouchKeyPad.
    void enableBackKey() override { setTouchKeyPad(); }

private:
    void createOverlays();
    void createRoad();
    void createSign(eng::Sprite* tile);
    void createCar();
    void createControls();
    void createRoadItems();
    void createPopups();

    bool pressPopupButton();
    void closeWelcomePopup(bool withSound);
    void pressReplay();
    void pressPlay();
    void openNextScene();
    void pressArrow(int index);
    void releaseArrow();
    static int arrowOfKey(eng::KeyCode key);

    void collectBulb(int index, eng::Vec2 car);
    void flatTyre();
    void reachRoadEnd();
    void stopRunActions();
    void resetArrows();

    // Repeat-forever of one call to `step`, run on `carrier`.
    void startDriver(eng::Node* carrier, void (CarRideView::*step)());
    // Tyres: stop, rotation 0, then rotate-to `angle` in `seconds`, forever.
    void spinTyres(float angle, float seconds);
    void stopTyres();
    // imgCar rocks forever between -0.5 and 0.5 degrees, `seconds` per swing.
    void rockCar(float seconds);
    void pulse(eng::Node* button);
    void closePopup(eng::Node* popup);
    eng::Vec2 carWorldPosition() const;

    int carSpeed = 10;
    int pressedArrow = -1;
    bool isReversing = false;
    bool isAppreciating = false;
    unsigned voiceId = 0;
    unsigned engineSoundId = 0;
    int audioStep = 1;
    int bulbCount = 0;
    int roadEnd = 0;
    bool isPopupOpen = false;
    int popupType = 0;
    std::vector<int> heldKeys;  // arrows whose keys are down, oldest first

    eng::Layer* lyrBackground = nullptr;
    std::array<eng::Sprite*, kRoadTiles> imgRoadTile{};
    eng::Sprite* imgSign = nullptr;
    eng::Label* lblSalonSign = nullptr;
    eng::Label* lblBoutiqueSign = nullptr;
    eng::Layer* lyrCar = nullptr;
    eng::Sprite* imgSeat = nullptr;
    eng::Sprite* imgGirl = nullptr;
    eng::Sprite* imgHand = nullptr;
    eng::Sprite* imgCar = nullptr;
    eng::Sprite* imgShadow = nullptr;
    std::array<eng::Sprite*, 2> imgTyre{};
    std::array<eng::Sprite*, kArrows> imgArrow{};
    eng::Sprite* imgBulbBadge = nullptr;
    eng::Label* lblBulbCount = nullptr;
    std::array<eng::Sprite*, kRoadItems> imgBulb{};
    std::array<eng::Vec2, kRoadItems> bulbHome{};
    std::array<eng::Sprite*, kRoadItems> imgNail{};
    eng::Sprite* imgFlyingBulb = nullptr;
    eng::Layer* lyrWelcomePopup = nullptr;
    eng::Layer* lyrCompletePopup = nullptr;
    eng::Layer* lyrFlatTyrePopup = nullptr;
    eng::Node* btnWelcomeClose = nullptr;
    eng::Node* btnCompletePlay = nullptr;
    eng::Node* btnFlatTyreReplay = nullptr;
};
