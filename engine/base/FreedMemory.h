#pragma once
#include <cstdint>
#include <vector>

// Pictures are large heap blocks, many of them allocated on decoding threads. The C library keeps
// freed blocks for reuse instead of handing their pages back, so without help the resident size
// only grows from one scene to the next.
namespace eng {

// Hands the pages of freed heap memory back to the system, on a thread of its own: the walk over
// the free lists costs up to a millisecond or two. Called when a scene has been left and its
// pictures released.
void giveFreedMemoryBack();
// Returns once every hand-back asked for so far is done, blocks handed to freeOffThread included
// (for tests that read the resident size).
void awaitFreedMemoryBack();
// Frees a large block (a picture's pixels) on that thread: unmapping tens of megabytes of pages
// costs a frame several milliseconds. Freed at once where no such thread can run.
void freeOffThread(std::vector<uint32_t>&& block);

}  // namespace eng
