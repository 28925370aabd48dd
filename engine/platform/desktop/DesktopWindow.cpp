#include "engine/platform/desktop/DesktopWindow.h"

#include <SDL.h>

namespace eng {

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
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    // Stretched frames are smoothed.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    return true;
}

void DesktopWindow::present(const Image& frame) {
    if (frame.empty()) return;
    if (!texture_ || texW_ != frame.width || texH_ != frame.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        // ABGR8888 is the bytes R, G, B, A on little-endian machines: the frame's own layout.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                     frame.height);
        texW_ = frame.width;
        texH_ = frame.height;
    }
    SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.width * 4);
    SDL_RenderClear(renderer_);
    // Exact fit: the whole frame over the whole window, aspect not kept.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void DesktopWindow::drawableSize(int& w, int& h) const { SDL_GetRendererOutputSize(renderer_, &w, &h); }
void DesktopWindow::windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

}  // namespace eng
