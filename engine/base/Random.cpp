/*
 * Both generators step their own 64-bit state through the same mixing function and return the
 * upper half of the result, so draws from one never shift the other.
 */
#include "engine/base/Random.h"

namespace eng {
namespace {
// splitmix64: small, fast and well distributed; plenty for a game.
uint64_t splitmix(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

Random& Random::game() {
    static Random r;
    return r;
}

void Random::seed(uint64_t s) {
    state_ = s;
    queued_.clear();
    draws_ = 0;
}

void Random::feed(const std::vector<uint32_t>& values) {
    queued_.insert(queued_.end(), values.begin(), values.end());
}

uint32_t Random::next() {
    ++draws_;
    // Queued values leave state_ alone: after seed(s) and feeding two values, the third draw
    // equals the first one an unfed generator would give.
    if (!queued_.empty()) {
        uint32_t v = queued_.front();
        queued_.pop_front();
        return v;
    }
    return static_cast<uint32_t>(splitmix(state_) >> 32);
}

uint32_t EffectRandom::next() { return static_cast<uint32_t>(splitmix(state_) >> 32); }

}  // namespace eng
