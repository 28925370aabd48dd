// The story from launch to the proposal and the replay, by touches only, as one run: every
// scene is finished the way a player finishes it, and at every new screen the progress keys and
// stage globals are those the story's progression gives. A screen that cannot be played yet is
// passed by opening the next one with the values the progression gives there, and the test
// then ends as skipped, naming it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>

#include "RiverSidePrincess.h"
#include "StoryWalk.h"
#include "engine/base/Log.h"
#include "engine/platform/StateDump.h"

namespace walk {
namespace {

// Every arrival of the natural course, from the title to the replay's first room.
const std::vector<Progress> kArrivals = {
    {"MainScreen", 1, 1, 1, 0, 0},
    {"HiddenView1", 1, 1, 1, 1, 0},
    {"LevelScreen", 2, 1, 1, 1, 1},
    {"CarRideView", 2, 1, 2, 3, 1},
    {"Phase1_Spa", 2, 1, 2, 4, 1},
    {"Phase6_Makeup", 2, 1, 2, 5, 1},
    {"HiddenView2", 2, 1, 2, 6, 1},
    {"LevelScreen", 3, 1, 2, 6, 2},
    {"CarRideView", 3, 2, 3, 8, 2},
    {"DressUpView", 3, 2, 3, 9, 2},
    {"HiddenView2", 3, 2, 3, 10, 2},
    {"LevelScreen", 4, 2, 3, 10, 3},
    {"CarRideView", 4, 3, 4, 12, 3},
    {"RiverSideHiddenObject", 4, 3, 4, 13, 3},
    {"HiddenView1", 1, 1, 1, 1, 3},
};

// The arrival that follows the screen of step `i` (the table's own order).
const Progress& arrivalAfter(size_t stepIndex) { return kArrivals[stepIndex + 1]; }

class StoryWalk : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogToStderr(false); }
    void TearDown() override { eng::clearLogLines(); }

    // Plays the whole table; a pending step is passed as described above. Returns the names
    // of the pending steps.
    std::vector<std::string> walkAll(Player& p, const std::vector<Step>& table) {
        std::vector<std::string> pending;
        size_t at = 0;
        while (at < table.size()) {
            at = play(p, table, at);
            if (at == table.size() || !p.ok()) break;
            pending.push_back(std::string(table[at].name) + ": " + table[at].pending);
            p.openAt(arrivalAfter(at));
            ++at;
        }
        return pending;
    }

    static bool isPending(const std::vector<std::string>& pending, const std::string& screen) {
        for (const Step& s : storySteps())
            if (s.pending && screen == s.screen)
                for (const std::string& p : pending)
                    if (p.rfind(s.name, 0) == 0) return true;
        return false;
    }

    static nlohmann::json dumpNode(const std::string& name) {
        nlohmann::json d = nlohmann::json::parse(eng::StateDump::instance().dumpJson(false));
        for (const auto& n : d["nodes"])
            if (n["name"] == name) return n;
        return nullptr;
    }
};

TEST_F(StoryWalk, FromLaunchToTheReplayByTouchesOnly) {
    WalkOptions o;
    if (const char* d = getenv("WALK_SHOTS")) o.shotDir = d;
    Player p(o);
    ASSERT_TRUE(p.launch());
    const std::vector<std::string> pending = walkAll(p, storySteps());
    ASSERT_TRUE(p.ok()) << p.error();
    ASSERT_TRUE(p.waitForScreen("HiddenView1"));

    // The splash comes first; then one arrival per screen of the story, each with its values.
    std::vector<Progress> seen = p.arrivals();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().screen, "SplashScreen");
    seen.erase(seen.begin());
    ASSERT_EQ(seen.size(), kArrivals.size());
    for (size_t i = 0; i < kArrivals.size(); ++i) {
        if (isPending(pending, seen[i].screen)) continue;  // a screen not built sets nothing yet
        EXPECT_EQ(describe(seen[i]), describe(kArrivals[i])) << i;
    }

    // The boat's princess wears what was chosen (a category not chosen keeps the look's start
    // value): the scene gave each piece that picture, and the frame shows it there.
    const Look& c = p.chosen;
    auto pick = [](int chosen, int start) { return chosen ? chosen : start; };
    const std::map<std::string, std::string> expected = {
        {"princessDress", RiverSidePrincess::lookPicture("DV_Dress%d.png", pick(c.dress, 10), 10)},
        {"princessPurse", RiverSidePrincess::lookPicture("DV_Purse%d.png", pick(c.purse, 10), 10)},
        {"princessHairBand", RiverSidePrincess::lookPicture("DV_HairBand%d.png", pick(c.hairBand, 10), 10)},
        {"princessHair", RiverSidePrincess::lookPicture("MakupView_Hair_Use_%d.png", pick(c.dressHair, pick(c.hair, 9)), 9)},
        {"princessEyeballLeft", RiverSidePrincess::lookPicture("Makup_eyeball_Right_Left_%d.png", pick(c.lenses, 10), 1)},
        {"princessEyeballRight", RiverSidePrincess::lookPicture("Makup_eyeball_Right_%d.png", pick(c.lenses, 10), 1)},
        {"princessLips", RiverSidePrincess::lookPicture("MakupView_Lips_Use_%d.png", c.lips, 1)},
        {"princessEyeShadow", RiverSidePrincess::lookPicture("MakupView_EyeShadow_Use_%d.png", c.shadow, 1)},
        {"princessEyeLiner", RiverSidePrincess::lookPicture("MakupView_EyeLinerl_Use_%d.png", c.liner, 1)},
        {"princessBlush", RiverSidePrincess::lookPicture("MakupView_Blush_use_%d.png", c.blush, 1)},
    };
    ASSERT_EQ(p.finale.pieces.size(), expected.size());
    for (const FinalePiece& piece : p.finale.pieces) {
        SCOPED_TRACE(piece.name);
        EXPECT_EQ(piece.image, expected.at(piece.name));
        EXPECT_EQ(piece.dumped, expected.at(piece.name)) << "the automation dump";
    }
    // The frame shows the big pieces in their own pictures' colours: the hair and hair band
    // whole, the dress and purse above the boat's side (the eyeballs lie under the face).
    const std::map<std::string, double> shownAtLeast = {
        {"princessHair", 0.6}, {"princessHairBand", 0.6}, {"princessDress", 0.15}, {"princessPurse", 0.15}};
    for (const FinalePiece& piece : p.finale.pieces)
        if (shownAtLeast.count(piece.name)) EXPECT_GT(piece.shown, shownAtLeast.at(piece.name)) << piece.name;

    if (!pending.empty()) {
        std::string names;
        for (const std::string& s : pending) names += "\n  " + s;
        GTEST_SKIP() << "passed by opening the next screen:" << names;
    }
}

}  // namespace
}  // namespace walk
