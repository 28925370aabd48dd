#pragma once
// Runs the spa headless, in process, on the built assets with a store in a temporary directory:
// the game is launched as the runner launches it, then the spa replaces the splash at once.
// Time advances in frames of 1/60 s; touches (any finger id) and the back key go through the
// director. The step helpers play a step the way a player would: down on the tool, one move per
// frame, up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Phase1_Spa.h"
#include "SpaLayout.h"
#include "engine/audio/AudioCall.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class SpaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a fresh spa; time 0 is the frame it enters. Waits `settle` seconds after.
    void openSpa(double settle = 0.1);

    void frames(int n);
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    bool waitFor(const std::function<bool()>& done, double maxSeconds);
    double spaTime() const;

    void down(eng::Vec2 p, int id = 0);
    void move(eng::Vec2 p, int id = 0);
    void up(eng::Vec2 p, int id = 0);
    // One move per frame through `path` (from where the finger is), no down or up.
    void moveThrough(const std::vector<eng::Vec2>& path, int id = 0);
    void tap(eng::Vec2 p);
    void back();

    // The page buttons; each press waits out the 0.6 s of the slide.
    void nextPage();
    void prevPage();
    void toPage(int page);

    // Steps as a player plays them, each ending with the finger up and the 0.5 s lock over.
    void paintMask(int creamTool);
    void rinse(int showerTool, int moves = 70);
    void dry(int towelTool);
    void pluckAll();
    void removeAllPimples();
    void removeAllDarkCircles();
    void laySlice(int slice, bool rightEye);
    void washSlices();
    void steamFace();
    // Every step of page `page`, in its own order.
    void playPage(int page);

    // Where a panel tool, cream handle or plate slice is on screen with its page showing.
    static eng::Vec2 toolPoint(int tool);
    static eng::Vec2 handlePoint(int creamTool);
    static eng::Vec2 slicePoint(int slice);
    // Finger points that put a tool's working point on `target`.
    static std::vector<eng::Vec2> creamPath(int creamTool);
    static std::vector<eng::Vec2> dropPath();

    Phase1_Spa* spa() const;
    const SpaPlayState& state() const { return spa()->playState(); }
    std::string shownScreen() const;
    eng::Node* node(const std::string& name) const;
    eng::Sprite* sprite(const std::string& name) const;
    bool dropsRunning() const;

    // Audio calls since the spa entered.
    std::vector<eng::AudioCall> calls(const std::string& call, const std::string& file = "") const;
    size_t playCount(const std::string& file) const { return calls("playEffect", file).size(); }
    // The frame of the first playEffect of `file` since the spa entered, -1 when none.
    long firstPlayFrame(const std::string& file) const;

    // The current frame, drawn, as written by the runner's `shot` (rows top-down).
    eng::Image shot(const std::string& name);
    static uint32_t pixelAt(const eng::Image& img, int x, int y) { return img.at(x, img.height - 1 - y); }

    std::string dataDir;
    std::string shotsDir;
    long enteredFrame = 0;
    size_t enteredCalls = 0;
    eng::Vec2 finger;
};
