#pragma once
// The princess as she sits in the riverside's boat, wearing the look the player chose: the
// makeup and dress-up pictures named by the look globals, read once when she is built. A global
// that holds 0 (nothing chosen, or taken off) shows the riverside's own default item instead;
// unlike the makeup screen, no piece is ever left out. She blinks every 3 s.
#include <string>

#include "Screen.h"

namespace eng {
class Sprite;
}

class RiverSidePrincess : public Widget<RiverSidePrincess> {
public:
    static constexpr const char* kClassName = "RiverSidePrincess";

    bool init() override;

    // The picture of item `value` in the file-name format `format` (one %d), or of item
    // `fallback` when `value` is 0 or less.
    static std::string lookPicture(const char* format, int value, int fallback);

    eng::Layer* lyrPrincessFace = nullptr;
    eng::Sprite* imgEyeLiner = nullptr;
    eng::Sprite* imgClosedEyes = nullptr;

private:
    void addFigure();
    void addFace();
    void startBlink();
};
