/*
 * Builds the popup out of two backdrop pictures, a button and two labels. The yes label is a child
 * of the button, so it moves and scales with it, while the question hangs on the layer itself,
 * above the ring.
 */
#include "RiverSideProposalPopup.h"

#include "GameGlobals.h"
#include "ScreenKit.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

bool RiverSideProposalPopup::init() {
    if (!GameWidget::init()) return false;
    setScale(0);
    const eng::Vec2 centre(512, 384);
    ScreenKit::addSprite(this, "Complete_PopupBg.png", centre, 0, "proposalBackdrop");
    ScreenKit::addSprite(this, "RiverSide_PopUp_ring-pop-up.png", centre, 1, "proposalRing");
    imgYesButton = ScreenKit::addSprite(this, "RiverSide_PopUp_yes-button.png", eng::Vec2(525, 110), 2, "imgYesButton");

    lblYes = ScreenKit::localisedLabel("yes", 50, eng::Color3B{255, 255, 255}, eng::Vec2(68, 81), 60);
    lblYes->setName("lblYes");
    // The label comes back already shrunk to its width, so the language's size has to be set after
    // that and replaces the fitted one: a label fitted at 42 becomes 35 for language 0 and stays
    // 42 for language 1.
    lblYes->setFontSize(yesFontSize(LanguageID, lblYes->getFontSize()));
    imgYesButton->addChild(lblYes);

    lblProposal = ScreenKit::localisedLabel("will you marry me!", 70, eng::Color3B{232, 35, 146}, eng::Vec2(519, 575), 400);
    lblProposal->setName("lblProposal");
    lblProposal->setFontSize(proposalFontSize(LanguageID, lblProposal->getFontSize()));
    addChild(lblProposal, 3);
    return true;
}

float RiverSideProposalPopup::yesFontSize(int languageId, float fitted) {
    return languageId == 0 || languageId == 6 ? 35 : fitted;
}

float RiverSideProposalPopup::proposalFontSize(int languageId, float fitted) {
    switch (languageId) {
        case 0:
        case 6: return 50;
        case 2: return 60;
        case 4: return 45;
        case 5: return 40;
        default: return fitted;
    }
}
