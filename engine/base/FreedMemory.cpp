#include "engine/base/FreedMemory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {
namespace {

#if defined(__GLIBC__)
// Blocks of a megabyte and more (pictures, frames) get pages of their own, which go back to the
// system as soon as they are freed. Left to itself the C library raises that limit after the first
// large free and then keeps such blocks in its arenas; malloc_trim cannot give back the top of a
// decoding thread's arena, so a scene's pictures freed there stayed resident.
struct LargeBlocksMapped {
    LargeBlocksMapped() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }
} const largeBlocksMapped;
#endif

}  // namespace

void giveFreedMemoryBack() {
#if defined(__GLIBC__)
    // Releases the free pages of every arena (the decoding threads' too), not only the top of
    // the main heap.
    malloc_trim(0);
#endif
}

}  // namespace eng
