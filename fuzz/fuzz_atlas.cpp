// Spine atlases: the text itself, and its regions drawn from a small page through the sampler.
#include "FuzzSupport.h"
#include "engine/anim/Atlas.h"
#include "engine/render/Rasterizer.h"

// Parses the input as atlas text and, if that succeeds, draws each region twice from a small page,
// once moved by its offsets and once scaled down.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    eng::Atlas atlas;
    std::string error;
    if (eng::Atlas::parse(std::string(reinterpret_cast<const char*>(data), size), atlas, error)) {
        static eng::Image page(64, 64, eng::packRGBA(200, 100, 50, 255)), frame(64, 64);
        for (const eng::AtlasRegion& r : atlas.regions()) {
            eng::DrawQuad q;
            q.image = &page;
            // Taken from the parsed numbers without clamping to the 64 x 64 page, so the sampler
            // also meets whatever rectangles the parser lets through.
            q.source = eng::Rect(float(r.x), float(r.y), float(r.width), float(r.height));
            q.toTarget = eng::Affine::translation(float(r.offsetX), float(r.offsetY));
            eng::Rasterizer::drawQuad(frame, q);
            q.toTarget = eng::Affine::scaling(0.5f, 0.75f);
            eng::Rasterizer::drawQuad(frame, q);
        }
    }
    fuzz::forgetLog();
    return 0;
}
