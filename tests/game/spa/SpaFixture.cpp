/*
 * Plays the spa screen of the running game by touches and reads the result back from its state,
 * its nodes and the audio log. openSpa comes first in a test, since it sets the marks from which
 * spaTime and calls count. The touch helpers only post input; stepping the director in frames is
 * what lets the game act on it. The tool gestures are built from these: pick up, move one frame
 * per point, let go where the finger stopped, then wait 0.6 s. playPage strings the gestures
 * together for one page.
 */
#include "SpaFixture.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tests/game/GameTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/data/UserDefaults.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Input.h"

using namespace SpaLayout;

namespace {

// Depth first, a node before its children, so the first match in that order wins. A null root
// gives null, so a search is allowed while no spa is running.
eng::Node* findByName(eng::Node* n, const std::string& name) {
    if (!n) return nullptr;
    if (n->getName() == name) return n;
    for (eng::Node* c : n->getChildren())
        if (eng::Node* hit = findByName(c, name)) return hit;
    return nullptr;
}

eng::Vec2 cellCentre(int i) { return kCoverageCellCorners[i] + eng::Vec2(kCellSize / 2, kCellSize / 2); }
}  // namespace

void SpaTest::SetUp() {
    eng::setLogToStderr(false);
    // mkdtemp writes the unique name over the X's, so this has to be a writable array. Each test
    // gets its own data directory and so its own stored values.
    char dir[] = "/tmp/spa-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dataDir = dir;
    shotsDir = std::string(TD_BINARY_DIR) + "/spa-shots/";
    std::filesystem::create_directories(shotsDir);
    ASSERT_TRUE(td::test::launchOnBuiltAssets(dataDir));
}

void SpaTest::TearDown() { td::test::shutDownBuiltAssetsGame(dataDir); }

void SpaTest::openSpa(double settle) {
    // Marked before the scene is built, so sounds started on entry are part of what calls()
    // returns. The frame mark below is taken after the first step, which makes that frame time
    // zero.
    enteredCalls = eng::AudioEngine::instance().calls().size();
    eng::Director::instance().replaceScene(Phase1_Spa::scene());
    eng::Director::instance().step(1.0 / 60);
    enteredFrame = eng::Director::instance().getFrameCount();
    ASSERT_NE(spa(), nullptr);
    seconds(settle);
}

void SpaTest::frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::instance().step(1.0 / 60);
}

// Checks the condition before the clock: one that already holds runs no frame, and one that comes
// true on the last frame still counts. Time is counted in frames, so 3 seconds is about 180 steps
// however fast the machine is.
bool SpaTest::waitFor(const std::function<bool()>& done, double maxSeconds) {
    const double until = spaTime() + maxSeconds;
    while (!done()) {
        if (spaTime() >= until) return false;
        frames(1);
    }
    return true;
}

double SpaTest::spaTime() const { return (eng::Director::instance().getFrameCount() - enteredFrame) / 60.0; }

void SpaTest::down(eng::Vec2 p, int id) {
    // Remembers the last point of whichever finger touched, so that up(finger) ends a drag where
    // it stopped.
    finger = p;
    eng::Input::down(p, id);
}
void SpaTest::move(eng::Vec2 p, int id) {
    finger = p;
    eng::Input::move(p, id);
}
void SpaTest::up(eng::Vec2 p, int id) {
    finger = p;
    eng::Input::up(p, id);
}

void SpaTest::moveThrough(const std::vector<eng::Vec2>& path, int id) {
    for (eng::Vec2 p : path) {
        move(p, id);
        frames(1);
    }
}

// No frame runs after the release; the caller steps on if it needs one.
void SpaTest::tap(eng::Vec2 p) {
    down(p);
    frames(1);
    up(p);
}

void SpaTest::back() { eng::Input::backKey(); }

void SpaTest::nextPage() {
    tap({964, 100});
    seconds(0.6);
}
void SpaTest::prevPage() {
    tap({60, 100});
    seconds(0.6);
}
// The page must be one the arrows can reach, because the loops end only when the screen reports
// it.
void SpaTest::toPage(int page) {
    while (state().currentPage < page) nextPage();
    while (state().currentPage > page) prevPage();
}

eng::Vec2 SpaTest::toolPoint(int tool) { return kPanel[tool].onPage; }
eng::Vec2 SpaTest::handlePoint(int creamTool) { return kPanel[creamTool].onPage + kCreamHandleOffset; }
eng::Vec2 SpaTest::slicePoint(int slice) { return kPanel[kPlate].onPage + kSliceOffsets[slice]; }

// Visits every coverage cell, nearest first, with the brush's stamp on the cell.
std::vector<eng::Vec2> SpaTest::creamPath(int creamTool) {
    // The brush's stamp lies at the finger plus this offset, so the finger has to go to the cell
    // minus the offset.
    const eng::Vec2 offset = creamTool == kBlueCream ? kBlueBrushOffset : kPinkBrushOffset;
    std::vector<int> left(kCoverageCells);
    for (int i = 0; i < kCoverageCells; ++i) left[i] = i;
    std::vector<eng::Vec2> path;
    eng::Vec2 at = cellCentre(0);
    // Greedy walk from cell 0: each round takes the nearest cell left, the lower index on a tie,
    // and removes it, so every cell gives exactly one point.
    while (!left.empty()) {
        auto next = std::min_element(left.begin(), left.end(), [&](int a, int b) {
            return cellCentre(a).distance(at) < cellCentre(b).distance(at);
        });
        // Read before the erase, which invalidates the iterator.
        at = cellCentre(*next);
        left.erase(next);
        path.push_back(at - offset);
    }
    return path;
}

std::vector<eng::Vec2> SpaTest::dropPath() {
    std::vector<eng::Vec2> path;
    // The finger keeps 120 points below each drop, so the spot 120 above it is what passes over
    // the drop.
    for (eng::Vec2 d : kDropPositions) path.push_back(d - eng::Vec2(0, 120));
    return path;
}

void SpaTest::paintMask(int creamTool) {
    down(handlePoint(creamTool));
    frames(1);
    moveThrough(creamPath(creamTool));
    up(finger);
    seconds(0.6);
}

void SpaTest::rinse(int showerTool, int moves) {
    down(toolPoint(showerTool));
    frames(1);
    // The finger swings between x 520 and 524, so every frame brings a real move.
    for (int i = 0; i < moves; ++i) moveThrough({{520.0f + float(i % 2) * 4, 300}});
    // The shower is still held here, without moving, for at most 30 s until the state reports the
    // rinse done.
    waitFor([&] { return state().isRinseDone; }, 30);
    seconds(0.6);
    up(finger);
    seconds(0.6);
}

void SpaTest::dry(int towelTool) {
    down(toolPoint(towelTool));
    frames(1);
    moveThrough(dropPath());
    up(finger);
    seconds(0.6);
}

void SpaTest::pluckAll() {
    down(toolPoint(kTweezer));
    frames(1);
    std::vector<eng::Vec2> path;
    // The finger goes 15 left of and 170 below each hair, which puts the hair at finger plus (15,
    // 170).
    for (eng::Vec2 h : kEyeBrowPositions) path.push_back(h - eng::Vec2(15, 170));
    moveThrough(path);
    up(finger);
    seconds(0.6);
}

void SpaTest::removeAllPimples() {
    down(toolPoint(kPimpleRemover));
    frames(1);
    std::vector<eng::Vec2> path;
    for (eng::Vec2 p : kPimplePositions) path.push_back(p + eng::Vec2(10, -190));
    moveThrough(path);
    up(finger);
    seconds(0.6);
}

void SpaTest::removeAllDarkCircles() {
    down(toolPoint(kDarkCircleRemover));
    frames(1);
    // Fifty moves on each circle, one per frame, hold the tool there for about 0.8 s; x shifts by
    // one point so that each is a real move.
    for (eng::Vec2 c : kDarkCirclePositions)
        for (int i = 0; i < 50; ++i) moveThrough({c + eng::Vec2(25.0f + float(i % 2), -145)});
    up(finger);
    seconds(0.6);
}

void SpaTest::laySlice(int slice, bool rightEye) {
    const eng::Vec2 from = slicePoint(slice);
    const eng::Vec2 to = rightEye ? eng::Vec2(650, 410) : eng::Vec2(520, 410);
    down(from);
    frames(1);
    std::vector<eng::Vec2> path;
    // Twenty equal steps: i = 10 is halfway and i = 20 is the eye itself. Step 0 is left out
    // because the touch began there.
    for (int i = 1; i <= 20; ++i) path.push_back(from + (to - from) * (float(i) / 20));
    moveThrough(path);
    up(finger);
    seconds(0.6);
}

void SpaTest::washSlices() {
    down(toolPoint(kShower10));
    frames(1);
    moveThrough({{600, 250}, {620, 270}, {640, 280}});
    up(finger);
    seconds(0.6);
}

void SpaTest::steamFace() {
    down(toolPoint(kSteamer));
    frames(1);
    // Seventy frames of small moves, a little under 1.2 s of steaming.
    for (int i = 0; i < 70; ++i) moveThrough({{520.0f + float(i % 2) * 4, 420}});
    up(finger);
    seconds(0.6);
}

// Does not turn the page: call toPage(page) first. Within a page the order matters, as cream is
// rinsed before the towel dries, and slices are laid before they are washed off.
void SpaTest::playPage(int page) {
    switch (page) {
        case 0:
            paintMask(kBlueCream);
            rinse(kShower1);
            dry(kTowel2);
            break;
        case 1:
            paintMask(kPinkCream);
            rinse(kShower4);
            dry(kTowel5);
            break;
        case 2:
            pluckAll();
            removeAllPimples();
            removeAllDarkCircles();
            break;
        case 3:
            laySlice(0, true);
            laySlice(1, false);
            washSlices();
            dry(kTowel11);
            break;
        case 4:
            steamFace();
            dry(kTowel13);
            break;
    }
}

Phase1_Spa* SpaTest::spa() const { return Phase1_Spa::running(); }

std::string SpaTest::shownScreen() const {
    eng::Scene* s = eng::Director::instance().getShownScene();
    eng::Node* layer = s ? s->screenLayer() : nullptr;
    return layer ? layer->className() : "";
}

// A missing node fails the test by name and still returns null.
eng::Node* SpaTest::node(const std::string& name) const {
    eng::Node* n = findByName(spa(), name);
    EXPECT_NE(n, nullptr) << "no node named " << name;
    return n;
}

eng::Sprite* SpaTest::sprite(const std::string& name) const { return dynamic_cast<eng::Sprite*>(node(name)); }

bool SpaTest::dropsRunning() const {
    for (int i = 0; i < kDrops; ++i) {
        // Searched without node(), so a drop that is not in the scene counts as not running
        // instead of failing the test.
        eng::Node* d = findByName(spa(), "imgWaterDrops_" + std::to_string(i));
        if (d && d->getNumberOfRunningActions() > 0) return true;
    }
    return false;
}

// Only calls logged since openSpa; an empty file name matches any file.
std::vector<eng::AudioCall> SpaTest::calls(const std::string& call, const std::string& file) const {
    const auto& all = eng::AudioEngine::instance().calls();
    std::vector<eng::AudioCall> out;
    for (size_t i = enteredCalls; i < all.size(); ++i)
        if (all[i].call == call && (file.empty() || all[i].file == file)) out.push_back(all[i]);
    return out;
}

// The frame is the director's own count, not one relative to entry, so tests subtract another
// frame count from it; -1 means never played.
long SpaTest::firstPlayFrame(const std::string& file) const {
    auto c = calls("playEffect", file);
    return c.empty() ? -1 : c.front().frame;
}

// The picture is read back from the written file, so a test checks the same image a person sees in
// the shots directory.
eng::Image SpaTest::shot(const std::string& name) {
    EXPECT_TRUE(eng::writeShot(shotsDir + name));
    eng::Image img;
    EXPECT_TRUE(eng::loadImageFile(shotsDir + name, img));
    return img;
}
