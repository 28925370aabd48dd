/*
 * Detects once which vector instructions the CPU offers and keeps a separate level in use, which
 * starts at the detected one and can be lowered but not raised above it.
 */
#include "engine/render/SimdLevel.h"

namespace eng {

namespace {
SimdLevel detect() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return SimdLevel::Avx2;
#endif
#if defined(__SSE2__)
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
    // Comparing as int needs the enumerators in rising order of capability. Asking for Avx2 where
    // Sse2 was detected gives Sse2.
    active() = int(level) <= int(detectedSimdLevel()) ? level : detectedSimdLevel();
}

const char* simdLevelName(SimdLevel level) {
    switch (level) {
        case SimdLevel::Scalar: return "scalar";
        case SimdLevel::Sse2: return "sse2";
        case SimdLevel::Avx2: return "avx2";
    }
    return "?";
}

}  // namespace eng
