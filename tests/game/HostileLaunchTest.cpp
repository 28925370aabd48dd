// The whole program against what users and the world do to it: a finger held while a screen
// removes its items, numbers that do not fit, an unknown language, a data directory that
// cannot be written.
#include <sys/stat.h>
#include <unistd.h>

#include "GameTestSupport.h"

namespace td::test {
namespace {

std::string gameAssets() { return std::string(TD_BINARY_DIR) + "/assets"; }

bool logHas(const nlohmann::json& dump, const std::string& fragment) {
    for (const auto& l : dump["log"])
        if (l.get<std::string>().find(fragment) != std::string::npos) return true;
    return false;
}

// About 2 s after the close tap the phone removes its full-screen dark item, which the menu
// held as its pressed item while the drag's finger stayed down.
TEST(HostileLaunch, FingerHeldWhileThePhoneClosesAndRemovesItsItems) {
    GameRun run = runGame("wait 2.5\ntap 708 354\nwait 7\ntap 807 155\ndrag 300 300 320 320 2.5\ntap 10 10\ndump -\n",
                          {"--resources", gameAssets()});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["scene"], "HiddenView1");
}

TEST(HostileLaunch, SetNumbersThatDoNotFitAreRefusedWithAClearError) {
    const char* refused[] = {"LevelNo=99999999999", "LevelNo=-2147483649", "Scale_Ratio=1e39"};
    for (const char* set : refused) {
        GameRun run = runGame("dump -\n", {"--set", set});
        EXPECT_EQ(run.exitCode, 2) << set;
        EXPECT_TRUE(run.dumps.empty()) << set;
        EXPECT_NE(run.stderrText.find(std::string("--set ") + set + ": "), std::string::npos) << run.stderrText;
        EXPECT_NE(run.stderrText.find("does not fit"), std::string::npos) << run.stderrText;
    }
    GameRun edge = runGame("dump -\n", {"--set", "LevelNo=2147483647", "--set", "CarLevelNo=-2147483648"});
    ASSERT_EQ(edge.exitCode, 0) << edge.stderrText;
    EXPECT_EQ(edge.dumps[0]["defaults"]["LevelNo"], 2147483647);
    EXPECT_EQ(edge.dumps[0]["defaults"]["CarLevelNo"], -2147483648LL);
}

// Each mistake on the command line or in the script is named on standard error and ends the
// run with exit 2 before the script's dump; none of them crashes, hangs or passes silently.
TEST(HostileLaunch, BadArgumentsAndScriptLinesExitTwoWithAClearMessage) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string script, message;
    };
    const std::string digits(50000, '7');
    const Case cases[] = {
        {{"--set", "LevelNo=" + digits}, "dump -\n", "does not fit a 32-bit integer"},
        {{"--set", "Scale_Ratio=0." + digits + "e99999"}, "dump -\n", "does not fit a float"},
        {{"--script", dir.path()}, "", "cannot read script: " + dir.path() + ": Is a directory"},
        {{"--seed", "abc"}, "dump -\n", "--seed needs a whole number from 0 to 18446744073709551615, got: abc"},
        {{"--seed", "-1"}, "dump -\n", "--seed needs a whole number"},
        {{"--set", "Le\xffvel=1"}, "dump -\n", "--set Le\\xFFvel=1: not valid UTF-8"},
        {{"--set", "name=caf\xc3"}, "dump -\n", "not valid UTF-8"},
        {{}, "wait 1e30\ndump -\n", "script line 1: wait takes 0 to 86400 seconds, got 1e+30"},
        {{}, "frames 1e30\ndump -\n", "script line 1: frames takes 0 to 5184000 frames, got 1e+30"},
        {{}, "wait 1e12\ndump -\n", "script line 1: wait takes 0 to 86400 seconds, got 1e+12"},
        {{}, "frames 1e12\ndump -\n", "script line 1: frames takes 0 to 5184000 frames"},
        {{}, "drag 1 1 2 2 -1\ndump -\n", "script line 1: drag takes 0 to 86400 seconds, got -1"},
        {{}, "dump " + dir.path() + "\n", "script line 1: cannot write dump: " + dir.path() + ": Is a directory"},
    };
    for (const Case& c : cases) {
        const std::string shown = c.args.empty() ? c.script : c.args.back().substr(0, 60);
        TempDir data;
        GameRun run = runGame(c.script, c.args, data.path());
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_TRUE(run.dumps.empty()) << shown;
        EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << shown << "\n" << run.stderrText.substr(0, 400);
        EXPECT_LT(run.stderrText.size(), 4000u) << shown << ": the message is cut, not the whole value";
        if (!c.args.empty())  // refused before the launch: nothing was stored
            EXPECT_FALSE(std::filesystem::exists(data.file("UserDefault.plist"))) << shown;
    }
    GameRun longest = runGame("wait 0\nframes 0\ndump -\n", {"--seed", "18446744073709551615"});
    EXPECT_EQ(longest.exitCode, 0) << longest.stderrText;
}

TEST(HostileLaunch, AnUnknownLanguageCodeFallsBackToEnglishAndSaysSo) {
    GameRun run = runGame("wait 1\ndump -\n", {"--lang", "xx"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.dumps[0]["globals"]["LanguageID"], 13);
    EXPECT_TRUE(logHas(run.dumps[0], "language \"xx\" is not one of the game's; using English"));
}

// /proc/self refuses new files even to root; a directory without write permission does so
// only to other users, so that case runs when the tests do not run as root.
TEST(HostileLaunch, AReadOnlyDataDirectoryStartsTheGameWithTheStoreRead) {
    GameRun proc = runGame("wait 1\ndump -\n", {}, "/proc/self");
    ASSERT_EQ(proc.exitCode, 0) << proc.stderrText;
    EXPECT_EQ(proc.dumps[0]["scene"], "MainScreen");
    EXPECT_TRUE(logHas(proc.dumps[0], "nothing will be saved")) << proc.dumps[0]["log"];

    if (::geteuid() == 0) return;  // root writes into any directory
    TempDir data;
    std::ofstream(data.file("UserDefault.plist"))
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>LevelNo</key><integer>4</integer></dict></plist>\n";
    ASSERT_EQ(::chmod(data.path().c_str(), 0555), 0);
    GameRun run = runGame("wait 1\ndump -\n", {}, data.path());
    ::chmod(data.path().c_str(), 0755);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.dumps[0]["defaults"]["LevelNo"], 4);
    EXPECT_TRUE(logHas(run.dumps[0], "nothing will be saved"));
}

}  // namespace
}  // namespace td::test
