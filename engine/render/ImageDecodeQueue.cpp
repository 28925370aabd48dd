#include "engine/render/ImageDecodeQueue.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <libdeflate.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/render/DecodeStats.h"
#include "engine/render/ImageCodec.h"

namespace eng {

namespace {

int defaultWorkers() {
    if (!kThreadsAvailable) return 0;
    int most = 4;
    // The picture-save queue's writer takes one thread of a fixed pool.
    if (kThreadPoolSize > 0) most = std::min(most, kThreadPoolSize - 1);
    if (const char* v = std::getenv("TD_DECODE_THREADS"); v && *v)
        return std::clamp(std::atoi(v), 0, kThreadPoolSize > 0 ? most : 16);
    int cpus = 1;
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = CPU_COUNT(&set);
#else
    cpus = int(std::thread::hardware_concurrency());
#endif
    return std::clamp(cpus - 1, 1, most);
}

// Workers run at the lowest priority: where the system puts one on the main thread's core (it
// wakes where the main thread queued its job and can stay there for tens of milliseconds), the
// main thread keeps the core for its frame and the worker decodes in what the frame leaves.
// A picture the main thread needs and a worker has not started is decoded by the main thread.
void lowerThisThreadsPriority() {
#ifdef __linux__
    // On Linux the nice value is per thread.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
}

}  // namespace

ImageDecodeJob::ImageDecodeJob(std::string path, std::vector<uint8_t> bytes)
    : path_(std::move(path)), bytes_(std::move(bytes)) {}

bool ImageDecodeJob::claim() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::Queued) return false;
    state_ = State::Running;
    return true;
}

void ImageDecodeJob::run() {
    auto start = std::chrono::steady_clock::now();
    sum_ = (uint64_t(bytes_.size()) << 32) | libdeflate_crc32(0, bytes_.data(), bytes_.size());
    {
        LogCapture capture;
        ok_ = decodeImage(bytes_, image_);
        if (!ok_) log("cannot decode image %s", path_.c_str());
        lines_ = capture.take();
    }
    std::vector<uint8_t>().swap(bytes_);
    DecodeStats& stats = decodeStats();
    stats.nanoseconds += uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
    stats.images += ok_ ? 1 : 0;
    stats.pixels += image_.pixels.size();
    std::lock_guard<std::mutex> lock(mutex_);
    state_ = State::Done;
    doneCv_.notify_all();
}

void ImageDecodeJob::finish() {
    if (claim()) {
        run();
        return;
    }
    auto start = std::chrono::steady_clock::now();
    {
        std::unique_lock<std::mutex> lock(mutex_);
        doneCv_.wait(lock, [this] { return state_ == State::Done; });
    }
    decodeStats().waitNanoseconds += uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
}

bool ImageDecodeJob::done() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == State::Done;
}

ImageDecodeQueue& ImageDecodeQueue::instance() {
    static ImageDecodeQueue queue(defaultWorkers());
    return queue;
}

ImageDecodeQueue::ImageDecodeQueue(int workers) : workers_(kThreadsAvailable ? std::max(0, workers) : 0) {}

ImageDecodeQueue::~ImageDecodeQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void ImageDecodeQueue::push(const std::shared_ptr<ImageDecodeJob>& job) {
    if (workers_ == 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Jobs of textures gone or decoded by finish() meanwhile go first.
        while (!queue_.empty() && (queue_.front().expired() || queue_.front().lock()->done())) queue_.pop_front();
        queue_.push_back(job);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
        // Workers start with the first job.
        while (int(threads_.size()) < workers_) threads_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
}

void ImageDecodeQueue::hold(bool on) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = on;
    }
    wake_.notify_all();
}

void ImageDecodeQueue::work() {
    lowerThisThreadsPriority();
    for (;;) {
        std::shared_ptr<ImageDecodeJob> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || (!held_ && !queue_.empty()); });
            if (stopping_) return;
            job = queue_.front().lock();
            queue_.pop_front();
            ++running_;
        }
        if (job && job->claim()) job->run();
        job.reset();  // a job whose texture went away frees its pixels here
        std::lock_guard<std::mutex> lock(mutex_);
        --running_;
        if (running_ == 0 && queue_.empty()) idle_.notify_all();
    }
}

int ImageDecodeQueue::decodeWaiting(std::chrono::microseconds budget) {
    if (workers_ != 0) return 0;
    const auto start = std::chrono::steady_clock::now();
    int decoded = 0;
    while (std::chrono::steady_clock::now() - start < budget) {
        std::shared_ptr<ImageDecodeJob> job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (held_ || queue_.empty()) break;
            job = queue_.front().lock();
            queue_.pop_front();
        }
        if (!job || !job->claim()) continue;
        job->run();
        ++decoded;
    }
    return decoded;
}

void ImageDecodeQueue::waitUntilIdle() {
    // With no workers nothing decodes on its own: the waiting jobs stay for decodeWaiting().
    if (workers_ == 0) return;
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0 && (queue_.empty() || held_ || stopping_); });
}

}  // namespace eng
