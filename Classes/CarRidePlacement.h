#pragma once
// Where the car ride's bulbs and nails lie on the road. Items are placed in index order, bulb i
// then nail i, each from two random values: u picks x inside the item's stretch of road, r its
// height. Bulb i lies between 1800 (1 + 2.2 i) and 720 further, nail i between 1800 (2 + 3 i) and
// 720 further, every item between 130 and 320 high.
//
// The mix of single and double precision is part of the placement: the running values and the
// stretch's low end are floats, the high end and the interpolation doubles, so the positions
// come out exactly as the game has always put them.
#include <cstdint>

#include "engine/base/Geometry.h"

class CarRidePlacement {
public:
    static constexpr int kItemCount = 50;

    // Position of bulb `index` (call for 0, 1, 2, ... in turn, each after nextNail of the one
    // before); advances the bulbs' running value.
    eng::Vec2 nextBulb(int index, uint32_t u, uint32_t r);
    // Position of nail `index`, called after nextBulb of the same index.
    eng::Vec2 nextNail(int index, uint32_t u, uint32_t r);

    // One item with stretch factor k: x between 1800 k and 1800 (k + 0.4), y = 130 + r mod 191.
    static eng::Vec2 place(float k, uint32_t u, uint32_t r);

private:
    float bulbStep = 1;  // 1, then + 1.2 (added in double) after each index
    float nailStep = 2;  // 2, then + 2
};
