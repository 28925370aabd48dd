#include "engine/base/FreedMemory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>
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

// A thread of its own frees the blocks handed to it, walks the arenas and hands their free pages
// back (up to a millisecond or two in the kernel), so no frame waits for it. Requests made while
// it works fold into one more pass.
class Trimmer {
public:
    void request() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++requested_;
        trimWanted_ = true;
        start();
    }
    void free(std::vector<uint32_t>&& block) {
        std::lock_guard<std::mutex> lock(mutex_);
        blocks_.push_back(std::move(block));
        ++requested_;
        start();
    }
    void await() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return finished_ == requested_; });
    }

private:
    void start() {
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        wake_.notify_one();
    }
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return finished_ != requested_; });
            const uint64_t upTo = requested_;
            const bool trim = trimWanted_;
            trimWanted_ = false;
            std::vector<std::vector<uint32_t>> blocks;
            blocks.swap(blocks_);
            lock.unlock();
            // Large blocks have pages of their own: freeing them gives the pages back. A trim
            // releases the free pages of every arena (the decoding threads' too), not only the
            // top of the main heap.
            blocks.clear();
            if (trim) malloc_trim(0);
            lock.lock();
            finished_ = upTo;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    uint64_t requested_ = 0, finished_ = 0;
    std::vector<std::vector<uint32_t>> blocks_;
    bool trimWanted_ = false;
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

void freeOffThread(std::vector<uint32_t>&& block) {
#if defined(__GLIBC__)
    if (block.capacity() > 0) trimmer().free(std::move(block));
#else
    std::vector<uint32_t>().swap(block);
#endif
}

void awaitFreedMemoryBack() {
#if defined(__GLIBC__)
    trimmer().await();
#endif
}

}  // namespace eng
