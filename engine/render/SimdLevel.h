#pragma once
// Which vector instructions the rasteriser's span kernels use. Every level computes the same
// integer formulas, so the choice changes speed only, never a pixel.

namespace eng {

enum class SimdLevel { Scalar = 0, Sse2 = 1, Avx2 = 2 };

// The best level this CPU supports (AVX2 is detected at run time).
SimdLevel detectedSimdLevel();
// The level in use; starts at the detected one.
SimdLevel activeSimdLevel();
// Chooses a level (for tests and benchmarks); a level the CPU lacks falls back to the detected one.
void setSimdLevel(SimdLevel level);
const char* simdLevelName(SimdLevel level);

}  // namespace eng
