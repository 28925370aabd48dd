/*
 * Asks the CPU once for its best vector level and caches the answer, then keeps a separate
 * changeable level that starts there. Requests above the detected level are lowered to it.
 */
#include "engine/render/SimdLevel.h"

#include "engine/render/SimdTarget.h"

namespace eng {

namespace {
SimdLevel detect() {
#if defined(TD_SIMD_AVX2)
    // Fills in the CPU data the next check reads, needed if this runs before constructors have, as
    // from a static initialiser.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return SimdLevel::Avx2;
#endif
#if defined(TD_SIMD_SSE2)
    return SimdLevel::Sse2;
#else
    return SimdLevel::Scalar;
#endif
}

SimdLevel& active() {
    static SimdLevel level = detectedSimdLevel();
    return level;
}
}  // namespace

SimdLevel detectedSimdLevel() {
    static const SimdLevel level = detect();
    return level;
}

SimdLevel activeSimdLevel() { return active(); }

void setSimdLevel(SimdLevel level) {
    active() = int(level) <= int(detectedSimdLevel()) ? level : detectedSimdLevel();
}

const char* simdLevelName(SimdLevel level) {
    switch (level) {
        case SimdLevel::Scalar: return "scalar";
#if defined(TD_SIMD_SSE2_FROM_NEON)
        case SimdLevel::Sse2: return "sse2 (neon)";
#else
        case SimdLevel::Sse2: return "sse2";
#endif
        case SimdLevel::Avx2: return "avx2";
    }
    return "?";
}

}  // namespace eng
