// The script's verbs played on a caller's own frames (as the story walk plays them): what each
// puts in and when, and the errors the script reports for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/ScriptVerbs.h"

namespace {

using eng::ScriptVerbs;
using eng::TouchPhase;
using eng::Vec2;

// Keeps every touch as "<frame> <phase> x,y" and every other effect by name.
struct Recorder : eng::VerbTarget {
    void touch(TouchPhase phase, Vec2 p) override {
        const char* names[] = {"down", "move", "up", "cancel"};
        seen.push_back(std::to_string(frame) + " " + names[int(phase)] + " " + std::to_string(int(p.x)) + "," +
                       std::to_string(int(p.y)));
    }
    void backKey() override { seen.push_back(std::to_string(frame) + " back"); }
    void background() override { seen.push_back(std::to_string(frame) + " background"); }
    bool shot(const std::string& file) override { return file == "ok.png"; }
    std::vector<std::string> seen;
    int frame = 0;
};

std::vector<std::string> played(const std::string& line) {
    Recorder r;
    std::vector<std::string> words;
    for (size_t at = 0; at < line.size();) {
        size_t end = line.find(' ', at);
        if (end == std::string::npos) end = line.size();
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    eng::VerbPlan plan;
    std::string error;
    if (!ScriptVerbs::runLine(words, r, plan, error)) return {"error: " + error};
    ScriptVerbs::play(plan, [&] {
        ++r.frame;
        return true;
    });
    r.seen.push_back("frames " + std::to_string(r.frame));
    return r.seen;
}

TEST(ScriptVerbs, EachVerbPutsItsInputInOnTheFramesItSays) {
    struct Case {
        const char* line;
        std::vector<std::string> expected;
    } cases[] = {
        {"tap 10 20", {"0 down 10,20", "1 up 10,20", "frames 1"}},
        {"down 1 2", {"0 down 1,2", "frames 0"}},
        {"move 3 4", {"0 move 3,4", "frames 0"}},
        {"up 5 6", {"0 up 5,6", "frames 0"}},
        // 0.05 s = 3 frames: a move before each, along the line, then up at the end point.
        {"drag 0 0 30 60 0.05", {"0 down 0,0", "0 move 10,20", "1 move 20,40", "2 move 30,60", "3 up 30,60", "frames 3"}},
        {"wait 0.5", {"frames 30"}},
        {"frames 7", {"frames 7"}},
        {"back", {"0 back", "frames 0"}},
        {"background", {"0 background", "frames 0"}},
        {"shot ok.png", {"frames 0"}},
        {"random 1 4294967295", {"frames 0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(played(c.line), c.expected) << c.line;
}

TEST(ScriptVerbs, WordsThatDoNotFitAreTheScriptsErrors) {
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"tap 10", "tap takes 2 number(s)"},
        {"wait x", "not a number: x"},
        {"drag 1 2 3 4 inf", "not a number: inf"},
        {"random 4294967296", "not an unsigned 32-bit value: 4294967296"},
        {"random -1", "not an unsigned 32-bit value: -1"},
        {"shot", "shot takes a file name"},
        {"shot no.png", "cannot write shot: no.png"},
        {"dump", "dump takes a file name or -"},
        {"jump 1", "unknown command: jump"},
    };
    for (const Case& c : cases) EXPECT_EQ(played(c.line), std::vector<std::string>{std::string("error: ") + c.error}) << c.line;
}

// The same verb called in process with numbers in hand.
TEST(ScriptVerbs, InProcessCallersRunTheVerbsByName) {
    Recorder r;
    eng::VerbPlan plan;
    std::string error;
    ASSERT_TRUE(ScriptVerbs::run("tap", {{7.5, 8.25}, {}}, r, plan, error)) << error;
    EXPECT_EQ(plan.frames, 1);
    EXPECT_FALSE(ScriptVerbs::run("tap", {{7.5}, {}}, r, plan, error));
    EXPECT_EQ(error, "tap takes 2 number(s)");
    EXPECT_EQ(ScriptVerbs::all().size(), 13u);
}

}  // namespace
