#pragma once
// A CPU image: premultiplied RGBA, 8 bits per channel, rows top-down. In memory each pixel is
// the bytes R, G, B, A (a uint32 0xAABBGGRR on little-endian machines), the same order PNG
// rows and SDL's ABGR8888 textures use.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

// The largest images the decoders accept: a header beyond these is taken as corrupt, since its
// pixel buffer could not reasonably be allocated.
constexpr uint64_t kMaxImageSide = 16384;
constexpr uint64_t kMaxImagePixels = 64ull << 20;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // premultiplied RGBA8, width * height, rows top-down

    Image() : version_(newVersion()) {}
    Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill), version_(newVersion()) {}
    // A copy, or an image moved or assigned into, holds other pixels than before: it takes a new
    // version, so no drawing mistakes it for the image that was there.
    Image(const Image& o) : width(o.width), height(o.height), pixels(o.pixels), version_(newVersion()) {}
    Image(Image&& o) noexcept
        : width(o.width), height(o.height), pixels(std::move(o.pixels)), version_(newVersion()) {
        o.width = o.height = 0;
        o.version_ = newVersion();
    }
    Image& operator=(const Image& o) {
        if (this != &o) {
            width = o.width, height = o.height, pixels = o.pixels;
            version_ = newVersion();
        }
        return *this;
    }
    Image& operator=(Image&& o) noexcept {
        if (this != &o) {
            width = o.width, height = o.height, pixels = std::move(o.pixels);
            o.width = o.height = 0;
            o.version_ = newVersion();
            version_ = newVersion();
        }
        return *this;
    }
    bool empty() const { return width <= 0 || height <= 0; }
    uint32_t* row(int y) { return pixels.data() + size_t(y) * width; }
    const uint32_t* row(int y) const { return pixels.data() + size_t(y) * width; }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }

    // Names these pixels: unique over the run, and new after every change drawn into the image
    // (see markChanged). Frames are redrawn only where what they show changed, so whoever writes
    // into the pixels of an image that may be shown calls markChanged().
    uint64_t version() const { return version_; }
    void markChanged() { version_ = newVersion(); }

private:
    static uint64_t newVersion() {
        static std::atomic<uint64_t> next{0};
        return next.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    uint64_t version_;
};

inline constexpr uint32_t packRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
}
inline constexpr uint8_t pixelR(uint32_t p) { return p & 0xFF; }
inline constexpr uint8_t pixelG(uint32_t p) { return (p >> 8) & 0xFF; }
inline constexpr uint8_t pixelB(uint32_t p) { return (p >> 16) & 0xFF; }
inline constexpr uint8_t pixelA(uint32_t p) { return p >> 24; }

}  // namespace eng
