#pragma once
// Decodes pictures on worker threads ahead of need. A job holds a file's bytes; workers take jobs
// in the order they were queued, and whoever needs the pixels first calls finish(): it decodes
// the job on the spot if no worker has started it, or waits for the worker that has. The pixels
// are the same whichever thread decodes them, so runs do not depend on thread timing.
//
// Workers: one fewer than the CPUs this process may run on (at least one, at most four; in the
// browser at most the thread pool less the picture saver's); TD_DECODE_THREADS sets the number
// (0: every picture is decoded when first needed). They run at the lowest priority, so that a
// worker sharing a core with the main thread never holds up a frame.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace eng {

class ImageDecodeJob {
public:
    ImageDecodeJob(std::string path, std::vector<uint8_t> bytes);

    // Decodes (if nobody has yet) and waits until done; then `image()`, `ok()` and `logLines()`
    // hold the result. Only the thread that owns the texture calls it.
    void finish();
    bool done() const;
    Image& image() { return image_; }
    bool ok() const { return ok_; }
    // What the decoder logged, to be logged by the caller of finish().
    std::vector<std::string>& logLines() { return lines_; }
    // Names the file's bytes (their length and checksum), to tell whether a file read again
    // holds the same picture.
    uint64_t bytesSum() const { return sum_; }

private:
    friend class ImageDecodeQueue;
    // Takes the job if it is still waiting; the caller then runs it.
    bool claim();
    void run();

    std::string path_;
    std::vector<uint8_t> bytes_;
    Image image_;
    bool ok_ = false;
    uint64_t sum_ = 0;
    std::vector<std::string> lines_;
    enum class State { Queued, Running, Done };
    mutable std::mutex mutex_;
    std::condition_variable doneCv_;
    State state_ = State::Queued;
};

class ImageDecodeQueue {
public:
    static ImageDecodeQueue& instance();
    // A queue of its own with `workers` threads (tests); the game uses instance().
    explicit ImageDecodeQueue(int workers);
    ~ImageDecodeQueue();

    // Queues the job for the workers, or with no workers for decodeWaiting() (or finish(), if
    // its pixels are needed first). A job whose texture went away before it was reached is
    // skipped.
    void push(const std::shared_ptr<ImageDecodeJob>& job);
    // With no workers: decodes waiting jobs on the calling thread, in the order queued, starting
    // none once `budget` has run out; returns how many. The director calls it after each frame,
    // so that pictures of a scene built ahead (during a transition) are decoded over the frames
    // before it shows instead of all in the frame that first draws it. With workers: nothing.
    int decodeWaiting(std::chrono::microseconds budget);
    int workerCount() const { return workers_; }
    // While held, workers take no new job (so tests can build scenes whose pictures are still
    // waiting to be decoded).
    void hold(bool on);
    // Waits until no job is queued and no worker is decoding, the jobs a worker dropped already
    // freed (tests that measure memory; the game never waits for the workers).
    void waitUntilIdle();

private:
    void work();

    int workers_ = 0;
    std::vector<std::thread> threads_;
    std::deque<std::weak_ptr<ImageDecodeJob>> queue_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    int running_ = 0;
    bool stopping_ = false;
    bool held_ = false;
};

}  // namespace eng
