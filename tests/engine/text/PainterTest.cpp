// Pixels of rendered labels: white premultiplied text, and the black shadow's place,
// opacity and blur.
#include <gtest/gtest.h>

#include <string>

#include "InkBounds.h"
#include "engine/text/TextRenderer.h"

namespace {

// Draws letters with eng::renderText and judges the image by its pixels and ink bounds. bigLetter
// gives the tests a shared starting style, and they change the fields they are about. The shadow
// tests measure a second render without the offset or blur and work from that, so no glyph
// position is written down here.
eng::TextStyle bigLetter() {
    eng::TextStyle s;
    s.fontName = "Arial Bold";
    s.fontSize = 80;
    s.dimensions = eng::Size(160, 160);
    return s;
}

TEST(Painter, TextIsWhitePremultipliedAndAntiAliased) {
    eng::RenderedText r = eng::renderText("O", bigLetter());
    int partial = 0, full = 0;
    for (uint32_t p : r.image.pixels) {
        // White premultiplied by alpha has colour channels equal to the alpha, on soft edges too.
        // ASSERT stops at the first bad pixel instead of reporting thousands.
        uint8_t a = eng::pixelA(p);
        ASSERT_EQ(eng::pixelR(p), a);
        ASSERT_EQ(eng::pixelG(p), a);
        ASSERT_EQ(eng::pixelB(p), a);
        partial += a > 0 && a < 255;
        full += a == 255;
    }
    EXPECT_GT(full, 500);
    EXPECT_GT(partial, 50);  // smooth edges
}

TEST(Painter, ShadowIsBlackAtItsOpacityAndMovedByTheOffset) {
    struct Case {
        eng::Vec2 offset;  // points, y upwards
        int dx, dy;        // the same move in image pixels, y downwards
    };
    const Case cases[] = {{{4, 4}, 4, -4}, {{6, -3}, 6, 3}, {{-5, 0}, -5, 0}};
    eng::RenderedText plain = eng::renderText("I", bigLetter());
    sample::InkBounds text = sample::inkBounds(plain.image);
    for (const Case& c : cases) {
        eng::TextStyle s = bigLetter();
        s.shadow = true;
        s.shadowOffset = c.offset;
        s.shadowOpacity = 150 / 255.0f;
        eng::RenderedText r = eng::renderText("I", s);
        sample::InkBounds all = sample::inkBounds(r.image);
        // The ink is the union of the letter and its moved copy. For dx 4, dy -4 the left and
        // bottom edges stay, the right edge goes 4 further and the top 4 higher.
        EXPECT_EQ(all.minX, std::min(text.minX, text.minX + c.dx));
        EXPECT_EQ(all.maxX, std::max(text.maxX, text.maxX + c.dx));
        EXPECT_EQ(all.minY, std::min(text.minY, text.minY + c.dy));
        EXPECT_EQ(all.maxY, std::max(text.maxY, text.maxY + c.dy));
        // Where only the shadow is, the pixel is black at the shadow's opacity.
        int x = c.dx > 0 ? text.maxX + 2 : text.minX - 2, y = int(text.midY());
        if (c.dx == 0) continue;
        // With dx 4 the shadow reaches maxX + 4, so the sample at maxX + 2 meets shadow without
        // text.
        uint32_t p = r.image.at(x, y);
        EXPECT_EQ(eng::pixelR(p), 0);
        EXPECT_NEAR(eng::pixelA(p), 150, 1);
        EXPECT_EQ(plain.image.at(int(text.midX()), y), r.image.at(int(text.midX()), y))
            << "the text is drawn over its shadow";
    }
}

TEST(Painter, BlurSoftensAndSpreadsTheShadow) {
    eng::TextStyle sharp = bigLetter();
    sharp.shadow = true;
    // With no offset the sharp shadow hides under the letter, so extra ink in the second image
    // comes from the blur.
    sharp.shadowOffset = eng::Vec2(0, 0);
    eng::TextStyle soft = sharp;
    soft.shadowBlur = 6;
    eng::RenderedText a = eng::renderText("I", sharp), b = eng::renderText("I", soft);
    sample::InkBounds inkA = sample::inkBounds(a.image), inkB = sample::inkBounds(b.image);
    EXPECT_LT(inkB.minX, inkA.minX - 3);
    EXPECT_GT(inkB.maxX, inkA.maxX + 3);
    int y = int(inkA.midY());
    uint8_t outside = eng::pixelA(b.image.at(inkA.maxX + 2, y));
    EXPECT_GT(outside, 0);
    EXPECT_LT(outside, 128);
}

TEST(Painter, SameLabelRendersTheSamePixelsEveryTime) {
    eng::TextStyle s = bigLetter();
    s.dimensions = eng::Size(300, 0);
    s.shadow = true;
    s.shadowOffset = eng::Vec2(3, -3);
    s.shadowBlur = 2;
    eng::RenderedText first = eng::renderText("Hooray.! مرحبا 你好", s);
    // A second run would expose state left behind by the first.
    eng::RenderedText second = eng::renderText("Hooray.! مرحبا 你好", s);
    EXPECT_EQ(first.image.pixels, second.image.pixels);
}

}  // namespace
