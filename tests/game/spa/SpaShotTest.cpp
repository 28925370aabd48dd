// Pictures of the spa with the game's own art, written to <build>/spa-shots/ for a person to
// look at: every page, a mask half painted, the wet face, both slices on, the finished face.
// The pixel checks read the same frames: the mask shows through the render texture only where
// the brush went, and a page change empties the texture again.
#include <algorithm>
#include <cstdlib>

#include "SpaFixture.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace SpaLayout;

namespace {

struct Rgb {
    int r, g, b;
};
Rgb rgb(uint32_t p) { return {eng::pixelR(p), eng::pixelG(p), eng::pixelB(p)}; }

// Blue mask: clearly more blue than red. Pink mask: clearly more red than green.
bool looksBlue(uint32_t p) { return rgb(p).b > rgb(p).r + 40; }
bool looksPink(uint32_t p) { return rgb(p).r > rgb(p).g + 40 && rgb(p).b > rgb(p).g; }
bool looksSkin(uint32_t p) { return rgb(p).r > rgb(p).b + 30; }

float distanceToSegment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
    const eng::Vec2 ab = b - a, ap = p - a;
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return p.distance(a + ab * t);
}

class SpaShotTest : public SpaTest {};

TEST_F(SpaShotTest, EveryPage) {
    openSpa(3.5);
    for (int page = 0; page < kPages; ++page) {
        toPage(page);
        shot("page_" + std::to_string(page) + ".png");
    }
}

TEST_F(SpaShotTest, PaintingShowsTheMaskWhereTheBrushWentAndAPageChangeEmptiesIt) {
    openSpa(3.5);
    // Points on the cheeks, clear of the features and the blemishes drawn over the copy.
    const eng::Vec2 painted(450, 400), unpainted(600, 380);
    const eng::Image before = shot("mask_none.png");
    EXPECT_TRUE(looksSkin(pixelAt(before, int(painted.x), int(painted.y))));

    // A stroke of the blue cream across the left cheek only: stamps land at the finger plus
    // (-110, 150).
    down(handlePoint(kBlueCream));
    frames(1);
    const eng::Image copy = spa()->getRenderTexture()->image();  // the face copy, unpainted
    std::vector<eng::Vec2> stroke;
    for (int i = 0; i <= 20; ++i) stroke.push_back(eng::Vec2(430 + float(i) * 3, 390) - kBlueBrushOffset);
    moveThrough(stroke);
    const eng::Image half = shot("mask_half_painted.png");
    EXPECT_TRUE(looksBlue(pixelAt(half, int(painted.x), int(painted.y))));
    EXPECT_TRUE(looksSkin(pixelAt(half, int(unpainted.x), int(unpainted.y))));
    // Nowhere outside the stroke's band does the picture change.
    int changedOutside = 0;
    for (int y = 200; y < 700; y += 4)
        for (int x = 300; x < 750; x += 4) {
            const bool inBand = x > 380 && x < 540 && y > 330 && y < 450;
            if (!inBand && pixelAt(half, x, y) != pixelAt(before, x, y) && (x < 200 || y > 170)) ++changedOutside;
        }
    // The applicator is drawn in hand: leave its picture out of the count.
    EXPECT_LT(changedOutside, 40 * 40) << "pixels changed away from the stroke";
    // In the texture itself every erased pixel lies within a brush's reach (the turned brush
    // reaches 47 points) of the stamps, whose centres run from the handle to the stroke's start
    // (the first move) and along the stroke.
    const eng::Image& texture = spa()->getRenderTexture()->image();
    int erased = 0, erasedAway = 0;
    for (int y = 0; y < texture.height; ++y)
        for (int x = 0; x < texture.width; ++x) {
            if (texture.at(x, y) == copy.at(x, y)) continue;
            ++erased;
            const int designY = texture.height - 1 - y;
            const eng::Vec2 p{float(x), float(designY)};
            const eng::Vec2 from = handlePoint(kBlueCream) + kBlueBrushOffset, start(430, 390), end(490, 390);
            if (distanceToSegment(p, from, start) > 48 && distanceToSegment(p, start, end) > 48) ++erasedAway;
        }
    EXPECT_GT(erased, 3000);
    EXPECT_EQ(erasedAway, 0);
    up(finger);
    seconds(0.6);

    // The painting survives a release, and a page change empties the texture.
    EXPECT_GT(state().coverageCount(), 0);
    nextPage();
    const eng::Image& rt = spa()->getRenderTexture()->image();
    EXPECT_TRUE(std::all_of(rt.pixels.begin(), rt.pixels.end(), [](uint32_t p) { return p == 0; }));
    EXPECT_EQ(state().coverageCount(), 0);
    prevPage();
    const eng::Image after = shot("mask_after_page_change.png");
    EXPECT_TRUE(looksSkin(pixelAt(after, int(painted.x), int(painted.y))));
}

TEST_F(SpaShotTest, FullMasksWetFaceSlicesAndTheFinishedFace) {
    openSpa(3.5);
    paintMask(kBlueCream);
    const eng::Image blue = shot("mask_blue_full.png");
    EXPECT_TRUE(looksBlue(pixelAt(blue, 450, 400)));
    rinse(kShower1);
    shot("face_wet.png");
    dry(kTowel2);
    nextPage();
    paintMask(kPinkCream);
    const eng::Image pink = shot("mask_pink_full.png");
    EXPECT_TRUE(looksPink(pixelAt(pink, 450, 400)));
    rinse(kShower4);
    dry(kTowel5);
    nextPage();
    playPage(2);
    shot("face_plucked.png");
    nextPage();
    laySlice(0, true);
    laySlice(1, false);
    shot("face_slices.png");
    washSlices();
    dry(kTowel11);
    nextPage();
    steamFace();
    shot("face_steamed.png");
    dry(kTowel13);
    seconds(2.5);
    shot("face_finished.png");
}

// The tools in hand over the face, with their particles: shower, tweezer, steamer.
TEST_F(SpaShotTest, ToolsInHand) {
    openSpa(3.5);
    down(toolPoint(kShower1));
    frames(1);
    for (int i = 0; i < 30; ++i) moveThrough({{520.0f + float(i % 2) * 4, 300}});
    shot("hand_shower.png");
    up(finger);
    seconds(0.6);
    toPage(2);
    down(toolPoint(kTweezer));
    frames(1);
    moveThrough({kEyeBrowPositions[0] - eng::Vec2(15, 170)});
    frames(3);
    shot("hand_tweezer.png");
    up(finger);
    seconds(0.6);
    toPage(4);
    down(toolPoint(kSteamer));
    frames(1);
    for (int i = 0; i < 30; ++i) moveThrough({{520.0f + float(i % 2) * 4, 380}});
    shot("hand_steamer.png");
    up(finger);
}

}  // namespace
