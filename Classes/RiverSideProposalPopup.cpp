#include "RiverSideProposalPopup.h"

#include "AppDelegate.h"
#include "OrbMultiLanguageString.h"
#include "WrapText.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {
eng::Sprite* part(const char* file, const char* name, eng::Vec2 at) {
    eng::Sprite* s = eng::Sprite::create(file);
    s->setName(name);
    s->setPosition(at);
    return s;
}
}  // namespace

bool RiverSideProposalPopup::init() {
    if (!GameWidget::init()) return false;
    setScale(0);
    const eng::Vec2 centre(512, 384);
    addChild(part("Complete_PopupBg.png", "proposalBackdrop", centre), 0);
    addChild(part("RiverSide_PopUp_ring-pop-up.png", "proposalRing", centre), 1);
    imgYesButton = part("RiverSide_PopUp_yes-button.png", "imgYesButton", eng::Vec2(525, 110));
    addChild(imgYesButton, 2);

    lblYes = eng::Label::create(OrbMultiLanguageString("yes"), "Aparajita", 50);
    lblYes->setName("lblYes");
    lblYes->setColor(eng::Color3B{255, 255, 255});
    lblYes->setPosition(68, 81);
    wrapText(lblYes, eng::Size(60, 0));
    lblYes->setFontSize(yesFontSize(LanguageID, lblYes->getFontSize()));
    imgYesButton->addChild(lblYes);

    lblProposal = eng::Label::create(OrbMultiLanguageString("will you marry me!"), "Aparajita", 70);
    lblProposal->setName("lblProposal");
    lblProposal->setColor(eng::Color3B{232, 35, 146});
    lblProposal->setPosition(519, 575);
    wrapText(lblProposal, eng::Size(400, 0));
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
