#pragma once
// The riverside's proposal: a popup with the ring, the pink line "will you marry me!" and a yes
// button, in the player's language. Like every story popup it is a plain layer built at scale 0
// that the scene grows and shrinks; the scene tests the yes button itself, with the touch in the
// popup's own coordinates.
#include "Screen.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class RiverSideProposalPopup : public Widget<RiverSideProposalPopup> {
public:
    static constexpr const char* kClassName = "RiverSideProposalPopup";

    bool init() override;

    // Font sizes some languages need after the labels were fitted: the yes label for 0 and 6,
    // the question for 0, 2, 4, 5 and 6. Any other index (or none given) keeps the fitted size.
    static float yesFontSize(int languageId, float fitted);
    static float proposalFontSize(int languageId, float fitted);

    eng::Sprite* imgYesButton = nullptr;
    eng::Label* lblYes = nullptr;
    eng::Label* lblProposal = nullptr;
};
