// Every screen that exists, left by the back key and by its way forward, with a state dump
// after each: no overlay global may still name a node of a screen that is gone. Under ASan a
// pointer left behind is a use after free in the dump itself; in the plain build it shows as
// a node id that is not in the tree.
//
// The screens are those whose row (ScreenRegistry) has a scene. Here each may have a way to
// prepare the store and, once it can be played, the steps that take it forward and the screen
// they open (kWays); a screen without one is still left by its back key.
#include <functional>
#include <set>

#include "HiddenObjectRoom.h"
#include "SceneOverlays.h"
#include "ScreenRegistry.h"
#include "StoryTable.h"
#include "StoryTest.h"
#include "engine/platform/StateDump.h"
#include "engine/scene/Director.h"
#include "engine/scene/Input.h"

namespace story {
namespace {

using nlohmann::json;

class ScreenExit;

struct ScreenWay {
    const char* screen;
    // Store keys and globals the screen reads at creation (may be empty).
    std::function<void()> prepare;
    // Plays the screen until it opens the next one (empty while the screen has no way forward).
    std::function<void(ScreenExit&)> forward;
    // The screen the forward steps open.
    const char* opens;
    // When the back key leaves the screen (the car ride's first closes its welcome popup).
    float backAfter = 2.5f;
};

void PrintTo(const ScreenWay& row, std::ostream* os) { *os << row.screen; }

const eng::Vec2 kPlay{708, 354}, kPhoneClose{807, 155}, kPopupNext{900, 80}, kSkipArrow{974, 713}, kSalon{745, 548};

class ScreenExit : public StoryTest, public ::testing::WithParamInterface<ScreenWay> {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        registerSceneOverlays();
    }

    // The screen of the row, as the first scene; one frame has run.
    eng::Node* openRow(const ScreenWay& row) {
        if (row.prepare) row.prepare();
        openedFrame() = eng::Director::instance().getFrameCount();
        eng::Scene* scene = StoryTable::sceneFor(row.screen);
        EXPECT_NE(scene, nullptr) << row.screen << " has no scene";
        if (!scene) return nullptr;
        eng::Director::instance().runWithScene(scene);
        frames(1);
        return scene->screenLayer();
    }

    // Until the screen shown is no longer `from` (at most 15 s), then until its transition is
    // over.
    static void settle(const std::string& from) {
        for (int i = 0; i < 900 && shownScreen() == from; ++i) frames(1);
        for (int i = 0; i < 300 && eng::Director::instance().isInTransition(); ++i) frames(1);
        frames(2);
    }

    // Every overlay global is null or names a node of the running scene's tree.
    static void expectNoStaleOverlay(const std::string& when) {
        const json dump = json::parse(eng::StateDump::instance().dumpJson(false));
        std::set<long> ids;
        for (const json& n : dump["nodes"]) ids.insert(n["id"].get<long>());
        for (const std::string& name : sceneOverlayNames()) {
            const json& v = dump["globals"][name];
            if (v.is_null()) continue;
            EXPECT_TRUE(v.is_number() && ids.count(v.get<long>())) << name << " = " << v << " " << when;
        }
    }

public:
    using StoryTest::tap;
    using StoryTest::tapNode;
    using StoryTest::wait;
    using StoryTest::feed;
};

// The running room's piece of furniture over its clue.
void tapTheHiddenClue() {
    auto* room = static_cast<HiddenObjectRoom*>(eng::Director::instance().getRunningScene()->screenLayer());
    ScreenExit::tapNode(room->objectForPlace(room->getHidingPlace()));
}

void playTitle(ScreenExit&) {
    ScreenExit::wait(2.2f);
    ScreenExit::tap(kPlay);
}

// Phone away, task popup closed, the clue behind the lamp found.
void playFirstRoom(ScreenExit&) {
    ScreenExit::wait(5.3f);
    ScreenExit::tap(kPhoneClose);
    ScreenExit::wait(4.6f);
    ScreenExit::tap(kPopupNext);
    ScreenExit::wait(1.1f);
    tapTheHiddenClue();
}

void playMap(ScreenExit&) {
    ScreenExit::wait(3.0f);
    ScreenExit::tap(kSalon);
}

// The skip arrow shows once the run has started.
void skipCarRide(ScreenExit&) {
    ScreenExit::wait(10.0f);
    ScreenExit::tap(kSkipArrow);
}

// The spa's forward path by its skip arrow; playing it through is the spa's own tests' work.
void skipSpa(ScreenExit&) {
    ScreenExit::wait(2.5f);
    ScreenExit::tap(kSkipArrow);
}

void playLaterRoom(ScreenExit&) {
    ScreenExit::wait(4.3f);
    ScreenExit::tap(kPhoneClose);
    ScreenExit::wait(2.1f);
    tapTheHiddenClue();
}

// The makeup is left by the settings panel's skip arrow, which it moves to (850, 700).
void leaveMakeup(ScreenExit&) {
    ScreenExit::wait(1.0f);
    ScreenExit::tap({850, 700});
}

// Done, then the next icon.
void leaveDressUp(ScreenExit&) {
    ScreenExit::wait(2.0f);
    ScreenExit::tap({870, 710});
    ScreenExit::wait(0.5f);
    ScreenExit::tap({845, 700});
}

// The last message away, the candle dragged to the box, yes, and the replay once it shows.
void playRiverside(ScreenExit&) {
    ScreenExit::wait(4.3f);
    ScreenExit::tap({507, 155});
    ScreenExit::wait(2.1f);
    eng::Input::down({512, 364});
    for (int i = 1; i <= 10; ++i) {
        eng::Input::move(eng::Vec2(512, 364) + eng::Vec2(388, 36) * (i / 10.0f));
        ScreenExit::wait(1 / 60.0f);
    }
    eng::Input::up({900, 400});
    ScreenExit::wait(1.6f);
    ScreenExit::tap({525, 110});
    ScreenExit::wait(8.1f);
    ScreenExit::tap({980, 720});
}

const ScreenWay kWays[] = {
    {"MainScreen", nullptr, playTitle, "HiddenView1"},
    {"HiddenView1", [] { ScreenExit::feed({4}); }, playFirstRoom, "LevelScreen"},
    {"LevelScreen", nullptr, playMap, "CarRideView"},
    {"CarRideView", [] { whichLevel = 2; }, skipCarRide, "Phase1_Spa", 10.0f},
    {"HiddenView2", [] { eng::UserDefaults::instance().setIntegerForKey("MobileLevelNo", 2); ScreenExit::feed({3}); },
     playLaterRoom, "LevelScreen"},
    {"Phase1_Spa", nullptr, skipSpa, "Phase6_Makeup"},
    {"Phase6_Makeup", nullptr, leaveMakeup, "HiddenView2"},
    {"DressUpView", nullptr, leaveDressUp, "HiddenView2"},
    {"RiverSideHiddenObject", [] { eng::UserDefaults::instance().setIntegerForKey("MobileLevelNo", 4); },
     playRiverside, "HiddenView1"},
};

// Every screen with a scene, with its way when kWays has one.
std::vector<ScreenWay> everyScreen() {
    std::vector<ScreenWay> out;
    for (const ::ScreenRow& screen : ScreenRegistry::rows()) {
        if (!screen.scene) continue;
        ScreenWay way{screen.className, nullptr, nullptr, ""};
        for (const ScreenWay& w : kWays)
            if (std::string(w.screen) == screen.className) way = w;
        out.push_back(way);
    }
    return out;
}

TEST(ScreenExitTable, EveryWayIsOfAScreenWithAScene) {
    for (const ScreenWay& w : kWays) {
        const ::ScreenRow* row = ScreenRegistry::find(w.screen);
        EXPECT_TRUE(row && row->scene) << w.screen;
    }
}

TEST_P(ScreenExit, BackKeyLeavesNoOverlayBehind) {
    const ScreenWay& row = GetParam();
    ASSERT_TRUE(openRow(row));
    expectNoStaleOverlay(std::string("on ") + row.screen);
    wait(row.backAfter);  // every back key is on after 2 s
    eng::Input::backKey();
    if (std::string(row.screen) != "MainScreen") settle(row.screen);
    EXPECT_EQ(shownScreen(), "MainScreen");
    expectNoStaleOverlay(std::string("after the back key on ") + row.screen);
    // And once more on the title, which stays.
    wait(2.5f);
    eng::Input::backKey();
    frames(2);
    expectNoStaleOverlay(std::string("after two back keys from ") + row.screen);
}

TEST_P(ScreenExit, ForwardPathLeavesNoOverlayBehind) {
    const ScreenWay& row = GetParam();
    if (!row.forward) GTEST_SKIP() << row.screen << " has no way forward yet";
    ASSERT_TRUE(openRow(row));
    row.forward(*this);
    settle(row.screen);
    EXPECT_EQ(shownScreen(), row.opens) << "from " << row.screen;
    expectNoStaleOverlay(std::string("after leaving ") + row.screen);
    // The next screen left by its back key too.
    wait(10.0f);
    eng::Input::backKey();
    settle(row.opens);
    expectNoStaleOverlay(std::string("after the back key on the screen after ") + row.screen);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenExit, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<ScreenWay>& info) { return std::string(info.param.screen); });

// The player's own way to the fault: title, first room, skip arrow, map, salon, back key on the
// car ride (closing its welcome popup), back key again (to the title), then a dump once the
// title is in. The program must end cleanly (under ASan a
// stale pointer aborts it) and name no node that is gone.
TEST(ScreenExitRun, CarRideLeftByTheBackKeyLeavesNoPanelBehind) {
    const char* const script = R"(
wait 2.6
tap 708 354
wait 5.3
tap 807 155
wait 5
tap 900 80
wait 1.5
tap 974 713
wait 4
tap 745 548
wait 7
back
wait 3
back
wait 2
dump -
)";
    td::test::GameRun run = runStory(script);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.dumps.size(), 1u);
    const json& dump = run.dumps[0];
    EXPECT_EQ(dump["scene"], "MainScreen");
    std::set<long> ids;
    for (const json& n : dump["nodes"]) ids.insert(n["id"].get<long>());
    for (const char* name : {"settingObjCar", "particalObjCar", "setObj1", "mobileViewObject", "partEvent",
                             "particalmap"}) {
        const json& v = dump["globals"][name];
        EXPECT_TRUE(v.is_null() || ids.count(v.get<long>())) << name << " = " << v;
    }
}

}  // namespace
}  // namespace story
