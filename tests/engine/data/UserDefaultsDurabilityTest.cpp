// A process that saves in a tight loop is killed at random moments; after every kill the store
// must hold one complete save: the last one that finished, or the one that was under way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/data/UserDefaults.h"

using eng::UserDefaults;
using eng::Value;

namespace {

constexpr int kKeys = 40;

std::string payloadFor(long n) {
    std::string s = "save " + std::to_string(n) + ":";
    while (s.size() < 20000) s += static_cast<char>('a' + (n + s.size()) % 26);
    return s;
}

// One save sets every key from the same n, so a file mixing two saves cannot pass check().
void saveAll(UserDefaults& store, long n) {
    store.setIntegerForKey("n", static_cast<int>(n));
    for (int k = 0; k < kKeys; ++k) store.setIntegerForKey("k" + std::to_string(k), static_cast<int>(n));
    store.setFloatForKey("f", static_cast<float>(n) + 0.5f);
    store.setDoubleForKey("d", static_cast<double>(n) / 3);
    store.setBoolForKey("odd", n % 2 == 1);
    store.setStringForKey("payload", payloadFor(n));
}

[[noreturn]] void saveForever(const std::string& path, int reportFd) {
    UserDefaults& store = UserDefaults::instance();
    store.reset();
    store.open(path);
    for (long n = store.getIntegerForKey("n") + 1;; ++n) {
        saveAll(store, n);
        if (!store.flush()) _exit(3);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

// Kills and reaps the saver if an assertion leaves the round early.
struct Reaper {
    pid_t pid;
    ~Reaper() {
        if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
    }
};

// The n of a complete save, or -1 with the reason in `why`.
long check(const std::string& path, std::string& why) {
    std::string text = TempDir::read(path);
    Value v;
    if (!eng::parsePlist(text, v, &why)) return -1;
    long n = v["n"].asInt();
    for (int k = 0; k < kKeys; ++k)
        if (v["k" + std::to_string(k)].asInt() != n) return why = "k" + std::to_string(k) + " differs", -1;
    if (v["f"].asFloat() != static_cast<float>(n) + 0.5f) return why = "f differs", -1;
    if (v["d"].asDouble() != static_cast<double>(n) / 3) return why = "d differs", -1;
    if (v["odd"].asBool() != (n % 2 == 1)) return why = "odd differs", -1;
    if (v["payload"].asString() != payloadFor(n)) return why = "payload differs", -1;
    return n;
}

TEST(UserDefaultsDurability, EveryKillLeavesTheOldOrTheNewSave) {
    eng::setLogToStderr(false);
    UserDefaults::instance().reset();
    TempDir dir;
    std::string path = dir.file("UserDefault.plist");
    {
        UserDefaults& store = UserDefaults::instance();
        store.open(path);
        saveAll(store, 0);
        ASSERT_TRUE(store.flush());
        store.reset();
    }

    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    long fileN = 0, kills = 0, waitedRounds = 0;
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            saveForever(path, fds[1]);
        }
        Reaper reaper{child};
        close(fds[1]);
        // Most rounds let the saver finish one save first, so every round but the early
        // kills (during start-up) moves the store on, however slow the build.
        long lastDone = -1, n = 0;
        bool early = round % 10 == 0;
        if (!early) {
            ASSERT_EQ(read(fds[0], &lastDone, sizeof lastDone), ssize_t(sizeof lastDone));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        reaper.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;
        ++kills;

        while (read(fds[0], &n, sizeof n) == sizeof n) lastDone = n;
        close(fds[0]);

        std::string why;
        long now = check(path, why);
        ASSERT_GE(now, 0) << "round " << round << ": " << why;
        // Old = the last finished save (or the file before this child); new = the one under way.
        long old = lastDone >= 0 ? lastDone : fileN;
        ASSERT_TRUE(now == old || now == old + 1)
            << "round " << round << ": file holds " << now << ", last finished save " << old;
        waitedRounds += !early;
        fileN = now;
    }
    EXPECT_EQ(kills, 200);
    EXPECT_GE(fileN, waitedRounds) << "each round that waited for a save moved the store on";
}

// Two copies of the game on one data directory, each saving in a loop, while a third keeps
// launching (opening the store): every save must succeed and the file must always hold one
// whole save of one of them.
TEST(UserDefaultsDurability, CopiesSharingADataDirectoryNeverLoseOrMixASave) {
    eng::setLogToStderr(false);
    UserDefaults::instance().reset();
    TempDir dir;
    std::string path = dir.file("UserDefault.plist");
    constexpr int kSaves = 150;
    auto spawn = [&](auto body) {
        pid_t pid = fork();
        if (pid == 0) {
            UserDefaults& store = UserDefaults::instance();
            store.reset();
            body(store);
            store.reset();
            _exit(0);
        }
        return pid;
    };
    auto saver = [&](long first) {
        return spawn([&, first](UserDefaults& store) {
            store.open(path);
            for (long n = first; n < first + kSaves; ++n) {
                saveAll(store, n);
                if (!store.flush()) _exit(3);
            }
        });
    };
    pid_t a = saver(0), b = saver(1000000);
    pid_t launcher = spawn([&](UserDefaults& store) {
        for (int i = 0; i < 4 * kSaves; ++i) {
            store.open(path);
            store.reset();
        }
    });
    Reaper ra{a}, rb{b}, rl{launcher};
    for (Reaper* r : {&ra, &rb, &rl}) {
        int status = 0;
        ASSERT_EQ(waitpid(r->pid, &status, 0), r->pid);
        r->pid = 0;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed, status " << status;
    }
    std::string why;
    long n = check(path, why);
    ASSERT_GE(n, 0) << why;
    EXPECT_TRUE(n == kSaves - 1 || n == 1000000 + kSaves - 1) << "the file holds save " << n;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << "left behind: " << e.path();
}

}  // namespace
