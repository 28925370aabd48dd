#pragma once
// The screens a monkey run can start from, each with the story state it would be entered in.
// Every stage of the story table is one; screens outside the story (the title, and popups or
// choosers that are screens of their own) are listed in MonkeyStarts.cpp.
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
};

const std::vector<MonkeyStart>& monkeyStarts();
