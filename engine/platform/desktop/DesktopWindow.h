#pragma once
// The SDL window and the streaming texture the finished frame is presented through: on a GPU
// through an accelerated renderer, elsewhere through SDL's software renderer on the window's
// own surface (chosen when the window opens).
#include <string>

#include "engine/render/Image.h"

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
    // Copies the frame into the texture and shows it stretched over the whole window.
    void present(const Image& frame);
    // The SDL renderer the frames go through ("opengl", "software", ...).
    std::string presenter() const;
    void drawableSize(int& w, int& h) const;
    void windowSize(int& w, int& h) const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;
};

}  // namespace eng
