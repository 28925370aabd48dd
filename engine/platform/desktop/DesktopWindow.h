#pragma once
// The SDL window and the streaming texture the finished frame is presented through: on a GPU
// through an accelerated renderer, elsewhere straight into the window's own surface, only where
// the frame changed (through SDL's software renderer when the window is stretched).
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PixelRegion.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool open(const std::string& title, int width, int height, std::string& error);
    // Shows the frame stretched over the whole window; only `changed` differs from the frame
    // presented before (all of it without).
    void present(const Image& frame, const PixelRegion* changed = nullptr);
    // The window lost what it showed, or changed size: the next frame is presented whole.
    void invalidate() { presentWhole_ = true; }
    // The SDL renderer the frames go through ("opengl", "software", ...).
    std::string presenter() const;
    void drawableSize(int& w, int& h) const;
    void windowSize(int& w, int& h) const;

private:
    // Into the window surface when it has the frame's size; false when it has not.
    bool presentToSurface(const Image& frame, const PixelRegion& changed);
    void presentThroughRenderer(const Image& frame, const PixelRegion& changed);

    SDL_Window* window_ = nullptr;
    bool software_ = false;  // no GPU: the window's surface is in memory
    bool presentWhole_ = true;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;
};

}  // namespace eng
