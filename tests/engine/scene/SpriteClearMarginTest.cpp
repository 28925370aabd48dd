// A sprite draws only the part of its picture that holds visible texels: the same pixels come
// out as when the whole picture is drawn, turned, scaled or mirrored; a blend under which clear
// texels do change the target still draws everything.
#include <algorithm>
#include <cstdlib>

#include "SceneTestSupport.h"
#include "engine/render/Texture.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace eng::test {
namespace {

class SpriteClearMarginTest : public SceneTest {};

// 64 x 48, clear but for a patch of colours at texels (20..29, 10..21) and one additive texel
// (colour without alpha) at (40, 30).
Image patchImage() {
    Image img(64, 48, 0);
    for (int y = 10; y < 22; ++y)
        for (int x = 20; x < 30; ++x)
            img.pixels[y * 64 + x] = packRGBA(uint8_t(x * 8), uint8_t(y * 10), 90, 200 + (x + y) % 50);
    img.pixels[30 * 64 + 40] = packRGBA(60, 0, 0, 0);
    return img;
}

// Draws a sprite of `tex` placed by `place` into a fresh 128 x 128 target filled with `fill`.
Image drawn(Texture* tex, void (*place)(Sprite*), BlendFunc blend, uint32_t fill) {
    Sprite* s = Sprite::createWithTexture(tex);
    s->setPosition(64, 64);
    s->setBlendFunc(blend);
    place(s);
    RenderTexture* rt = RenderTexture::create(128, 128);
    rt->beginWithClear(pixelR(fill) / 255.0f, pixelG(fill) / 255.0f, pixelB(fill) / 255.0f, pixelA(fill) / 255.0f);
    s->visitStandalone();
    rt->end();
    return rt->image();
}

int maxChannelDifference(const Image& a, const Image& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int((a.pixels[i] >> (8 * c)) & 255) - int((b.pixels[i] >> (8 * c)) & 255)));
    return worst;
}

TEST_F(SpriteClearMarginTest, VisibleBoundsHoldEveryVisibleTexelWithAClearBorder) {
    auto* tex = new Texture(patchImage(), "patch");
    EXPECT_EQ(tex->visibleBounds(), Rect(19, 9, 23, 23));  // x 19..41, y 9..31
    tex->release();
    auto* clear = new Texture(Image(8, 8, 0), "clear");
    EXPECT_EQ(clear->visibleBounds().size, Size(0, 0));
    clear->release();
    auto* full = new Texture(Image(8, 8, packRGBA(1, 2, 3, 4)), "full");
    EXPECT_EQ(full->visibleBounds(), Rect(0, 0, 8, 8));
    full->mutableImage().pixels.assign(64, 0);
    EXPECT_EQ(full->visibleBounds(), Rect(0, 0, 8, 8)) << "a drawn-into texture is taken whole";
    full->release();
}

TEST_F(SpriteClearMarginTest, TrimmedDrawingGivesTheSamePixels) {
    void (*const placements[])(Sprite*) = {
        [](Sprite*) {},
        [](Sprite* s) { s->setPosition(63.5f, 64.25f); },
        [](Sprite* s) {
            s->setRotation(7);
            s->setScale(1.7f, 1.3f);
        },
        [](Sprite* s) {
            s->setFlippedX(true);
            s->setRotation(-20);
        },
        [](Sprite* s) {
            s->setFlippedY(true);
            s->setScale(0.4f);
        },
    };
    auto* trimmed = new Texture(patchImage(), "patch");
    auto* whole = new Texture(patchImage(), "patch whole");
    whole->mutableImage();  // reports the whole picture as visible: drawn untrimmed
    const uint32_t fill = packRGBA(10, 20, 30, 255);
    int i = 0;
    for (auto place : placements) {
        SCOPED_TRACE(i++);
        for (BlendFunc blend : {BlendFunc::normal(), BlendFunc::additive()}) {
            Image a = drawn(trimmed, place, blend, fill), b = drawn(whole, place, blend, fill);
            // Within one step of the sampler's 6-bit weights across the sharpest edge (255 / 64):
            // the trimmed quad's transform rounds differently, but a texel out of place would
            // differ by far more.
            EXPECT_LE(maxChannelDifference(a, b), 4);
            EXPECT_NE(a.pixels, std::vector<uint32_t>(a.pixels.size(), fill)) << "something was drawn";
        }
    }
    trimmed->release();
    whole->release();
}

TEST_F(SpriteClearMarginTest, ABlendThatWritesClearTexelsDrawsTheWholePicture) {
    auto* tex = new Texture(patchImage(), "patch");
    Image img = drawn(
        tex, [](Sprite*) {}, BlendFunc::disabled(), packRGBA(10, 20, 30, 255));
    // The picture covers (32..96, 40..88) of the target; its clear corner replaced the fill.
    EXPECT_EQ(img.at(33, 41), 0u);
    EXPECT_EQ(img.at(5, 5), packRGBA(10, 20, 30, 255));
    tex->release();
}

}  // namespace
}  // namespace eng::test
