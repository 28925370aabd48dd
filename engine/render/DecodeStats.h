#pragma once
// Running totals of the image decoding done for the texture cache, on any thread: how many
// pictures, how many pixels and how much time, for benchmarks and logs.
#include <atomic>
#include <cstdint>

namespace eng {

struct DecodeStats {
    std::atomic<uint64_t> images{0};
    std::atomic<uint64_t> pixels{0};
    std::atomic<uint64_t> nanoseconds{0};  // summed over threads
    std::atomic<uint64_t> waitNanoseconds{0};  // the owner waiting for a worker still decoding
    std::atomic<uint64_t> givenBack{0};  // pictures whose pixels were freed while not shown
    std::atomic<uint64_t> readAgain{0};  // of those, read from their files again
    std::atomic<uint64_t> readAgainWhenNeeded{0};  // of those, only once their pixels were needed
};

DecodeStats& decodeStats();

}  // namespace eng
