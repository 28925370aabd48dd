#pragma once
// The story map between the hidden-object rooms: four picture quadrants (home, salon, boutique,
// riverside) joined by three dotted paths. Each visit draws the path of the stored "LevelNo",
// lights up its destination, advances "LevelNo" and lets the player tap a lit place (opacity
// exactly 255) to drive there. Its timeline: advert request at 1.0 s, segments from 1.2 s, touch
// on at 2.0 s, the hint hand and sparkles on the new place at 7.0 s (not for "LevelNo" 4).
#include "Screen.h"

namespace eng {
class Label;
class Layer;
class Sprite;
}  // namespace eng

class ParticleSetup;

class LevelScreen : public Screen<LevelScreen> {
public:
    static constexpr const char* kClassName = "LevelScreen";
    static constexpr int kPaths = 3;
    // 254 shows a quadrant that cannot be tapped yet; only 255 can.
    static constexpr int kTappable = 255;

    bool init() override;

    void TouchOn();
    // The hint hand to the new place and a burst of sparkles there.
    void CompleParticle();
    // Opens the car ride to WhichMap, writing the destination into the progress keys.
    void OpenView();
    void ShowFullAdd();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;

    eng::Layer* contentLayer = nullptr;
    eng::Sprite* quadrant[4] = {};          // home, salon, boutique, riverside
    eng::Sprite* overlay[kPaths] = {};      // salon, boutique, riverside
    eng::Sprite* pathImage[kPaths] = {};
    eng::Label* placeLabel[5] = {};         // home, salon, boutique, riverside 1 and 2
    eng::Sprite* hintHand = nullptr;

private:
    void addPictures();
    void addPlaces();
    void addLabels();
    void addPaths(int levelNo);
    void drawPath(int p, bool withParticles);
    void revealPlaces(int levelNo);
    void lightUp(int destination);
    void arrive(int destination);
    std::vector<eng::Label*> labelsOf(int destination) const;

    ParticleSetup* particles = nullptr;  // also particalmap
    eng::Vec2 particlePoint;
};
