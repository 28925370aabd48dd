// The rasteriser on arbitrary quads: any source rect, transform, tint, blend, mask and scissor
// over a small image, with every SIMD level the machine has. Every result must match the
// scalar one, and nothing may be read or written outside the images.
#include <algorithm>
#include <cstring>

#include "FuzzSupport.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SimdLevel.h"

namespace {

// Reads the fuzzer's bytes as the fields of a quad; missing bytes read 0.
class Bytes {
public:
    Bytes(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    template <class T>
    T take() {
        T v{};
        size_t k = std::min(sizeof v, n_ - std::min(n_, at_));
        if (k) std::memcpy(&v, d_ + at_, k);
        at_ += sizeof v;
        return v;
    }

private:
    const uint8_t* d_;
    size_t n_, at_ = 0;
};

const eng::BlendFactor kFactors[] = {
    eng::BlendFactor::Zero, eng::BlendFactor::One, eng::BlendFactor::SrcColor, eng::BlendFactor::OneMinusSrcColor,
    eng::BlendFactor::SrcAlpha, eng::BlendFactor::OneMinusSrcAlpha, eng::BlendFactor::DstAlpha,
    eng::BlendFactor::OneMinusDstAlpha, eng::BlendFactor::DstColor, eng::BlendFactor::OneMinusDstColor,
    eng::BlendFactor::SrcAlphaSaturate};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    Bytes b(data, size);
    int w = 1 + b.take<uint8_t>() % 40, h = 1 + b.take<uint8_t>() % 40;
    eng::Image src(w, h);
    for (size_t i = 0; i < src.pixels.size(); ++i) src.pixels[i] = uint32_t(i * 2654435761u) | 0xFF000000u;
    eng::DrawQuad q;
    uint8_t flags = b.take<uint8_t>();
    q.image = (flags & 1) ? nullptr : &src;
    q.source = eng::Rect(b.take<float>(), b.take<float>(), b.take<float>(), b.take<float>());
    q.toTarget = eng::Affine{b.take<float>(), b.take<float>(), b.take<float>(),
                             b.take<float>(), b.take<float>(), b.take<float>()};
    q.r = b.take<uint8_t>();
    q.g = b.take<uint8_t>();
    q.b = b.take<uint8_t>();
    q.opacity = b.take<uint8_t>();
    q.blend.src = kFactors[b.take<uint8_t>() % 11];
    q.blend.dst = kFactors[b.take<uint8_t>() % 11];
    uint8_t mask = b.take<uint8_t>();
    q.mask = eng::ColorMask{bool(mask & 1), bool(mask & 2), bool(mask & 4), bool(mask & 8)};
    q.scissorOn = flags & 2;
    q.scissor = eng::PixelRect{b.take<int8_t>(), b.take<int8_t>(), b.take<uint8_t>(), b.take<uint8_t>()};

    eng::Image reference(48, 40, eng::packRGBA(20, 40, 60, 255));
    eng::Image target = reference;
    eng::setSimdLevel(eng::SimdLevel::Scalar);
    eng::Rasterizer::drawQuad(reference, q);
    for (int l = 1; l <= int(eng::detectedSimdLevel()); ++l) {
        eng::setSimdLevel(eng::SimdLevel(l));
        eng::Image t = target;
        eng::Rasterizer::drawQuad(t, q);
        if (t.pixels != reference.pixels) std::abort();  // every level draws the same pixels
        t = target;
        eng::Rasterizer::drawQuads(t, &q, 1);
        if (t.pixels != reference.pixels) std::abort();
    }
    eng::setSimdLevel(eng::detectedSimdLevel());
    return 0;
}
