// The story from launch to the proposal and the replay, by touches only, as one run: every
// scene is finished the way a player finishes it, and at every new screen the progress keys and
// stage globals are those the story's progression gives. The same in Arabic (a right-to-left
// language), and once more with the settings panel's skip arrow taken on every screen that has
// one. A screen that cannot be played yet is passed by opening the next screen with the values
// a player leaves it with, and the test then ends as skipped, naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "AppDelegate.h"
#include "ContactSheet.h"
#include "RiverSidePrincess.h"
#include "StoryWalk.h"
#include "engine/base/Log.h"

namespace walk {
namespace {

// With the skip arrow: no room is completed, so the map keeps WhichMap from the last choice and
// whichLevel is the arrow's one up; nothing else changes.
const std::vector<Progress> kSkipArrivals = {
    {"MainScreen", 1, 1, 1, 0, 0},
    {"HiddenView1", 1, 1, 1, 1, 0},
    {"LevelScreen", 2, 1, 1, 2, 0},
    {"CarRideView", 2, 1, 2, 3, 1},
    {"Phase1_Spa", 2, 1, 2, 4, 1},
    {"Phase6_Makeup", 2, 1, 2, 5, 1},
    {"HiddenView2", 2, 1, 2, 6, 1},
    {"LevelScreen", 3, 1, 2, 7, 1},
    {"CarRideView", 3, 2, 3, 8, 2},
    {"DressUpView", 3, 2, 3, 9, 2},
    {"HiddenView2", 3, 2, 3, 10, 2},
    {"LevelScreen", 4, 2, 3, 11, 2},
    {"CarRideView", 4, 3, 4, 12, 3},
    {"RiverSideHiddenObject", 4, 3, 4, 13, 3},
    {"HiddenView1", 1, 1, 1, 1, 3},
};

struct WalkCase {
    const char* name;
    const char* lang;
    int languageId;  // LanguageID the device language gives
    std::vector<Step> (*table)();
    const std::vector<Progress>* arrivals;
    bool shots;  // a shot at every step into <build>/walk-shots/<name>, with contact sheets
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class StoryWalk : public ::testing::TestWithParam<WalkCase> {
protected:
    void SetUp() override { eng::setLogToStderr(false); }
    void TearDown() override { eng::clearLogLines(); }

    // Plays the whole table; a pending step is passed as described above. Returns the pending
    // steps.
    static std::vector<const Step*> walkAll(Player& p, const std::vector<Step>& table) {
        std::vector<const Step*> pending;
        size_t at = 0;
        while (at < table.size()) {
            at = play(p, table, at);
            if (at == table.size() || !p.ok()) break;
            pending.push_back(&table[at]);
            p.openAt(table[at].leavesWith);
            ++at;
        }
        return pending;
    }
    static bool isPending(const std::vector<const Step*>& pending, const std::string& screen) {
        for (const Step* s : pending)
            if (screen == s->screen) return true;
        return false;
    }
};

TEST_P(StoryWalk, FromLaunchToTheReplayByTouchesOnly) {
    const WalkCase& c = GetParam();
    WalkOptions o;
    o.lang = c.lang;
    if (c.shots) {
        o.shotDir = std::string(TD_BINARY_DIR) + "/walk-shots/" + c.name;
        std::error_code ec;
        std::filesystem::remove_all(o.shotDir, ec);
    }
    Player p(o);
    ASSERT_TRUE(p.launch());
    const std::vector<Step> table = c.table();
    const std::vector<const Step*> pending = walkAll(p, table);
    ASSERT_TRUE(p.ok()) << p.error();
    ASSERT_TRUE(p.waitForScreen("HiddenView1"));
    EXPECT_EQ(LanguageID, c.languageId);
    if (c.shots) EXPECT_EQ(writeContactSheets(o.shotDir), int(table.size()) + 1);

    // The splash comes first; then one arrival per screen of the story, each with its values.
    std::vector<Progress> seen = p.arrivals();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().screen, "SplashScreen");
    seen.erase(seen.begin());
    const std::vector<Progress>& expected = *c.arrivals;
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        if (isPending(pending, seen[i].screen)) continue;  // a screen not built sets nothing yet
        EXPECT_EQ(describe(seen[i]), describe(expected[i])) << i;
    }

    // The boat's princess wears what was chosen (a category not chosen keeps the look's start
    // value): the scene gave each piece that picture, the dump names it, the frame shows it.
    const Look& l = p.chosen;
    auto pick = [](int chosen, int start) { return chosen ? chosen : start; };
    using P = RiverSidePrincess;
    const std::map<std::string, std::string> wears = {
        {"princessDress", P::lookPicture("DV_Dress%d.png", pick(l.dress, 10), 10)},
        {"princessPurse", P::lookPicture("DV_Purse%d.png", pick(l.purse, 10), 10)},
        {"princessHairBand", P::lookPicture("DV_HairBand%d.png", pick(l.hairBand, 10), 10)},
        {"princessHair", P::lookPicture("MakupView_Hair_Use_%d.png", pick(l.dressHair, pick(l.hair, 9)), 9)},
        {"princessEyeballLeft", P::lookPicture("Makup_eyeball_Right_Left_%d.png", pick(l.lenses, 10), 1)},
        {"princessEyeballRight", P::lookPicture("Makup_eyeball_Right_%d.png", pick(l.lenses, 10), 1)},
        {"princessLips", P::lookPicture("MakupView_Lips_Use_%d.png", l.lips, 1)},
        {"princessEyeShadow", P::lookPicture("MakupView_EyeShadow_Use_%d.png", l.shadow, 1)},
        {"princessEyeLiner", P::lookPicture("MakupView_EyeLinerl_Use_%d.png", l.liner, 1)},
        {"princessBlush", P::lookPicture("MakupView_Blush_use_%d.png", l.blush, 1)},
    };
    ASSERT_EQ(p.finale.pieces.size(), wears.size());
    for (const FinalePiece& piece : p.finale.pieces) {
        SCOPED_TRACE(piece.name);
        EXPECT_EQ(piece.image, wears.at(piece.name));
        EXPECT_EQ(piece.dumped, wears.at(piece.name)) << "the automation dump";
    }
    // The frame shows the big pieces in their own pictures' colours: the hair and hair band
    // whole, the dress and purse above the boat's side (the eyeballs lie under the face).
    const std::map<std::string, double> shownAtLeast = {
        {"princessHair", 0.6}, {"princessHairBand", 0.6}, {"princessDress", 0.15}, {"princessPurse", 0.15}};
    for (const FinalePiece& piece : p.finale.pieces) {
        if (shownAtLeast.count(piece.name)) EXPECT_GT(piece.shown, shownAtLeast.at(piece.name)) << piece.name;
    }

    if (!pending.empty()) {
        std::string names;
        for (const Step* s : pending) names += std::string("\n  ") + s->name + ": " + s->pending;
        GTEST_SKIP() << "passed by opening the next screen:" << names;
    }
}

// Every step of the walk plays to its end from the screen opened as the walk arrives there (as
// bench_story --from does), the car rides included.
TEST_F(StoryWalk, EveryStepPlaysFromItsOwnScreen) {
    const std::vector<Step> table = storySteps();
    for (size_t i = 1; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        Player p(WalkOptions{});
        ASSERT_TRUE(p.launch());
        openAtStep(p, i);
        EXPECT_EQ(play(p, table, i, i + 1), i + 1) << p.error();
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, StoryWalk,
                         ::testing::Values(WalkCase{"English", "en", 13, storySteps, &storyArrivals(), true},
                                           WalkCase{"Arabic", "ar", 2, storySteps, &storyArrivals(), true},
                                           WalkCase{"SkipArrows", "en", 13, skipSteps, &kSkipArrivals, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace walk
