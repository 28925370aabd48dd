// The story walk with every frame drawn as the window draws it, only where it changed: each
// frame must equal the frame drawn whole from scratch, and two walks must draw the same frames.
// The first screens are walked again with the frame drawn at twice the design size.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "StoryWalk.h"
#include "engine/base/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Renderer.h"

namespace walk {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Under the sanitizers or an emulator (a cross build's tests under qemu), drawing every frame
// twice over the whole walk takes too long: the walk stops before the first car ride.
constexpr bool kShortWalk = kSanitized || TD_EMULATED;

size_t stepIndex(const std::vector<Step>& table, const std::string& name) {
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].name == name) return i;
    return table.size();
}

size_t walkEnd(const std::vector<Step>& table) { return kShortWalk ? stepIndex(table, "ride1") : table.size(); }

// Four independent lanes over pairs of pixels, folded at the end: quick enough for every frame.
uint64_t hashOf(const eng::Image& im) {
    uint64_t lane[4] = {1, 2, 3, 4};
    const size_t n = im.pixels.size() / 8 * 8;
    for (size_t i = 0; i < n; i += 8)
        for (int k = 0; k < 4; ++k) {
            uint64_t w;
            std::memcpy(&w, &im.pixels[i + 2 * k], 8);
            lane[k] = (lane[k] ^ w) * 0x9E3779B97F4A7C15ull;
            lane[k] ^= lane[k] >> 32;
        }
    uint64_t h = lane[0] ^ (lane[1] << 1) ^ (lane[2] << 2) ^ (lane[3] << 3);
    for (size_t i = n; i < im.pixels.size(); ++i) h = (h ^ im.pixels[i]) * 0x9E3779B97F4A7C15ull;
    return h;
}

// The first frame that differs from its whole redraw: where and how much.
struct Mismatch {
    long frame = -1;
    std::string step;
    long pixels = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Mismatch compare(const eng::Image& tracked, const eng::Image& whole) {
    Mismatch m;
    if (tracked.width != whole.width || tracked.height != whole.height) {
        m.pixels = -1;
        return m;
    }
    m.x0 = tracked.width, m.y0 = tracked.height;
    for (int y = 0; y < tracked.height; ++y) {
        if (std::memcmp(tracked.row(y), whole.row(y), size_t(tracked.width) * 4) == 0) continue;
        for (int x = 0; x < tracked.width; ++x) {
            if (tracked.at(x, y) == whole.at(x, y)) continue;
            ++m.pixels;
            m.x0 = std::min(m.x0, x), m.y0 = std::min(m.y0, y);
            m.x1 = std::max(m.x1, x + 1), m.y1 = std::max(m.y1, y + 1);
        }
    }
    return m;
}

struct WalkFrames {
    std::vector<uint64_t> hashes;  // of every frame drawn
    long compared = 0;
    Mismatch first;
    double drawnShare = 0;  // of all frame pixels, the share redrawn
    std::string error;
};

// Plays the walk (up to step `end`, all of it when 0) drawing every frame at `renderScale`; with
// `checkWhole` each frame is also drawn whole into an image of its own, through a renderer of
// its own that skips no clear or hidden texels, and the two are compared.
WalkFrames playDrawingEveryFrame(bool checkWhole, float renderScale = 1, size_t end = 0) {
    WalkFrames out;
    WalkOptions o;
    o.drawEveryFrame = true;
    Player p(o);
    if (!p.launch()) {
        out.error = p.error();
        return out;
    }
    eng::Director& d = eng::Director::instance();
    d.setRenderScale(renderScale);
    // The reference skips nothing: every quad drawn whole, without its picture's rows.
    eng::Renderer whole;
    whole.setDamageTracking(false);
    whole.setTexelRowsUsed(false);
    eng::Image wholeFrame;
    const long long drawnBefore = eng::Renderer::instance().framePixelsDrawn();
    p.afterFrame = [&] {
        const eng::Image& frame = d.frame();
        out.hashes.push_back(hashOf(frame));
        if (!checkWhole) return;
        d.drawScene(whole, wholeFrame = eng::Image(frame.width, frame.height));
        ++out.compared;
        if (out.first.frame >= 0) return;
        Mismatch m = compare(frame, wholeFrame);
        if (m.pixels == 0) return;
        m.frame = long(out.hashes.size());
        m.step = p.step;
        out.first = m;
        const std::string dir = std::string(TD_BINARY_DIR) + "/";
        eng::savePng(frame, dir + "damage-mismatch-tracked.png");
        eng::savePng(wholeFrame, dir + "damage-mismatch-whole.png");
    };
    const std::vector<Step> table = storySteps();
    play(p, table, 0, end ? end : walkEnd(table));
    if (!p.ok()) out.error = p.error();
    const long long pixels = (long long)d.frame().width * d.frame().height * (long long)out.hashes.size();
    if (pixels > 0) out.drawnShare = double(eng::Renderer::instance().framePixelsDrawn() - drawnBefore) / double(pixels);
    p.afterFrame = nullptr;
    d.setRenderScale(1);
    return out;
}

class FrameDamageWalk : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogToStderr(false); }
    void TearDown() override { eng::clearLogLines(); }
};

TEST_F(FrameDamageWalk, EveryFrameEqualsItsWholeRedraw) {
    const WalkFrames w = playDrawingEveryFrame(true);
    ASSERT_TRUE(w.error.empty()) << w.error;
    EXPECT_GT(w.compared, kShortWalk ? 1000 : 15000);
    EXPECT_EQ(w.first.frame, -1) << "frame " << w.first.frame << " (step " << w.first.step << ") differs in "
                                 << w.first.pixels << " pixels within (" << w.first.x0 << ", " << w.first.y0 << ") - ("
                                 << w.first.x1 << ", " << w.first.y1 << "); see damage-mismatch-*.png";
    // Most frames change in part: far fewer pixels are drawn than frames hold.
    EXPECT_LT(w.drawnShare, 0.75);
    std::printf("%ld frames compared; %.1f %% of their pixels redrawn\n", w.compared, 100 * w.drawnShare);
}

// Scenes of the game at twice the design (the browser's frame on a dense screen): pictures,
// labels painted at the scale, clip windows, transitions.
TEST_F(FrameDamageWalk, AtTwiceTheDesignEveryFrameEqualsItsWholeRedraw) {
    const std::vector<Step> table = storySteps();
    // Under an emulator four times the pixels cost minutes a step: the title and its fade only.
    const char* end = TD_EMULATED ? "room1" : kShortWalk ? "map1" : "ride1";
    const WalkFrames w = playDrawingEveryFrame(true, 2, stepIndex(table, end));
    ASSERT_TRUE(w.error.empty()) << w.error;
    EXPECT_GT(w.compared, TD_EMULATED ? 150 : 500);
    EXPECT_EQ(w.first.frame, -1) << "frame " << w.first.frame << " (step " << w.first.step << ") differs in "
                                 << w.first.pixels << " pixels within (" << w.first.x0 << ", " << w.first.y0 << ") - ("
                                 << w.first.x1 << ", " << w.first.y1 << "); see damage-mismatch-*.png";
    EXPECT_LT(w.drawnShare, 0.75);
    std::printf("at scale 2: %ld frames compared; %.1f %% of their pixels redrawn\n", w.compared, 100 * w.drawnShare);
}

TEST_F(FrameDamageWalk, TwoWalksDrawTheSameFrames) {
    const WalkFrames a = playDrawingEveryFrame(false);
    ASSERT_TRUE(a.error.empty()) << a.error;
    const WalkFrames b = playDrawingEveryFrame(false);
    ASSERT_TRUE(b.error.empty()) << b.error;
    ASSERT_EQ(a.hashes.size(), b.hashes.size());
    for (size_t i = 0; i < a.hashes.size(); ++i) ASSERT_EQ(a.hashes[i], b.hashes[i]) << "frame " << i + 1;
}

}  // namespace
}  // namespace walk
