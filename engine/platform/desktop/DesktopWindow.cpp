#include "engine/platform/desktop/DesktopWindow.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace eng {

namespace {

// Whether the machine has a GPU device node at all (DRM or NVIDIA's own); without one OpenGL can
// only render on the CPU, and trying it would load the software OpenGL driver for nothing.
bool gpuDevicePresent() {
    std::error_code ec;
    for (const char* dir : {"/dev/dri"}) {
        for (const auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.path().filename().string().rfind("card", 0) == 0 ||
                e.path().filename().string().rfind("renderD", 0) == 0)
                return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// Whether an OpenGL renderer's driver draws on the CPU (Mesa's llvmpipe and softpipe, the
// generic software rasteriser), as under a virtual X server or on a machine without a GPU.
bool rendersOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// The frame's pixels (bytes R, G, B, A) as the window surface's 0xAARRGGBB words (bytes B, G,
// R, A), four at a time where SSE2 is there.
void swapRedAndBlue(const uint32_t* __restrict from, uint32_t* __restrict to, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i keep = _mm_set1_epi32(int(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
    for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i red = _mm_slli_epi32(_mm_and_si128(p, low), 16);
        const __m128i blue = _mm_and_si128(_mm_srli_epi32(p, 16), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(_mm_and_si128(p, keep), _mm_or_si128(red, blue)));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t p = from[i];
        to[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
}

}  // namespace

DesktopWindow::~DesktopWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool DesktopWindow::open(const std::string& title, int width, int height, std::string& error) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    // The frame is drawn by our own rasteriser; presenting it through OpenGL only pays off on a
    // GPU. Where OpenGL itself renders on the CPU, SDL's software renderer writes the frame
    // straight into the window's surface instead, and without a GPU device OpenGL is not even
    // tried. TD_PRESENT=gpu or =software forces a choice.
    const char* forced = std::getenv("TD_PRESENT");
    const std::string choice = forced ? forced : "";
    if (choice == "gpu" || (choice != "software" && gpuDevicePresent())) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ && choice != "gpu" && rendersOnTheCpu(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (!renderer_) {
        // The window's own surface, not one SDL would again back with an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        software_ = true;
    }
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }

    // Stretched frames are smoothed.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    return true;
}

void DesktopWindow::present(const Image& frame, const PixelRegion* changed) {
    if (frame.empty()) return;
    PixelRegion region = changed && !presentWhole_ ? *changed : PixelRegion::whole(frame.width, frame.height);
    region.clipTo(frame.width, frame.height);
    if (software_ && presentToSurface(frame, region)) {
        presentWhole_ = false;
        return;
    }
    presentThroughRenderer(frame, region);
}

bool DesktopWindow::presentToSurface(const Image& frame, const PixelRegion& changed) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w != frame.width || surface->h != frame.height) {
        // Stretched by the renderer, whose frames the surface then shows.
        presentWhole_ = true;
        return false;
    }
    if (changed.empty()) return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        presentWhole_ = true;
        return false;
    }
    const std::vector<PixelRect> pieces = changed.disjointRects();
    std::vector<SDL_Rect> rects;
    rects.reserve(pieces.size());
    const int bytes = surface->format->BytesPerPixel;
    for (const PixelRect& r : pieces) {
        uint8_t* to = static_cast<uint8_t*>(surface->pixels) + size_t(r.y) * surface->pitch + size_t(r.x) * bytes;
        if (surface->format->format == SDL_PIXELFORMAT_RGB888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
            for (int y = 0; y < r.h; ++y)
                swapRedAndBlue(frame.row(r.y + y) + r.x, reinterpret_cast<uint32_t*>(to + size_t(y) * surface->pitch), r.w);
        } else {
            // ABGR8888 is the bytes R, G, B, A on little-endian machines: the frame's own layout.
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ABGR8888, frame.row(r.y) + r.x, frame.width * 4,
                              surface->format->format, to, surface->pitch);
        }
        rects.push_back({r.x, r.y, r.w, r.h});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size())) == 0;
}

void DesktopWindow::presentThroughRenderer(const Image& frame, const PixelRegion& changed) {
    const bool newTexture = !texture_ || texW_ != frame.width || texH_ != frame.height;
    if (newTexture) {
        if (texture_) SDL_DestroyTexture(texture_);
        // ABGR8888 is the bytes R, G, B, A on little-endian machines: the frame's own layout.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                     frame.height);
        texW_ = frame.width;
        texH_ = frame.height;
    }
    if (newTexture || presentWhole_) {
        SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.width * 4);
    } else {
        // The texture keeps the frame before; what changed is copied in.
        if (changed.empty()) return;
        for (const PixelRect& r : changed.disjointRects()) {
            const SDL_Rect rect{r.x, r.y, r.w, r.h};
            SDL_UpdateTexture(texture_, &rect, frame.row(r.y) + r.x, frame.width * 4);
        }
    }
    presentWhole_ = false;
    SDL_RenderClear(renderer_);
    // Exact fit: the whole frame over the whole window, aspect not kept.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

std::string DesktopWindow::presenter() const {
    SDL_RendererInfo info;
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

void DesktopWindow::drawableSize(int& w, int& h) const { SDL_GetRendererOutputSize(renderer_, &w, &h); }
void DesktopWindow::windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

}  // namespace eng
