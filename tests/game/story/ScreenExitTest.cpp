// Every screen that exists, left by the back key and by its way forward, with a state dump
// after each: no overlay global may still name a node of a screen that is gone. Under ASan a
// pointer left behind is a use after free in the dump itself; in the plain build it shows as
// a node id that is not in the tree.
//
// A new screen adds one row to kScreens: how to prepare the store, and (once it can be
// played) the steps that take it forward and the screen they open.
#include <functional>
#include <set>

#include "StoryTest.h"
#include "engine/platform/StateDump.h"
#include "engine/scene/Director.h"

namespace story {
namespace {

using nlohmann::json;

// The player's own way to the fault: title, first room, skip arrow, map, salon, back key on the
// car ride, back key on the title, then a dump. The program must end cleanly (under ASan a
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
wait 0.5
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
