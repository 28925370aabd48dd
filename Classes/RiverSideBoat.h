#pragma once
// The boat that carries the couple at the end of the riverside: back, shadow and front of the
// boat, the man (the Spine skeleton "man", idling) and the princess in her chosen look between
// the shadow and the front. The layer spans the 1024 x 768 frame with its anchor at the bottom
// centre, so that its endless rocking turns about the middle of its lower edge; it starts off
// screen to the left at (-900, -60), and the scene sails it in.
#include "Screen.h"

namespace eng {
class SkeletonNode;
}
class RiverSidePrincess;

class RiverSideBoat : public Widget<RiverSideBoat> {
public:
    static constexpr const char* kClassName = "RiverSideBoat";

    bool init() override;

    // One blink of the man: "idle_EB" once, then "idle" looping again, queued on track 0 after
    // the idle loop he is in.
    void characterEyeBlink();

    eng::SkeletonNode* skelMan = nullptr;
    RiverSidePrincess* lyrPrincess = nullptr;

private:
    void rock();
};
