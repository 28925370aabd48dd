#pragma once
// Straight alpha (or none) to premultiplied alpha for whole rows of pixels, with vector instructions where
// the CPU has them (chosen by activeSimdLevel()). Every path gives premultiply()'s result: each
// colour channel c becomes c * a / 255 rounded to nearest.
#include <cstddef>
#include <cstdint>

namespace eng {

// `rgba` holds n pixels as the bytes R, G, B, A with straight alpha; `dst` receives them
// premultiplied. `rgba` may be the same memory as `dst`.
void premultiplyPixels(const uint8_t* rgba, uint32_t* dst, size_t n);
// `rgb` holds n pixels as the bytes R, G, B; `dst` receives them opaque. The two must not overlap.
void opaquePixels(const uint8_t* rgb, uint32_t* dst, size_t n);

}  // namespace eng
