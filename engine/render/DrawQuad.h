#pragma once
// What the scene's draw traversal hands to a renderer: one textured (or solid) quad with its
// transform, modulation, blend function, colour-write mask and scissor.
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace eng {

struct TexelRows;

// Blend factors with the values GL gives them, so property lists can name them by number.
enum class BlendFactor : uint16_t {
    Zero = 0,
    One = 1,
    SrcColor = 0x0300,
    OneMinusSrcColor = 0x0301,
    SrcAlpha = 0x0302,
    OneMinusSrcAlpha = 0x0303,
    DstAlpha = 0x0304,
    OneMinusDstAlpha = 0x0305,
    DstColor = 0x0306,
    OneMinusDstColor = 0x0307,
    SrcAlphaSaturate = 0x0308,
};

// result = src * src_factor + dst * dst_factor, per channel, on premultiplied colours.
struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    // Source-over for premultiplied images: the default of every sprite.
    static constexpr BlendFunc normal() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    static constexpr BlendFunc disabled() { return {BlendFactor::One, BlendFactor::Zero}; }
    constexpr bool operator==(BlendFunc o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(BlendFunc o) const { return !(*this == o); }
};

// Which channels a draw writes.
struct ColorMask {
    bool r = true, g = true, b = true, a = true;
    static constexpr ColorMask all() { return {true, true, true, true}; }
    static constexpr ColorMask alphaOnly() { return {false, false, false, true}; }
    constexpr bool isAll() const { return r && g && b && a; }
};

// A rectangle of whole pixels in target space (x right, y down).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct DrawQuad {
    // Source texels; null draws a solid quad of `source`'s size in the modulation colour.
    const Image* image = nullptr;
    // Sub-rectangle of the image, in texels from its top-left corner.
    Rect source;
    // Maps the source rectangle's own texel space (0..w right, 0..h down) to target pixels
    // (x right, y down, target origin top-left).
    Affine toTarget;
    // Modulation: texel * (r, g, b) / 255 * opacity / 255; texel alpha * opacity / 255.
    uint8_t r = 255, g = 255, b = 255, opacity = 255;
    BlendFunc blend = BlendFunc::normal();
    ColorMask mask = ColorMask::all();
    bool scissorOn = false;
    PixelRect scissor;  // target pixels, only when scissorOn
    // The image's visible and opaque runs per row, when known (a picture not drawn into): they
    // let a batch skip clear texels and what later opaque texels hide. The pixels stay the same.
    const TexelRows* rows = nullptr;
};

}  // namespace eng
