// The real program, headless, through taps only: from the title by the skip arrows to the
// makeup, a look chosen in every makeup category, on by the skip arrows and the map to the
// dress-up, an outfit chosen in every category, done and next into room three. The dump's look
// globals are what was tapped.
#include "SalonTest.h"

namespace salon {
namespace {

using nlohmann::json;

// Makeup items: the column (560 high) settles at (955, 485); its four slots lie 112 apart from
// 448 above its bottom edge. Dress-up items: the column (600 high) settles at (230, 384), four
// slots 120 apart from 480. Category buttons: x 80, 650 / 6 apart down from y 709.
const char* const kScript = R"(
wait 2.6
tap 708 354
# first room: the phone, the task popup, then the skip arrow
wait 5.3
tap 807 155
wait 4.6
tap 900 80
wait 1.5
tap 974 713
# the map: the salon
wait 4
tap 745 548
# the car ride: the skip arrow once it runs
wait 12
tap 974 713
# the spa: the skip arrow
wait 4
tap 974 713
wait 2.5
dump -
# makeup: hair 3, lenses 2, blush 4, next page, eye liner 1, eye shadow 2, lipstick 4
tap 955 429
wait 0.5
tap 520 110
wait 0.7
tap 955 541
wait 0.5
tap 820 110
wait 0.7
tap 955 317
wait 0.5
tap 970 125
wait 0.8
tap 220 170
wait 0.7
tap 955 653
wait 0.5
tap 520 120
wait 0.7
tap 955 541
wait 0.5
tap 820 160
wait 0.7
tap 955 317
wait 1.5
dump -
# the skip arrow to room two, its phone, its skip arrow to the map, the boutique
tap 850 700
wait 6
tap 807 155
wait 2.5
tap 974 713
wait 4
tap 284 219
# the second car ride, skipped
wait 12
tap 974 713
wait 3
dump -
# dress-up: dress 2, hair 4, hair band 3, purse 1, sandals 4
tap 80 600
wait 0.6
tap 230 444
wait 0.8
tap 80 492
wait 0.6
tap 230 204
wait 0.8
tap 80 384
wait 0.6
tap 230 324
wait 0.8
tap 80 276
wait 0.6
tap 230 564
wait 0.8
tap 80 167
wait 0.6
tap 230 204
wait 1.5
dump -
tap 870 710
wait 1
tap 845 700
wait 2
dump -
)";

const std::array<const char*, 10> kLook = {"hair_var",     "EyeBall_var", "LipStick_var",   "EyeShadow_var",
                                          "EyeLash_var",  "blush_var",   "dress_var",      "handPursce_var",
                                          "sandle_var",   "hairband_var"};

std::map<std::string, int> look(const json& dump) {
    std::map<std::string, int> out;
    for (const char* name : kLook) out[name] = dump["globals"][name].get<int>();
    return out;
}

TEST(SalonRun, FromTheMakeupToRoomThreeByTapsOnly) {
    td::test::GameRun run = td::test::runGame(kScript, {"--resources", assetDir()});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.dumps.size(), 5u);
    const json& start = run.dumps[0];
    ASSERT_EQ(start["scene"], "Phase6_Makeup");
    EXPECT_EQ(start["globals"]["whichLevel"], 5);
    const std::map<std::string, int> startLook = {{"hair_var", 9},   {"EyeBall_var", 10},   {"LipStick_var", 0},
                                                  {"EyeShadow_var", 0}, {"EyeLash_var", 0}, {"blush_var", 0},
                                                  {"dress_var", 10}, {"handPursce_var", 10}, {"sandle_var", 10},
                                                  {"hairband_var", 10}};
    EXPECT_EQ(look(start), startLook);

    std::map<std::string, int> made = startLook;
    made["hair_var"] = 3;
    made["EyeBall_var"] = 2;
    made["blush_var"] = 4;
    made["EyeLash_var"] = 1;
    made["EyeShadow_var"] = 2;
    made["LipStick_var"] = 4;
    EXPECT_EQ(run.dumps[1]["scene"], "Phase6_Makeup");
    EXPECT_EQ(look(run.dumps[1]), made);

    ASSERT_EQ(run.dumps[2]["scene"], "DressUpView");
    EXPECT_EQ(run.dumps[2]["globals"]["whichLevel"], 9);
    EXPECT_EQ(look(run.dumps[2]), made);

    made["dress_var"] = 2;
    made["hair_var"] = 4;
    made["hairband_var"] = 3;
    made["handPursce_var"] = 1;
    made["sandle_var"] = 4;
    EXPECT_EQ(look(run.dumps[3]), made);

    const json& last = run.dumps[4];
    EXPECT_EQ(last["scene"], "HiddenView2");
    EXPECT_FALSE(last["transition"].get<bool>());
    EXPECT_EQ(last["defaults"]["MobileLevelNo"], 3);
    EXPECT_EQ(look(last), made);
}

}  // namespace
}  // namespace salon
