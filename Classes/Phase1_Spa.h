#pragma once
// The spa: the princess lies back while the player cleans her face with the beauty tools of a
// five-page panel. Page 0 a blue cream mask (paint, rinse, dry), page 1 a pink one, page 2
// tweezers, pimple remover and dark-circle roller, page 3 cucumber slices on the eyes (lay,
// rinse, dry), page 4 the steamer (steam 1 s, dry). Every step done earns a voice line and
// sparkles; when all are done the princess says her face glows and the makeup screen follows.
//
// A mask is painted through `renderTexture`: it holds a copy of the face over the mask, and
// each brush stamp (blend zero / one-minus-source-alpha) erases the copy where it lands, so the
// mask shows through.
//
// The spa holds the face (its pieces, blemishes, hints, drops and masks), the panel and the
// rewards; the tools in hand are units of their own that act on it: SpaMaskTools (creams,
// brush, shower, towel), SpaBlemishTools (tweezers, pimple remover, dark-circle roller),
// SpaCucumberSlices and SpaSteamer.
//
// Timeline: eyes blink at once and every 5 s, the opening line at 0.8 s, back key at 2 s.
// The play state lives in `state` (SpaPlayState), which the automation dump shows.
#include <array>

#include "Screen.h"
#include "SpaBlemishTools.h"
#include "SpaCucumberSlices.h"
#include "SpaLayout.h"
#include "SpaMaskTools.h"
#include "SpaPlayState.h"
#include "SpaSteamer.h"

namespace eng {
class Layer;
class Menu;
class MenuItemImage;
class RenderTexture;
class Sprite;
class ParticleSystem;
class Touch;
}  // namespace eng

class ParticleSetup;
class SettingPanel;
class SpaToolPanel;

class Phase1_Spa : public Screen<Phase1_Spa> {
public:
    static constexpr const char* kClassName = "Phase1_Spa";
    static constexpr int kPrevTag = 1000;
    static constexpr int kNextTag = 1001;

    // Out of line: the members' holders need the complete classes.
    Phase1_Spa();
    ~Phase1_Spa() override;
    bool init() override;

    // The running spa, or null.
    static Phase1_Spa* running();
    // Shows the running spa's play state in the automation dump ("spaPlayState").
    static void registerDump();

    void setBottomPanel();
    void setAllDirts();
    void setMovableTools();
    // Refills renderTexture with the face when needsSnapshot is set.
    void setRenderTexture();
    // Empties renderTexture and the coverage.
    void clearRenderTexture();
    void setDropAnimation();
    void setEyeBlink();
    void stopEyeBlink();
    void onClickNextPrevious(eng::Node* item);
    void start_Vocal();
    void setInitVocal();
    void KeyPadTouchEnable();

    // Releases whatever is in hand (also run by the game when a step completes).
    void touchEndAction();
    void steamComplete();
    void checkAllDone();
    void allDone();
    void ChangeScene();
    void randomAppretiation();
    void lateVocal();
    void setIsSFX();
    void setIsTouch();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    const SpaPlayState& playState() const { return state; }
    SpaPlayState::Blemishes blemishesLeft() const;
    eng::RenderTexture* getRenderTexture() const { return renderTexture.get(); }
    eng::Layer* getContentLayer() const { return contentLayer; }

protected:
    void enableBackKey() override { KeyPadTouchEnable(); }

private:
    // The tools act on the face, the state and the rewards the spa holds.
    friend class SpaMaskTools;
    friend class SpaBlemishTools;
    friend class SpaCucumberSlices;
    friend class SpaSteamer;

    void createScene();
    void createPageButtons();

    // Pick-up, then the set-up of the tool picked.
    bool pickUp(eng::Vec2 p);
    void prepareTool();

    // One move event of the tool in hand; `previous` is the touch's previous point.
    void dragTool(eng::Vec2 previous);

    void giveReward(int step);
    void fireParticles(float delay);
    void cheer(const char* voice);
    void maskCleared(eng::Sprite* leftover, int forced);
    void playVoice(const char* file);
    void scheduleAppreciation(float delay, int forced);
    void abandonPage();
    void hideAllHints();
    void stopAndHideDrops();
    void masksBack();
    void parkTools();

    eng::Touch* touchOfHand(const std::vector<eng::Touch*>& touches) const;
    eng::Vec2 toContent(eng::Vec2 design) const;

    SpaPlayState state;
    SettingPanel* settingPanel = nullptr;  // Setting1
    ParticleSetup* particles = nullptr;    // particle1
    int handTouchId = -1;  // the finger holding the tool, -1 none

    eng::Layer* contentLayer = nullptr;
    eng::Sprite* imgPanel = nullptr;
    eng::Sprite* imgBackground = nullptr;
    std::array<eng::Sprite*, 6> imgCharacter{};
    eng::Sprite* imgFaceDirt = nullptr;
    eng::Sprite* imgFaceMask = nullptr;
    eng::Sprite* imgBlackDots = nullptr;
    eng::Sprite* imgDotMask = nullptr;
    std::array<eng::Sprite*, SpaLayout::kDarkCircles> imgBlackageMaskDirt{};
    std::array<eng::Sprite*, SpaLayout::kHairs> imgEyeBrows{};
    std::array<eng::Sprite*, SpaLayout::kPimples> imgPimples{};
    std::array<eng::Sprite*, SpaLayout::kPimples> imgPimpleHints{};
    std::array<eng::Sprite*, 2> imgEyeBrowHints{};
    std::array<eng::Sprite*, SpaLayout::kDarkCircles> imgDarkCircleHints{};
    std::array<eng::Sprite*, SpaLayout::kDrops> imgWaterDrops{};
    eng::Sprite* imgProbe = nullptr;

    SpaToolPanel* panelLayer = nullptr;
    eng::MenuItemImage* prevButton = nullptr;
    eng::MenuItemImage* nextButton = nullptr;

    eng::RefPtr<eng::RenderTexture> renderTexture;
    SpaMaskTools maskTools{*this};
    SpaBlemishTools blemishTools{*this};
    SpaCucumberSlices slices{*this};
    SpaSteamer steamer{*this};
};
