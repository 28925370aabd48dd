#pragma once
// The celebration sparkles every game scene fires: a small burst where something good just
// happened, and a large burst along the bottom edge when a stage is complete. The layer draws
// nothing of its own between effects and takes no input. Each effect that starts becomes a new
// particle-system child, which stays (finished, drawing nothing) until the scene is released.
#include "Screen.h"

class ParticleSetup : public Widget<ParticleSetup> {
public:
    static constexpr const char* kClassName = "ParticleSetup";
    // Draw order inside the layer: a small burst always shows above a stage-complete effect.
    static constexpr int kBurstZOrder = 10000;
    static constexpr int kPhaseCompleteZOrder = 9990;

    // The base layer's initialisation only: no analytics name, no back key.
    bool init() override;

    // Stores the request (overwriting any earlier one) and schedules ResetTimer once after
    // `delay` seconds (0 = the next scheduler tick). While a request is still waiting, a new one
    // changes only the stored values: one effect starts, with the latest values, when the first
    // request's delay runs out. `position` (layer coordinates) places the small burst and is
    // ignored by the stage-complete effect.
    void ResetParticle(bool phaseComplete, eng::Vec2 position, float delay, bool withSound);

    // The scheduled callback: starts the effect of the stored request. Callers use
    // ResetParticle.
    void ResetTimer();

private:
    int isPhaseComplete = 0;  // 32-bit flag: the stage-complete effect instead of the small burst
    bool isWithSound = false;
    eng::Vec2 burstPosition;
};
