/*
 * Drives a real game one fixed frame at a time and reads the outcome back from the scene tree and
 * the audio call log. SetUp launches the game on a fresh data directory. startRide must come next:
 * it records the frame count and the audio log length that the waits, rideTime and calls measure
 * from.
 */
#include "CarRideFixture.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "tests/game/GameTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/UserDefaults.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Input.h"

// Four values per index: bulb u, bulb r, nail u, nail r, so bulb 3's height sits at 13 and nail
// 3's at 15.
RoadItems::RoadItems() : values_(4 * CarRideView::kRoadItems, 0) {
    for (int i = 0; i < CarRideView::kRoadItems; ++i) {
        values_[4 * i + 1] = kHighest;
        values_[4 * i + 3] = kHighest;
    }
}

RoadItems& RoadItems::bulb(int i, uint32_t u, uint32_t r) {
    values_[4 * i] = u;
    values_[4 * i + 1] = r;
    return *this;
}

RoadItems& RoadItems::nail(int i, uint32_t u, uint32_t r) {
    values_[4 * i + 2] = u;
    values_[4 * i + 3] = r;
    return *this;
}

RoadItems& RoadItems::allNailsAt(int y) {
    // Holds for y from 130 to 320: 216 gives 86, but 321 gives 191, which wraps round to 130.
    for (int i = 0; i < CarRideView::kRoadItems; ++i) values_[4 * i + 3] = static_cast<uint32_t>(y - 130);
    return *this;
}

void CarRideTest::SetUp() {
    eng::setLogToStderr(false);
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char dir[] = "/tmp/carride-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dataDir = dir;
    ASSERT_TRUE(td::test::launchOnBuiltAssets(dataDir));
}

void CarRideTest::TearDown() { td::test::shutDownBuiltAssetsGame(dataDir); }

void CarRideTest::startRide(int carLevel, const RoadItems& items) {
    eng::UserDefaults::instance().setIntegerForKey("CarLevelNo", carLevel);
    // Fed before the scene is built, because building it draws the placement values.
    eng::Random::game().feed(items.values());
    // Taken before the scene exists, so sounds it starts while being built count as the ride's
    // own.
    enteredCalls = eng::AudioEngine::instance().calls().size();
    eng::Director::instance().replaceScene(CarRideView::scene());
    eng::Director::instance().step(kFrame);
    enteredFrame = eng::Director::instance().getFrameCount();
    ASSERT_NE(ride(), nullptr);
}

void CarRideTest::waitForRun() {
    while (ride()->getIsPopupOpen() && rideTime() < 30) frames(1);
}

void CarRideTest::frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::instance().step(kFrame);
}

// The limit counts from the ride's entry, not from this call: 30 asked for at 9.5 s leaves 20.5 s.
// Later waits therefore pass rideTime() plus a margin.
bool CarRideTest::waitFor(const std::function<bool()>& done, double maxSeconds) {
    while (!done()) {
        if (rideTime() >= maxSeconds) return false;
        frames(1);
    }
    return true;
}

void CarRideTest::waitUntil(double seconds) {
    // Rounded, so a product just under a whole number does not lose a frame; 9.5 s is 570 frames.
    long target = enteredFrame + std::lround(seconds * 60);
    while (eng::Director::instance().getFrameCount() < target) frames(1);
}

double CarRideTest::rideTime() const {
    return (eng::Director::instance().getFrameCount() - enteredFrame) / 60.0;
}

namespace {

// Depth first, parent before children; the first match wins. Null is accepted, so node() works
// with no ride running.
eng::Node* findByName(eng::Node* n, const std::string& name) {
    if (!n) return nullptr;
    if (n->getName() == name) return n;
    for (eng::Node* c : n->getChildren())
        if (eng::Node* hit = findByName(c, name)) return hit;
    return nullptr;
}
}  // namespace

void CarRideTest::down(eng::Vec2 p) { eng::Input::down(p); }
void CarRideTest::up(eng::Vec2 p) { eng::Input::up(p); }

void CarRideTest::tap(eng::Vec2 p) {
    down(p);
    frames(1);
    up(p);
}

void CarRideTest::back() { eng::Input::backKey(); }

CarRideView* CarRideTest::ride() const {
    eng::Scene* s = eng::Director::instance().getRunningScene();
    return s ? dynamic_cast<CarRideView*>(s->screenLayer()) : nullptr;
}

std::string CarRideTest::shownScreen() const {
    eng::Scene* s = eng::Director::instance().getShownScene();
    eng::Node* layer = s ? s->screenLayer() : nullptr;
    return layer ? layer->className() : "";
}

bool CarRideTest::inTransition() const { return eng::Director::instance().isInTransition(); }

eng::Node* CarRideTest::node(const std::string& name) const {
    eng::Node* n = findByName(ride(), name);
    EXPECT_NE(n, nullptr) << "no node named " << name;
    return n;
}

// NaN equals nothing, so a missing node fails the position check instead of crashing the test.
eng::Vec2 CarRideTest::positionOf(const eng::Node* n) { return n ? n->getPosition() : eng::Vec2(NAN, NAN); }

std::vector<eng::AudioCall> CarRideTest::calls(const std::string& call, const std::string& file) const {
    const auto& all = eng::AudioEngine::instance().calls();
    std::vector<eng::AudioCall> out;
    for (size_t i = enteredCalls; i < all.size(); ++i)
        if (all[i].call == call && (file.empty() || all[i].file == file)) out.push_back(all[i]);
    return out;
}
