#include "engine/base/FreedMemory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void giveFreedMemoryBack() {
#if defined(__GLIBC__)
    // Releases the free pages of every arena (the decoding threads' too), not only the top of
    // the main heap.
    malloc_trim(0);
#endif
}

}  // namespace eng
