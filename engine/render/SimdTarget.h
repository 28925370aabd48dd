#pragma once
// Which vector kernels this build compiles. The SSE2 kernels are written in SSE2 intrinsics:
// on x86 (and on any target whose compiler takes them, as WebAssembly does with -msse2) they are
// the compiler's own, on ARM SIMDe translates each into NEON with the same integer result. The
// AVX2 kernels are x86 only, compiled with a per-function target and chosen at run time.
// No intrinsics are included here: see Sse2Intrinsics.h.

#if defined(__SSE2__)
#define TD_SIMD_SSE2 1
#elif (defined(__ARM_NEON) || defined(__aarch64__)) && __has_include(<simde/x86/sse2.h>)
#define TD_SIMD_SSE2 1
#define TD_SIMD_SSE2_FROM_NEON 1
#endif

#if defined(TD_SIMD_SSE2) && (defined(__x86_64__) || defined(__i386__))
#define TD_SIMD_AVX2 1
#endif
