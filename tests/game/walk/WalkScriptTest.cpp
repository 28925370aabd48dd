// The story walk recorded as a script of the headless commands and played again by the tiaradash
// program: the script alone (frames, touches, random values) reaches the replay with the same
// progress. The script is left in <build>/walk-script/ with what its end must show, for the
// browser build's check to play the same walk through the page's automation interface.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/game/GameTestSupport.h"
#include "StoryWalk.h"
#include "engine/base/Log.h"

namespace walk {
namespace {

TEST(WalkScript, TheRecordedWalkPlaysToTheReplayAsAScript) {
    eng::setLogToStderr(false);
    WalkOptions o;
    Player p(o);
    p.recordScript();
    ASSERT_TRUE(p.launch());
    const std::vector<Step> table = storySteps();
    ASSERT_EQ(play(p, table, 0), table.size()) << p.error();
    ASSERT_TRUE(p.ok()) << p.error();
    ASSERT_TRUE(p.waitForScreen("HiddenView1"));
    const Progress end = Player::progressNow(Player::runningScreen());
    const std::string script = p.recordedScript() + "dump -\n";
    p.stop();
    eng::clearLogLines();

    td::test::GameRun run = td::test::runGame(
        script, {"--lang", "en", "--resources", std::string(TD_BINARY_DIR) + "/assets"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.dumps.size(), 1u);
    const nlohmann::json& dump = run.dumps.back();
    EXPECT_EQ(dump["scene"], end.screen);
    EXPECT_EQ(dump["defaults"]["LevelNo"], end.levelNo);
    EXPECT_EQ(dump["defaults"]["CarLevelNo"], end.carLevelNo);
    EXPECT_EQ(dump["defaults"]["MobileLevelNo"], end.mobileLevelNo);
    EXPECT_EQ(dump["globals"]["whichLevel"], end.whichLevel);
    EXPECT_EQ(dump["globals"]["WhichMap"], end.whichMap);

    const std::string dir = std::string(TD_BINARY_DIR) + "/walk-script";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/story.script") << script;
    nlohmann::json expected = {{"scene", end.screen}, {"frame", dump["frame"]},
                               {"defaults", {{"LevelNo", end.levelNo}, {"CarLevelNo", end.carLevelNo},
                                             {"MobileLevelNo", end.mobileLevelNo}}},
                               {"globals", {{"whichLevel", end.whichLevel}, {"WhichMap", end.whichMap}}}};
    std::ofstream(dir + "/expected.json") << expected.dump(1) << "\n";
}

}  // namespace
}  // namespace walk
