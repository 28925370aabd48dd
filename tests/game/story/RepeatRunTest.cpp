// Two runs of the same script give the same dumps and the same pictures, whether the pictures
// are decoded by worker threads ahead of need or each on the main thread when first drawn. The
// shots fall where pictures first show: the title straight after the splash, the middle of the
// round fade into the first room, the task popup, and the map's first frames.
#include <cstdlib>
#include <filesystem>

#include "StoryTest.h"

namespace story {
namespace {

const char* const kScript = R"(
wait 0.5
shot @/title-first.png
frames 1
shot @/title.png
wait 2.1
tap 708 354
wait 0.74
shot @/fade-middle.png
frames 2
shot @/room-first.png
wait 4.47
tap 807 155
random 4 2
wait 2.7
shot @/popup.png
wait 1.86
tap 900 80
wait 1.1
tap 658 359
wait 1.2
tap 503 439
wait 4.3
shot @/map-first.png
wait 1.3
shot @/map.png
dump -
)";

const char* const kShots[] = {"title-first", "title", "fade-middle", "room-first", "popup", "map-first", "map"};

struct ScriptedRun {
    td::test::GameRun game;
    std::vector<std::string> shots;
};

// Runs the script with `threads` decoding workers ("" = as many as the machine gives).
ScriptedRun runWith(const std::string& threads) {
    td::test::TempDir dir;
    std::string script = kScript;
    for (size_t at; (at = script.find('@')) != std::string::npos;) script.replace(at, 1, dir.path());
    if (threads.empty()) unsetenv("TD_DECODE_THREADS");
    else setenv("TD_DECODE_THREADS", threads.c_str(), 1);
    ScriptedRun run{runStory(script), {}};
    unsetenv("TD_DECODE_THREADS");
    for (const char* shot : kShots) run.shots.push_back(td::test::readFile(dir.file(std::string(shot) + ".png")));
    return run;
}

TEST(RepeatRun, SameScriptSameDumpsAndShotsWhoeverDecodes) {
    const ScriptedRun onFirstNeed = runWith("0");
    ASSERT_EQ(onFirstNeed.game.exitCode, 0) << onFirstNeed.game.stderrText;
    ASSERT_EQ(onFirstNeed.game.dumps.size(), 1u);
    EXPECT_EQ(onFirstNeed.game.dumps[0]["scene"], "LevelScreen");
    for (size_t i = 0; i < onFirstNeed.shots.size(); ++i) EXPECT_GT(onFirstNeed.shots[i].size(), 1000u) << kShots[i];

    for (const char* threads : {"", "3"}) {
        SCOPED_TRACE(std::string("workers: ") + (*threads ? threads : "default"));
        const ScriptedRun run = runWith(threads);
        ASSERT_EQ(run.game.exitCode, 0) << run.game.stderrText;
        ASSERT_EQ(run.game.dumps.size(), 1u);
        EXPECT_EQ(run.game.dumps[0], onFirstNeed.game.dumps[0]);
        for (size_t i = 0; i < run.shots.size(); ++i)
            EXPECT_TRUE(run.shots[i] == onFirstNeed.shots[i]) << kShots[i] << " differs";
    }
}

}  // namespace
}  // namespace story
