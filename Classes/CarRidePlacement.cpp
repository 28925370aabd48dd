/*
 * Turns an index and two random values into a road position, and each call moves a running step
 * on, so skipping or repeating a call would shift the later items of that kind.
 */
#include "CarRidePlacement.h"

eng::Vec2 CarRidePlacement::nextBulb(int index, uint32_t u, uint32_t r) {
    float k = index + bulbStep;
    bulbStep = static_cast<float>(static_cast<double>(bulbStep) + 1.2);
    return place(k, u, r);
}

eng::Vec2 CarRidePlacement::nextNail(int index, uint32_t u, uint32_t r) {
    float k = index + nailStep;
    nailStep = nailStep + 2;
    return place(k, u, r);
}

eng::Vec2 CarRidePlacement::place(float k, uint32_t u, uint32_t r) {
    float uf = static_cast<float>(u);
    double low = static_cast<float>(1800.0f * k);
    double high = (static_cast<double>(k) + 0.4) * 1800.0;
    float x = static_cast<float>(low + uf * (high - low) / 4294967295.0);
    float y = static_cast<float>(130 + r % 191);
    return {x, y};
}
