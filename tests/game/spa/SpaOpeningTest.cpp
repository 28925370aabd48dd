// The spa's opening: the stage, the host calls, the voice line at 0.8 s, the back key at 2 s,
// the blinking eyes and the pages' first marks.
#include <filesystem>

#include "Host.h"
#include "SpaFixture.h"
#include "StoryProgress.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace SpaLayout;

namespace {

class SpaOpeningTest : public SpaTest {};

TEST_F(SpaOpeningTest, StageHostCallsVoiceLineBackKeyAndBlink) {
    Host::clearCalls();
    openSpa(0);
    EXPECT_EQ(whichLevel, 4);
    bool analytics = false, hideMore = false;
    for (const Host::Call& c : Host::calls()) {
        analytics = analytics || (c.call == "sendScreen" && !c.args.empty() && c.args[0] == "tiaradash_Phase1_Spa");
        hideMore = hideMore || c.call == "hideMore";
    }
    EXPECT_TRUE(analytics);
    EXPECT_TRUE(hideMore);
    EXPECT_TRUE(spa()->isTouchEnabled());
    EXPECT_FALSE(spa()->isKeypadEnabled());

    const std::string line = "LET'S GO FOR THE SPA AND MAKE UP";
    EXPECT_TRUE(std::filesystem::exists(std::string(TD_BINARY_DIR) + "/assets/" + line));
    seconds(2.1);
    EXPECT_EQ(firstPlayFrame(line) - enteredFrame, 48);  // 0.8 s
    EXPECT_EQ(state().voiceId, unsigned(calls("playEffect", line).front().id));
    EXPECT_TRUE(spa()->isKeypadEnabled());

    // The eyes blink every 5 s: shut for 0.4 s from the start of each round.
    eng::Node* eyelids = node("imgCharacter_4");
    EXPECT_EQ(eyelids->getOpacity(), 0);
    waitFor([&] { return eyelids->getOpacity() == 255; }, 5);
    EXPECT_NEAR(spaTime(), 5, 0.05);

    EXPECT_EQ(node("prevButton")->getOpacity(), 150);
    EXPECT_EQ(node("nextButton")->getOpacity(), 255);
    for (int t = 0; t < kPanelTools; ++t)
        EXPECT_EQ(node("panelTools_" + std::to_string(t))->getOpacity(), kPanel[t].startsEnabled ? 255 : 150) << t;
}

}  // namespace
