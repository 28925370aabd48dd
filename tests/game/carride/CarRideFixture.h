#pragma once
// Runs the car ride headless, in process: the game is launched as the runner launches it (built
// assets, a store in a temporary directory), then the ride replaces the splash at once. Time
// advances in frames of 1/60 s; touches and the back key go through the director; the game's
// random source is fed with chosen values, the road items' placement first.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CarRideView.h"
#include "engine/audio/AudioCall.h"
#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

// The 200 random values that place the road's bulbs and nails: for each index i, bulb i (u, r),
// then nail i (u, r). By default every item is out of the car's reach (y = 320).
class RoadItems {
public:
    static constexpr uint32_t kHighest = 190;  // r: y = 320, above any car box at rest
    static constexpr uint32_t kUMax = 4294967295u;

    RoadItems();
    // u picks x in the item's stretch (0 = its low end), r the height y = 130 + r mod 191.
    RoadItems& bulb(int i, uint32_t u, uint32_t r);
    RoadItems& nail(int i, uint32_t u, uint32_t r);
    // Every nail at height y (r = y - 130).
    RoadItems& allNailsAt(int y);
    const std::vector<uint32_t>& values() const { return values_; }

private:
    std::vector<uint32_t> values_;
};

class CarRideTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    // Stores "CarLevelNo", feeds the placement values and opens the ride; time 0 is the frame
    // it enters.
    void startRide(int carLevel, const RoadItems& items = RoadItems());
    // Frames until the run has started (the welcome popup's own timer, 9.5 s).
    void waitForRun();

    void frames(int n);
    // Frames until `done` holds; false when `maxSeconds` of ride time pass first.
    bool waitFor(const std::function<bool()>& done, double maxSeconds);
    // Advances to `seconds` after the ride entered.
    void waitUntil(double seconds);
    double rideTime() const;

    void down(eng::Vec2 p);
    void up(eng::Vec2 p);
    void tap(eng::Vec2 p);  // down, one frame, up
    void back();

    CarRideView* ride() const;
    // The running screen's class name ("CarRideView", "Phase1_Spa", ...), the transition's
    // incoming screen while one runs.
    std::string shownScreen() const;
    bool inTransition() const;
    eng::Node* node(const std::string& name) const;
    eng::Vec2 pos(const std::string& name) const { return positionOf(node(name)); }
    static eng::Vec2 positionOf(const eng::Node* n);

    // Audio calls since the ride entered.
    std::vector<eng::AudioCall> calls(const std::string& call, const std::string& file = "") const;
    size_t playCount(const std::string& file) const { return calls("playEffect", file).size(); }

    std::string dataDir;
    long enteredFrame = 0;
    size_t enteredCalls = 0;
};
