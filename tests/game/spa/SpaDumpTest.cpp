// The automation dump shows where a player stands in the spa under "spaPlayState".
#include <nlohmann/json.hpp>

#include "SpaFixture.h"
#include "engine/platform/StateDump.h"

using namespace SpaLayout;

namespace {

class SpaDumpTest : public SpaTest {
protected:
    nlohmann::json spaState() const {
        // A key the dump does not hold comes back as null instead of throwing, because operator[]
        // on the non-const parse result inserts it. Each call dumps afresh, so a test has to ask
        // again after every change.
        return nlohmann::json::parse(eng::StateDump::instance().dumpJson(false))["globals"]["spaPlayState"];
    }
};

TEST_F(SpaDumpTest, ShowsTheToolStepsCoverageAndBlemishesLeft) {
    EXPECT_TRUE(spaState().is_null()) << "no spa yet";
    openSpa(3.5);
    nlohmann::json s = spaState();
    EXPECT_EQ(s["currentTool"], kNoTool);
    EXPECT_EQ(s["coverage"], 0);
    EXPECT_EQ(s["blemishesLeft"]["hairs"].size(), size_t(kHairs));
    EXPECT_EQ(s["blemishesLeft"]["faceDirt"], true);

    down(handlePoint(kBlueCream));
    frames(1);
    const std::vector<eng::Vec2> path = creamPath(kBlueCream);
    // Ten cells are enough to make the coverage count move while the mask stays unfinished.
    moveThrough(std::vector<eng::Vec2>(path.begin(), path.begin() + 10));
    s = spaState();
    EXPECT_EQ(s["currentTool"], kBlueCream);
    EXPECT_EQ(s["isToolHeld"], true);
    EXPECT_GT(s["coverage"].get<int>(), 0);
    EXPECT_EQ(s["coverage"], s["coverageHit"].size());
    up(finger);
    // Waits out the lock that follows a release before the page button is pressed.
    seconds(0.6);

    toPage(2);
    removeAllPimples();
    s = spaState();
    EXPECT_EQ(s["currentPage"], 2);
    EXPECT_TRUE(s["blemishesLeft"]["pimples"].empty());
    EXPECT_EQ(s["vocalOnce"][kPimplesGone], true);
    // The tweezer step shares page 2 with the pimples, so its mark must stay unset when only the
    // pimples are gone.
    EXPECT_EQ(s["vocalOnce"][kPlucked], false);
}

}  // namespace
