#pragma once
// The screens a monkey run can start from, each with the story state it would be entered in.
// Every stage of the story table is one, and so is every other screen whose row (ScreenRegistry)
// has a scene of its own (the title). Every screen of the
// story walk is one more ("walkNN-<step>"), reached by playing the story to it: with the look,
// the keys and the overlays a player really has there.
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Scene;
}

struct MonkeyStart {
    std::string name;                  // e.g. "stage03-CarRideView-1"
    std::function<void()> prepare;     // store keys and globals as the game would have them
    std::function<eng::Scene*()> scene;  // the new scene to run
    // Instead of the two above: reaches the screen by playing the story to it from the title
    // (the story walk); false when the walk could not get there.
    std::function<bool()> reach;
};

const std::vector<MonkeyStart>& monkeyStarts();
