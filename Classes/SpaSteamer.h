#pragma once
// The spa's steamer of page 4 and its steam: held over the face for 1 s it has steamed it.
#include "engine/base/Geometry.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

class Phase1_Spa;

class SpaSteamer {
public:
    explicit SpaSteamer(Phase1_Spa& spa) : spa(spa) {}

    // Builds the steamer and its steam, parked, on the screen itself.
    void create();
    // Taken up at `at`: its hum starts.
    void prepare(eng::Vec2 at);
    // One move event, the finger at `at`: over the face the 1 s timer ("steamComplete") starts.
    void steam(eng::Vec2 at);
    void park();

private:
    Phase1_Spa& spa;
    eng::Sprite* imgSteamer = nullptr;
    eng::ParticleSystem* steamParticle = nullptr;
};
