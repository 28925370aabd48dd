#include "engine/base/FreedMemory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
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

// A thread of its own walks the arenas and hands their free pages back (up to a millisecond or
// two in the kernel), so no frame waits for it. Requests made while it works fold into one more
// pass.
class Trimmer {
public:
    void request() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++requested_;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        wake_.notify_one();
    }
    void await() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return finished_ == requested_; });
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return finished_ != requested_; });
            const uint64_t upTo = requested_;
            lock.unlock();
            // Releases the free pages of every arena (the decoding threads' too), not only the
            // top of the main heap.
            malloc_trim(0);
            lock.lock();
            finished_ = upTo;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    uint64_t requested_ = 0, finished_ = 0;
    std::thread thread_;
};

// Never destroyed: its thread may still wait on it while the program's statics go.
Trimmer& trimmer() {
    static Trimmer* t = new Trimmer;
    return *t;
}
#endif

}  // namespace

void giveFreedMemoryBack() {
#if defined(__GLIBC__)
    trimmer().request();
#endif
}

void awaitFreedMemoryBack() {
#if defined(__GLIBC__)
    trimmer().await();
#endif
}

}  // namespace eng
