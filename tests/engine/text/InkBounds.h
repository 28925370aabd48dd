#pragma once
// The bounding box of the drawn pixels of a rendered label, for alignment checks.
#include "engine/render/Image.h"

namespace sample {

struct InkBounds {
    int minX = 0, minY = 0, maxX = -1, maxY = -1;  // inclusive; maxX < minX when nothing is drawn
    bool empty() const { return maxX < minX; }
    float midX() const { return (minX + maxX + 1) / 2.0f; }
    float midY() const { return (minY + maxY + 1) / 2.0f; }
};

// Pixels whose alpha exceeds `threshold`.
inline InkBounds inkBounds(const eng::Image& image, int threshold = 0) {
    InkBounds b;
    b.minX = image.width;
    b.minY = image.height;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (eng::pixelA(image.at(x, y)) > threshold) {
                if (x < b.minX) b.minX = x;
                if (y < b.minY) b.minY = y;
                if (x > b.maxX) b.maxX = x;
                if (y > b.maxY) b.maxY = y;
            }
    return b;
}

}  // namespace sample
