#pragma once
// Pictures are large heap blocks, many of them allocated on decoding threads. The C library keeps
// freed blocks for reuse instead of handing their pages back, so without help the resident size
// only grows from one scene to the next.
namespace eng {

// Hands the pages of freed heap memory back to the system. Called when a scene has been left and
// its pictures released; costs a walk over the free lists (about a millisecond).
void giveFreedMemoryBack();

}  // namespace eng
