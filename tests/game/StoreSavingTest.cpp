// When the store reaches the disk: a game ended without warning (a phone ending a backgrounded
// app, kill -9) keeps every progress key it changed and what it held when it went to the
// background. "Kept" is always read back from the file, never from memory.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "GameTestSupport.h"
#include "StoreSaving.h"

namespace td::test {
namespace {

// The store as the next launch reads it: memory is dropped without writing, the file reopened.
void restartStore(const std::string& path) {
    eng::UserDefaults::instance().reset();
    eng::UserDefaults::instance().open(path);
}

class StoreSavingTest : public GameTest {
protected:
    std::string storePath() const { return dir.file("UserDefault.plist"); }
    static int key(const char* name) { return eng::UserDefaults::instance().getIntegerForKey(name); }
};

TEST_F(StoreSavingTest, EveryProgressChangeIsOnDiskAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> change;
        int levelNo, carLevelNo, mobileLevelNo;
    };
    const Case cases[] = {
        {"seeding on launch", [] {}, 1, 1, 1},
        {"the first room completed then the map", [] { StoryProgress::firstRoomCompleted(); StoryProgress::mapCreated(); }, 2, 1, 1},
        {"destination 2 opened", [] { StoryProgress::destinationOpened(2); }, 1, 2, 3},
        {"the dress-up finished", [] { StoryProgress::storeCompletion(StoryStage::DressUp); }, 1, 1, 3},
        {"a later room completed", [] { StoryProgress::destinationOpened(2); StoryProgress::laterRoomCompleted(); }, 3, 2, 3},
        {"the story restarted", [] { StoryProgress::destinationOpened(3); StoryProgress::restartStory(); }, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(storePath().c_str());
        restartStore(storePath());
        StoryProgress::seedKeys();
        c.change();
        EXPECT_FALSE(eng::UserDefaults::instance().hasUnsavedChanges());
        restartStore(storePath());
        EXPECT_EQ(key("LevelNo"), c.levelNo);
        EXPECT_EQ(key("CarLevelNo"), c.carLevelNo);
        EXPECT_EQ(key("MobileLevelNo"), c.mobileLevelNo);
    }
}

TEST_F(StoreSavingTest, GoingToTheBackgroundWritesEveryUnsavedChange) {
    eng::UserDefaults& store = eng::UserDefaults::instance();
    store.setIntegerForKey("Completlevel", 1);
    store.setFloatForKey("Scale_Ratio", 0.5f);
    AppDelegate app;
    app.applicationDidEnterBackground();
    restartStore(storePath());
    EXPECT_EQ(store.getIntegerForKey("Completlevel"), 1);
    EXPECT_EQ(store.getFloatForKey("Scale_Ratio"), 0.5f);
    app.applicationWillEnterForeground();
}

TEST_F(StoreSavingTest, NothingUnsavedWritesNothing) {
    StoryProgress::seedKeys();
    ASSERT_EQ(::unlink(storePath().c_str()), 0);
    EXPECT_TRUE(StoreSaving::appWentToBackground());
    EXPECT_FALSE(std::filesystem::exists(storePath()));
}

// The real program: its script changes progress keys (the title puts all three back to 1), goes
// to the background and dumps; the test kills it with SIGKILL as soon as the dump arrives.
TEST(StoreSavingRun, AGameKilledInTheBackgroundKeepsTheKeysItChanged) {
    TempDir work;
    const std::string script = work.file("script.txt"), data = work.file("data");
    // Frames in the background cost next to nothing, so the run is given far more of them than
    // the test needs to read the dump and kill it.
    std::string lines = "wait 1\nbackground\ndump -\n";
    for (int i = 0; i < 1000; ++i) lines += "wait 86400\n";
    std::ofstream(script) << lines;
    std::filesystem::create_directories(data);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(out[1], 1);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::close(out[0]);
        execGame({"--headless", "--script", script, "--data-dir", data, "--resources", fixtureResources(), "--set",
                  "LevelNo=3", "--set", "CarLevelNo=2", "--set", "MobileLevelNo=4"});
    }
    ::close(out[1]);
    std::string dumped;
    char buf[65536];
    for (ssize_t n; dumped.find('\n') == std::string::npos && (n = ::read(out[0], buf, sizeof buf)) > 0;)
        dumped.append(buf, static_cast<size_t>(n));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(out[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended on its own: " << status;
    nlohmann::json dump = nlohmann::json::parse(dumped.substr(0, dumped.find('\n')));
    ASSERT_EQ(dump["scene"], "MainScreen");
    ASSERT_EQ(dump["defaults"]["LevelNo"], 1);

    eng::UserDefaults& store = eng::UserDefaults::instance();
    store.reset();
    store.open(data + "/UserDefault.plist");
    EXPECT_EQ(store.getIntegerForKey("LevelNo"), 1);
    EXPECT_EQ(store.getIntegerForKey("CarLevelNo"), 1);
    EXPECT_EQ(store.getIntegerForKey("MobileLevelNo"), 1);
    store.reset();
}

}  // namespace
}  // namespace td::test
