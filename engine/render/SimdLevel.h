#pragma once
// Which vector instructions the rasteriser's span kernels use. Every level computes the same
// integer formulas, so the choice changes speed only, never a pixel.

namespace eng {

// Sse2 is the SSE2 code, which on ARM runs as NEON (see SimdTarget.h); Avx2 exists on x86 only.
enum class SimdLevel { Scalar = 0, Sse2 = 1, Avx2 = 2 };

// The best level this CPU supports (AVX2 is detected at run time).
SimdLevel detectedSimdLevel();
// The level in use; starts at the detected one.
SimdLevel activeSimdLevel();
// Chooses a level (for tests and benchmarks); a level the CPU lacks falls back to the detected one.
void setSimdLevel(SimdLevel level);
const char* simdLevelName(SimdLevel level);

}  // namespace eng
