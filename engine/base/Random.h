#pragma once
// The game's random source. Tests and scripts can queue exact values that come out first, in
// order; after them a seeded generator goes on. The engine's own randomness (particle emission)
// must not draw from here, so that the game's sequence of draws stays the game's own.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace eng {

class Random {
public:
    static Random& game();

    void seed(uint64_t s);
    void feed(const std::vector<uint32_t>& values);
    uint32_t next();
    size_t queued() const { return queued_.size(); }
    uint64_t draws() const { return draws_; }

private:
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
    std::deque<uint32_t> queued_;
    uint64_t draws_ = 0;
};

// The game's random numbers: what the platform's arc4random() is to the game. Call it qualified;
// the C library declares an ::arc4random of its own, which cannot be fed or seeded.
inline uint32_t arc4random() { return Random::game().next(); }

// A small deterministic generator for engine-internal effects.
class EffectRandom {
public:
    explicit EffectRandom(uint64_t seed = 12345) : state_(seed ? seed : 1) {}
    uint32_t next();
    // Uniform in [-1, 1].
    float signedUnit() { return (next() >> 8) * (2.0f / 16777215.0f) - 1.0f; }
    // Uniform in [0, 1].
    float unit() { return (next() >> 8) * (1.0f / 16777215.0f); }

private:
    uint64_t state_;
};

}  // namespace eng
