// Decoding the game's own pictures (every PNG of the built assets, and the largest alone) to
// premultiplied RGBA:
//   Libpng        libpng's simplified reader, premultiplied one pixel at a time (the old decoder)
//   EngineLibpng  the engine's libpng path alone (libpng, vectorised premultiply)
//   Engine        the engine's decoder (its own chunk walker, libdeflate and row filters for the
//                 common formats, libpng for the rest)
//   Libspng       libspng, where installed
// Before the timings, every decoder's pixels are compared with libpng's on every picture.
#include <benchmark/benchmark.h>
#include <png.h>
#ifdef TD_HAVE_SPNG
#include <spng.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/FileUtils.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PngDecoder.h"

namespace {

// One picture held in memory in its compressed form, so that the timings cover decoding and not
// disk access.
struct PngFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

const std::vector<PngFile>& pictures() {
    // Loaded on the first call and kept unchanged afterwards. main() makes that call before any
    // benchmark runs, so the loading is never timed.
    static std::vector<PngFile> files = [] {
        std::vector<PngFile> v;
        for (const auto& e : std::filesystem::directory_iterator(std::string(TD_BINARY_DIR) + "/assets")) {
            if (e.path().extension() != ".png") continue;
            PngFile f{e.path().filename().string(), {}};
            eng::FileUtils::readFile(e.path().string(), f.bytes);
            v.push_back(std::move(f));
        }
        // Directory order is unspecified; sorting by name gives every run the same order and
        // settles which of two equally large pictures largest() picks.
        std::sort(v.begin(), v.end(), [](const PngFile& a, const PngFile& b) { return a.name < b.name; });
        return v;
    }();
    return files;
}

// Picks the picture with the most pixels, not the most bytes: 1024 x 768 (786,432) beats 1000 x
// 700 (700,000) whatever their file sizes. On a tie the first by name stays. There must be at
// least one picture, which main() checks beforehand, and the pointer stays valid because the list
// never changes.
const PngFile& largest() {
    static const PngFile* big = [] {
        const PngFile* best = &pictures().front();
        for (const PngFile& f : pictures()) {
            int w = 0, h = 0, bw = 0, bh = 0;
            eng::readPngSize(f.bytes.data(), f.bytes.size(), w, h);
            eng::readPngSize(best->bytes.data(), best->bytes.size(), bw, bh);
            if (w * h > bw * bh) best = &f;
        }
        return best;
    }();
    return *big;
}

// The reference that the other decoders are compared with. It returns false when libpng rejects
// the data, and libpng releases its own state on such a failure, so the early returns need no
// clean-up.
bool decodeLibpng(const std::vector<uint8_t>& bytes, eng::Image& out) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return false;
    // Set between the two calls because the first one fills in the file's own format; this asks
    // for 8-bit RGBA whatever the file holds.
    png.format = PNG_FORMAT_RGBA;
    out = eng::Image(int(png.width), int(png.height));
    // The row stride is counted in components, four to a pixel: a picture 100 pixels wide has a
    // stride of 400.
    if (!png_image_finish_read(&png, nullptr, out.pixels.data(), int(png.width * 4), nullptr)) return false;
    // libpng delivers straight alpha here, while the engine's decoders give premultiplied pixels,
    // so the two could not be compared without this step.
    for (uint32_t& p : out.pixels) p = eng::premultiply(p);
    return true;
}

#ifdef TD_HAVE_SPNG
bool decodeSpng(const std::vector<uint8_t>& bytes, eng::Image& out) {
    spng_ctx* ctx = spng_ctx_new(0);
    if (!ctx) return false;
    spng_ihdr ihdr;
    size_t size = 0;
    // The libspng calls return 0 on success, and the chain stops at the first failure, so the
    // header and the size are used only when all three have succeeded.
    bool ok = spng_set_png_buffer(ctx, bytes.data(), bytes.size()) == 0 && spng_get_ihdr(ctx, &ihdr) == 0 &&
              spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0;
    if (ok) {
        out = eng::Image(int(ihdr.width), int(ihdr.height));
        // The size libspng expects must match the buffer exactly before it may write there: 32 x
        // 32 pixels are 1,024 values, or 4,096 bytes. The TRNS flag applies transparency that is
        // stored in a separate chunk.
        ok = size == out.pixels.size() * 4 &&
             spng_decode_image(ctx, out.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
    }
    // Reached on success and failure alike, so the context is freed on both paths.
    spng_ctx_free(ctx);
    if (ok) eng::premultiplyImage(out);
    return ok;
}

#endif

bool decodeEngine(const std::vector<uint8_t>& bytes, eng::Image& out) {
    return eng::decodePng(bytes.data(), bytes.size(), out);
}

bool decodeEngineLibpng(const std::vector<uint8_t>& bytes, eng::Image& out) {
    return eng::decodePngWithLibpng(bytes.data(), bytes.size(), out);
}

using Decoder = bool (*)(const std::vector<uint8_t>&, eng::Image&);

// Every picture decodes to libpng's pixels.
void compareAll() {
    struct Named {
        const char* name;
        Decoder decode;
    };
    std::vector<Named> decoders{{"engine", decodeEngine}, {"engine-libpng", decodeEngineLibpng}};
#ifdef TD_HAVE_SPNG
    decoders.push_back({"libspng", decodeSpng});
#endif
    for (Named d : decoders) {
        int differ = 0, failed = 0;
        for (const PngFile& f : pictures()) {
            eng::Image a, b;
            // A picture that either side cannot decode counts as failed, not as different, so a
            // file libpng itself rejects adds to the failures of every decoder.
            if (!decodeLibpng(f.bytes, a) || !d.decode(f.bytes, b)) {
                ++failed;
                continue;
            }
            if (a.width != b.width || a.height != b.height || a.pixels != b.pixels) {
                // Only the first three differing pictures are named for each decoder, but the
                // count goes on, so the summary gives the full number.
                if (differ++ < 3) std::fprintf(stderr, "%s differs from libpng on %s\n", d.name, f.name.c_str());
            }
        }
        std::fprintf(stderr, "%s: %zu pictures, %d differ from libpng, %d fail\n", d.name, pictures().size(), differ,
                     failed);
    }
    int common = 0;
    for (const PngFile& f : pictures()) {
        eng::Image img;
        // Adds one for each picture the engine's own path accepts; the decoded image is thrown
        // away.
        common += eng::decodeCommonPng(f.bytes.data(), f.bytes.size(), img);
    }
    std::fprintf(stderr, "engine: %d of %zu pictures through its own path, the rest through libpng\n", common,
                 pictures().size());
}

// Decodes the whole set once per iteration. Each picture gets a fresh image, so allocating the
// pixels is part of the time, as it is for every decoder.
void decodeAll(benchmark::State& state, Decoder decode) {
    size_t pixels = 0;
    for (auto _ : state) {
        for (const PngFile& f : pictures()) {
            eng::Image img;
            decode(f.bytes, img);
            pixels += img.pixels.size();
            benchmark::DoNotOptimize(img.pixels.data());
        }
    }
    // The rate divides the total by the measured time: 50 million pixels in half a second show as
    // 100.
    state.counters["Mpixel/s"] = benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsRate);
}

void decodeLargest(benchmark::State& state, Decoder decode) {
    for (auto _ : state) {
        eng::Image img;
        decode(largest().bytes, img);
        benchmark::DoNotOptimize(img.pixels.data());
    }
    state.SetLabel(largest().name);
}

void BM_AllPictures_Libpng(benchmark::State& s) { decodeAll(s, decodeLibpng); }
void BM_AllPictures_Engine(benchmark::State& s) { decodeAll(s, decodeEngine); }
void BM_LargestPicture_Libpng(benchmark::State& s) { decodeLargest(s, decodeLibpng); }
void BM_LargestPicture_Engine(benchmark::State& s) { decodeLargest(s, decodeEngine); }
void BM_AllPictures_EngineLibpng(benchmark::State& s) { decodeAll(s, decodeEngineLibpng); }
void BM_LargestPicture_EngineLibpng(benchmark::State& s) { decodeLargest(s, decodeEngineLibpng); }
BENCHMARK(BM_AllPictures_Libpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPictures_EngineLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPictures_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestPicture_Libpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestPicture_EngineLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestPicture_Engine)->Unit(benchmark::kMillisecond);
#ifdef TD_HAVE_SPNG
void BM_AllPictures_Libspng(benchmark::State& s) { decodeAll(s, decodeSpng); }
void BM_LargestPicture_Libspng(benchmark::State& s) { decodeLargest(s, decodeSpng); }
BENCHMARK(BM_AllPictures_Libspng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestPicture_Libspng)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

// The order matters: the check for an empty list comes first because largest() needs an element,
// and the comparison runs before the timings. Its differences are only printed; they change
// neither the exit status nor whether the benchmarks run.
int main(int argc, char** argv) {
    if (pictures().empty()) {
        std::fprintf(stderr, "no pictures under %s/assets: build the assets first\n", TD_BINARY_DIR);
        return 2;
    }
    compareAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
