// The real program from launch, headless, through taps only: play on the title, the first
// message, the task popup, a wrong object and the right one, the map drawing its first path,
// and the salon opening the car ride. Times are checked against the frames the dump records.
#include "StoryTest.h"

namespace story {
namespace {

using nlohmann::json;

// The node of a dump named `name` (null json when absent).
json node(const json& dump, const std::string& name) {
    for (const json& n : dump["nodes"])
        if (n["name"] == name) return n;
    return json();
}
// Frames of every audio call `call` of `file`.
std::vector<long> audioFrames(const json& dump, const std::string& call, const std::string& file) {
    std::vector<long> out;
    for (const json& a : dump["audio"])
        if (a["call"] == call && a.value("file", "") == file) out.push_back(a["frame"].get<long>());
    return out;
}
// The frame at which the screen sent its analytics name: its creation.
long createdAt(const json& dump, const std::string& screen) {
    for (const json& h : td::test::hostCalls(dump, "sendScreen"))
        if (h["args"][0] == "tiaradash_" + screen) return h["frame"].get<long>();
    return -1;
}

// Each `dump -` is marked by the comment before it; times after the tap on play are from the
// first room's creation (t1), after the close from the close (c), after the find from the find
// (f) and after the map's creation (m).
const char* const kScript = R"(
wait 2.6
dump -
tap 708 354
# t1 + 1 frame
wait 5.13
# t1 + 5.15: the close button is not shown yet
tap 807 155
wait 0.08
# t1 + 5.25
tap 807 155
random 4 2
wait 2.98
# c + 3.0: the popup is up
dump -
wait 1.58
# c + 4.6
tap 900 80
wait 1.1
tap 658 359
dump -
wait 1.2
tap 503 439
dump -
wait 4.13
# f + 4.15
dump -
wait 0.1
# f + 4.25 = m + 0.05
dump -
wait 1.2
# m + 1.25
dump -
wait 1.3
# m + 2.55
dump -
wait 0.1
# m + 2.65
dump -
tap 745 548
wait 1.6
dump -
)";

TEST(Run, FromLaunchToTheFirstCarRide) {
    td::test::GameRun run = runStory(kScript);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.dumps.size(), 10u);
    const json& title = run.dumps[0];
    ASSERT_EQ(title["scene"], "MainScreen");

    const json& popup = run.dumps[1];
    const json& wrong = run.dumps[2];
    const json& found = run.dumps[3];
    const json& last = run.dumps.back();
    const long t1 = createdAt(last, "HiddenView1");
    ASSERT_GT(t1, 0);

    // The phone rang at 4 s; the tap at 5.15 s was taken by the dark background, the one at
    // 5.25 s by the close button. (The room's clock starts when the fade to it begins, a frame
    // after its creation; timings here allow that frame.)
    ASSERT_EQ(audioFrames(last, "playEffect", "Mobile ring.mp3").size(), 1u);
    EXPECT_NEAR(audioFrames(last, "playEffect", "Mobile ring.mp3")[0] - t1, 240, 1);
    ASSERT_EQ(audioFrames(last, "playEffect", "tap button.mp3").size(), 1u);
    const long closed = audioFrames(last, "playEffect", "tap button.mp3")[0];
    EXPECT_NEAR(closed - t1, 315, 1);

    // The task popup, its next button, and no phone any more.
    EXPECT_EQ(popup["scene"], "HiddenView1");
    EXPECT_NEAR(node(popup, "popupLayer")["scale_x"].get<double>(), 1.0, 0.01);
    EXPECT_TRUE(node(popup, "popupNext")["shown"].get<bool>());
    EXPECT_TRUE(node(popup, "phoneLayer").is_null());
    EXPECT_FALSE(popup["globals"]["isFirstView"].get<bool>());  // taken by the room

    // A wrong object only wobbles; the chit stays under the lamp.
    EXPECT_EQ(node(wrong, "teddy")["actions"], 1);
    EXPECT_EQ(audioFrames(wrong, "playEffect", "Find tap.mp3").size(), 1u);
    EXPECT_EQ(node(wrong, "chit")["x"], 502.0);
    EXPECT_EQ(node(wrong, "chit")["y"], 391.0);
    EXPECT_EQ(node(wrong, "chit")["z"], 0);
    // The lamp reveals it.
    EXPECT_EQ(node(found, "chit")["z"], 100);
    ASSERT_EQ(audioFrames(found, "playEffect", "Paper come out.mp3").size(), 1u);
    EXPECT_EQ(audioFrames(found, "playEffect", "TOO GOOD .mp3").size(), 1u);
    const long find = audioFrames(found, "playEffect", "Paper come out.mp3")[0];

    // The round fade to the map starts 4.2 s after the find.
    EXPECT_FALSE(run.dumps[4]["transition"].get<bool>());
    EXPECT_EQ(run.dumps[4]["scene"], "HiddenView1");
    EXPECT_TRUE(run.dumps[5]["transition"].get<bool>());
    const long m = createdAt(last, "LevelScreen");
    EXPECT_NEAR(m - find, 252, 1);
    EXPECT_EQ(run.dumps[5]["defaults"]["LevelNo"], 2);
    EXPECT_EQ(run.dumps[5]["globals"]["WhichMap"], 1);

    // Path 1: segment i at 1.0 + 0.2 i s, so the eight from 1.2 s to 2.6 s.
    auto segment = [&](int dump, int i) { return node(run.dumps[dump], "path1Segment" + std::to_string(i))["opacity"]; };
    EXPECT_EQ(segment(6, 1), 255);
    EXPECT_EQ(segment(6, 2), 0);
    EXPECT_EQ(segment(7, 7), 255);
    EXPECT_EQ(segment(7, 8), 0);
    EXPECT_EQ(segment(8, 8), 255);
    EXPECT_EQ(node(run.dumps[8], "quadrant2")["opacity"], 255);
    const auto ads = td::test::hostCalls(last, "showInterstitialAd");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["frame"].get<long>() - m, 60);

    // The salon opens the car ride through a plain fade.
    EXPECT_TRUE(last["transition"].get<bool>());
    EXPECT_EQ(last["scene"], "CarRideView");
    EXPECT_EQ(last["defaults"]["CarLevelNo"], 1);
    EXPECT_EQ(last["defaults"]["MobileLevelNo"], 2);
    EXPECT_EQ(last["defaults"]["LevelNo"], 2);
    // The map set 2; the ride, which moves on only from 2, made it 3.
    EXPECT_EQ(last["globals"]["whichLevel"], 3);
    EXPECT_EQ(last["globals"]["WhichMap"], 1);
}

}  // namespace
}  // namespace story
