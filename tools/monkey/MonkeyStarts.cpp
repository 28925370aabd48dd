#include "MonkeyStarts.h"

#include <cstdio>

#include "ScreenRegistry.h"
#include "StoryProgress.h"
#include "StoryTable.h"
#include "engine/data/UserDefaults.h"
#include "tests/game/walk/StoryWalk.h"

namespace {

void setKey(const char* key, int value) { eng::UserDefaults::instance().setIntegerForKey(key, value); }

// The state a stage's screen is entered with: the stage before it, and the keys its variant
// reads (the map's path, the ride's destination, the room's message).
void enterStage(const StoryRow& row) {
    int stage = static_cast<int>(row.stage);
    whichLevel = stage - 1;
    std::string screen = row.screen;
    if (screen == "LevelScreen") {
        setKey("LevelNo", row.variant);
        WhichMap = row.variant;
    } else if (screen == "CarRideView") {
        setKey("CarLevelNo", row.variant);
        setKey("MobileLevelNo", row.variant + 1);
    } else if (row.variant > 0) {
        setKey("MobileLevelNo", row.variant);
    }
}

// Whether `screen` shows a stage of the story table.
bool isStage(const std::string& screen) {
    for (int s = 1; s <= StoryTable::kStages; ++s)
        if (screen == StoryTable::row(static_cast<StoryStage>(s)).screen) return true;
    return false;
}

std::vector<MonkeyStart> build() {
    std::vector<MonkeyStart> out;
    // Screens with a scene of their own that are no stage of the story (the title), from their rows.
    for (const ScreenRow& row : ScreenRegistry::rows()) {
        if (!row.scene || isStage(row.className)) continue;
        auto* scene = row.scene;
        out.push_back({row.className, [] {}, [scene] { return scene(); }, {}});
    }
    for (int s = 1; s <= StoryTable::kStages; ++s) {
        const StoryRow& row = StoryTable::row(static_cast<StoryStage>(s));
        char name[96];
        if (row.variant > 0) std::snprintf(name, sizeof name, "stage%02d-%s-%d", s, row.screen, row.variant);
        else std::snprintf(name, sizeof name, "stage%02d-%s", s, row.screen);
        out.push_back({name, [&row] { enterStage(row); }, [&row] { return StoryTable::sceneFor(row.screen); }, {}});
    }
    // The story walk's screens after the title, each reached by the steps before it.
    const std::vector<walk::Step> steps = walk::storySteps();
    for (size_t i = 1; i < steps.size(); ++i) {
        char name[96];
        std::snprintf(name, sizeof name, "walk%02zu-%s", i, steps[i].name);
        const std::string screen = steps[i].screen;
        out.push_back({name, {}, {}, [i, screen] {
                           walk::Player player{walk::WalkOptions{}};
                           player.attach();
                           walk::play(player, walk::storySteps(), 0, i);
                           if (player.ok() && player.waitForScreen(screen, 8)) return true;
                           std::fprintf(stderr, "td_monkey: the walk did not reach %s: %s\n", screen.c_str(),
                                        player.error().c_str());
                           return false;
                       }});
    }
    return out;
}

}  // namespace

const std::vector<MonkeyStart>& monkeyStarts() {
    static const std::vector<MonkeyStart> starts = build();
    return starts;
}
