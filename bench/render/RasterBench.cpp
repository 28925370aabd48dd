// Throughput of the rasteriser's main paths on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "BenchContent.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/TexelRows.h"

namespace eng::bench {
namespace {

// Destinations that together exceed the last-level cache, so each blit meets cold memory.
constexpr int kColdBuffers = 16;

// Built on first call and shared by both full-screen benchmarks, so pixels written by one carry
// over into the next. Each target is 1024 * 768 * 4 bytes = 3 MiB, 48 MiB for all 16. Call it
// before the timed loop, or the building is timed too.
std::vector<Image>& coldTargets() {
    static std::vector<Image> v(kColdBuffers, Image(kFrameW, kFrameH, packRGBA(20, 40, 60, 255)));
    return v;
}

const Image& fullScreenSource() {
    static Image img = mixedAlphaImage(kFrameW, kFrameH, 1);
    return img;
}

// Walks round the targets, so a buffer is met again only after the 15 others have been written;
// the 17th blit returns to the first.
void BM_FullScreenBlit_SourceOver(benchmark::State& state) {
    auto& targets = coldTargets();
    DrawQuad q;
    q.image = &fullScreenSource();
    q.source = Rect(0, 0, kFrameW, kFrameH);
    size_t i = 0;
    for (auto _ : state) {
        Image& t = targets[i++ % targets.size()];
        Rasterizer::drawQuad(t, q);
        // Makes the pixels count as observed, so the compiler can't drop the writes.
        benchmark::DoNotOptimize(t.pixels.data());
        benchmark::ClobberMemory();
    }
    // Counts target pixels only, 3,145,728 bytes a blit, as the memcpy benchmark does, so the two
    // rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * kFrameW * kFrameH * 4);
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrameW * kFrameH);
}
BENCHMARK(BM_FullScreenBlit_SourceOver)->Unit(benchmark::kMicrosecond);

// The yardstick for the blit above: the same source, targets and byte count, but a plain copy with
// no blending. The copy relies on source and targets having equal dimensions.
void BM_FullScreenBlit_Memcpy(benchmark::State& state) {
    auto& targets = coldTargets();
    const Image& src = fullScreenSource();
    size_t i = 0;
    for (auto _ : state) {
        Image& t = targets[i++ % targets.size()];
        std::memcpy(t.pixels.data(), src.pixels.data(), src.pixels.size() * 4);
        benchmark::DoNotOptimize(t.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kFrameW * kFrameH * 4);
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrameW * kFrameH);
}
BENCHMARK(BM_FullScreenBlit_Memcpy)->Unit(benchmark::kMicrosecond);

// Finding each row's visible and opaque runs, done once per picture when it first shows: an
// opaque road picture of 2048 x 768 and a full-screen one with mixed alpha.
void BM_TexelRowsScan(benchmark::State& state) {
    static const Image opaque(2048, 768, packRGBA(90, 120, 60, 255));
    // Argument 0 scans the opaque picture, 1 the mixed one. The opaque one has twice the pixels
    // (1,572,864 against 786,432), so compare items per second rather than time per scan.
    const Image& img = state.range(0) ? fullScreenSource() : opaque;
    for (auto _ : state) benchmark::DoNotOptimize(TexelRows::scan(img));
    state.SetItemsProcessed(int64_t(state.iterations()) * img.width * img.height);
}
BENCHMARK(BM_TexelRowsScan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The values are the benchmark's "case" argument, so reordering them changes which number each
// case is reported under.
enum class SpriteCase { SourceOver, Erase, AlphaMask, Scissored, Rotated, Scaled, Tilted };

// 256 x 256 sprites drawn at positions spread over a 1024 x 768 target; items = pixels written.
void BM_Sprite256(benchmark::State& state) {
    auto kind = SpriteCase(state.range(0));
    static Image sprite = spriteImage(256, 2);
    Image target(kFrameW, kFrameH, packRGBA(10, 20, 30, 255));
    DrawQuad q;
    q.image = &sprite;
    q.source = Rect(0, 0, 256, 256);
    switch (kind) {
        case SpriteCase::Erase:
            // The source adds nothing; the target is multiplied by 1 - source alpha, so an opaque
            // texel clears it and a clear one leaves it.
            q.blend = {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
            break;
        case SpriteCase::AlphaMask:
            q.blend = {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
            q.mask = ColorMask::alphaOnly();
            break;
        case SpriteCase::Scissored:
            // Only switched on here; the rectangle follows the sprite and is set in the loop.
            q.scissorOn = true;
            break;
        default: break;
    }
    const float cs = std::cos(0.5f), sn = std::sin(0.5f);
    const float tc = std::cos(0.05f), ts = std::sin(0.05f);  // tilted, as a rocking picture
    long long pixels = 0;
    int i = 0;
    for (auto _ : state) {
        // x stays below 768 and y below 512, so an upright sprite lies wholly inside the target.
        float x = float((i * 97) % (kFrameW - 256)), y = float((i * 61) % (kFrameH - 256));
        ++i;
        long long n = 256 * 256;
        if (kind == SpriteCase::Rotated || kind == SpriteCase::Tilted) {
            const float c = kind == SpriteCase::Rotated ? cs : tc, s = kind == SpriteCase::Rotated ? sn : ts;
            // Applied right to left: the sprite's centre (128, 128) goes to the origin, is turned
            // there, then lands at (x + 128, y + 128). Turning keeps the area, so n stays 65,536.
            q.toTarget = Affine::translation(x + 128, y + 128) * Affine{c, s, -s, c, 0, 0} *
                         Affine::translation(-128, -128);
        } else if (kind == SpriteCase::Scaled) {
            q.toTarget = Affine::translation(x, y) * Affine::scaling(0.9f, 0.9f);
            // 256 * 0.9 = 230.4, counted as 230 pixels a side.
            n = 230 * 230;
        } else {
            q.toTarget = Affine::translation(x, y);
        }
        if (kind == SpriteCase::Scissored) {
            // Cuts 32 pixels off left and right and 16 off top and bottom, leaving 192 x 224.
            q.scissor = {int(x) + 32, int(y) + 16, 192, 224};  // clips all four sides
            n = 192 * 224;
        }
        Rasterizer::drawQuad(target, q);
        pixels += n;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_Sprite256)
    ->ArgName("case")
    ->Arg(int(SpriteCase::SourceOver))
    ->Arg(int(SpriteCase::Erase))
    ->Arg(int(SpriteCase::AlphaMask))
    ->Arg(int(SpriteCase::Scissored))
    ->Arg(int(SpriteCase::Rotated))
    ->Arg(int(SpriteCase::Scaled))
    ->Arg(int(SpriteCase::Tilted));

// The cost of one small sprite call, setup included.
void BM_Sprite8(benchmark::State& state) {
    static Image sprite = spriteImage(8, 1);
    Image target(kFrameW, kFrameH);
    DrawQuad q;
    q.image = &sprite;
    q.source = Rect(0, 0, 8, 8);
    int i = 0;
    for (auto _ : state) {
        // Positions reach at most (999, 749), so the 8-pixel sprite is never clipped.
        q.toTarget = Affine::translation(float((i * 37) % 1000), float((i * 23) % 750));
        ++i;
        Rasterizer::drawQuad(target, q);
        benchmark::ClobberMemory();
    }
    // Items are calls here, not pixels.
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_Sprite8);

}  // namespace
}  // namespace eng::bench
