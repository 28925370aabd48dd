#pragma once
// The SSE2 intrinsics (_mm_*, __m128i) for the kernels of TD_SIMD_SSE2 builds: the compiler's
// own, or SIMDe's NEON versions under the same names on ARM. Include it only in kernel sources:
// on ARM it defines the _mm_* names as macros, so an argument holding a bare comma (a call of
// f<A, B>) must be put in a variable first.
#include "engine/render/SimdTarget.h"

#if defined(TD_SIMD_SSE2_FROM_NEON)
#ifndef SIMDE_ENABLE_NATIVE_ALIASES
#define SIMDE_ENABLE_NATIVE_ALIASES
#endif
#include <simde/x86/sse2.h>
#elif defined(TD_SIMD_SSE2)
#include <emmintrin.h>
#endif
