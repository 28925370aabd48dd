#pragma once
// Writes rendered labels as PNG files for a person to look at: the white text tinted with a
// colour and laid over an opaque background, as a label shows on screen.
#include <cstdint>
#include <string>

#include "engine/render/Image.h"

namespace sample {

struct Rgb {
    uint8_t r, g, b;
};

// The image tinted by `ink` over `paper`, written as an RGB PNG; false when the file fails.
bool writeOnBackground(const eng::Image& image, Rgb ink, Rgb paper, const std::string& path);

}  // namespace sample
