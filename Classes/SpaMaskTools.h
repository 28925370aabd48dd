#pragma once
// The spa's mask tools: the two cream applicators that paint the blue and the pink mask, the
// brush they stamp with, the shower (head, its particles and the invisible stream that tells
// what the water falls on) and the towel. They rinse and dry the cream masks and rinse the
// cucumber eye mask off. The masks, the face and its render texture stay the spa's; the tools
// paint into that texture and give the spa's rewards.
//
// Rinsing runs one repeat-forever timer (1 s, one tick) per move event of the shower over the
// masks, all hosted on the stream sprite so that stopping its actions stops every one of them.
#include "engine/base/Geometry.h"

namespace eng {
class Node;
class Sprite;
class ParticleSystem;
}  // namespace eng

class Phase1_Spa;

class SpaMaskTools {
public:
    explicit SpaMaskTools(Phase1_Spa& spa) : spa(spa) {}

    // Builds the brush, the applicators, the stream and the towel on `layer`, the shower head
    // and its particles on the screen itself, all parked.
    void create(eng::Node* layer);

    // A cream jar's handle taken at `at`: its mask comes up under the texture, painted afresh
    // after a rinse.
    void takeCream(int tool, eng::Vec2 at);
    // A shower or a towel taken at `at`.
    void prepare(int tool, eng::Vec2 at);

    // One move event of the tool in hand, the finger at `at`, `previous` where it was.
    void paintMask(eng::Vec2 at, eng::Vec2 previous);
    void rinseMasks(eng::Vec2 at);
    void rinseEyeMask(eng::Vec2 at);
    void dryFace(eng::Vec2 at);
    // One tick of a rinse: the masks fade by 2; once one is nearly gone the rinse is done.
    void setShower();

    void park();

private:
    void moveShower(eng::Vec2 at);
    void finishEyeRinse();

    Phase1_Spa& spa;
    eng::Sprite* imgBrush = nullptr;
    eng::Sprite* imgCreamTool1 = nullptr;
    eng::Sprite* imgCreamTool2 = nullptr;
    eng::Sprite* imgShowerHead = nullptr;
    eng::Sprite* imgShowerStream = nullptr;
    eng::ParticleSystem* showerParticle = nullptr;
    eng::Sprite* imgTowel = nullptr;
};
