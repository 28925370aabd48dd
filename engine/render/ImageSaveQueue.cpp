/*
 * Encodes pictures and writes them to disk one at a time, on a worker thread or on whichever
 * thread is waiting for a result. push() queues a job; work(), finish() and waitAll() all write
 * through writeNext(), where writing_ keeps to a single writer while mutex_ is released for the
 * slow part. Worker and waiting threads sleep on the same condition variable, changed_, and check
 * their own condition again on waking. When it has no picture to write, the worker also makes
 * ready one zeroed pixel buffer, which takeBuffer() hands out.
 */
#include "engine/render/ImageSaveQueue.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/FreedMemory.h"
#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/render/ImageCodec.h"

namespace eng {

namespace {

bool encode(const Image& image, ImageFileFormat format, std::vector<uint8_t>& bytes) {
    switch (format) {
        case ImageFileFormat::Jpeg: return encodeJpeg(image, 90, bytes);
        case ImageFileFormat::FastPng: return encodePng(image, bytes, PngSpeed::Fast);
        case ImageFileFormat::Png: break;
    }
    return encodePng(image, bytes, PngSpeed::Small);
}

// The bytes go to `temp`, which then replaces `path` in one step; a failed write leaves
// neither a temporary file nor a changed `path`, and logs the step and the system's reason.
bool writeReplacing(const std::string& path, const std::string& temp, const std::vector<uint8_t>& bytes) {
    const char* step = "cannot create";
    FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) {
        ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (!ok) step = "cannot write";
        // fclose() may overwrite errno, so the reason of a failed write is kept across it. Only
        // when the close itself is the first failure does its own errno stand.
        int saved = errno;
        if (std::fclose(f) != 0 && ok) {
            ok = false;
            step = "cannot close";
        } else {
            errno = saved;
        }
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        step = "cannot rename it over the file:";
    }
    if (!ok) {
        // Taken before remove(), which may set errno itself. With no open file nothing was
        // created, so there is nothing to remove.
        int saved = errno;
        if (f) std::remove(temp.c_str());
        log("cannot write %s: %s %s: %s", path.c_str(), step, temp.c_str(), std::strerror(saved));
    }
    return ok;
}

// The pid of a temp file name "<file>.<pid>-<n>.tmp", or 0 when the name is not one.
long tempFileOwner(const std::string& name) {
    const std::string suffix = ".tmp";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return 0;
    const std::string stem = name.substr(0, name.size() - suffix.size());
    // For "shot.png.4242-7.tmp" the stem is "shot.png.4242-7": the last dash precedes the serial
    // 7, and the last dot before that dash precedes the pid 4242.
    size_t dash = stem.rfind('-'), dot = stem.rfind('.', dash);
    if (dash == std::string::npos || dot == std::string::npos || dot == 0) return 0;
    auto digits = [](const std::string& s) {
        // At most nine digits, so std::stol() cannot overflow even where long has 32 bits.
        return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
    };
    const std::string pid = stem.substr(dot + 1, dash - dot - 1), serial = stem.substr(dash + 1);
    return digits(pid) && digits(serial) ? std::stol(pid) : 0;
}

// Signal 0 delivers nothing and only tests that the process exists; EPERM means it does, but
// belongs to another user.
bool processRuns(long pid) { return ::kill(pid_t(pid), 0) == 0 || errno == EPERM; }

}  // namespace

int ImageSaveQueue::removeStaleTempFiles(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    while (dirent* e = ::readdir(d)) {
        long owner = tempFileOwner(e->d_name);
        // This process may be writing its own temporary files right now, so they stay. Names that
        // do not fit the pattern give 0 and are left alone.
        if (owner <= 0 || owner == long(::getpid()) || processRuns(owner)) continue;
        const std::string path = dir + "/" + e->d_name;
        if (::unlink(path.c_str()) == 0) {
            ++removed;
            log("removed %s, left by a picture write that was cut short", path.c_str());
        }
    }
    ::closedir(d);
    return removed;
}

ImageSaveJob::ImageSaveJob(ImageSaveQueue& queue, Image image, std::string path, ImageFileFormat format,
                           std::string tempPath)
    : queue_(queue), image_(std::move(image)), path_(std::move(path)), tempPath_(std::move(tempPath)),
      format_(format) {}

void ImageSaveJob::write() {
    LogCapture capture;
    std::vector<uint8_t> bytes;
    ok_ = encode(image_, format_, bytes) && writeReplacing(path_, tempPath_, bytes);
    if (!ok_) log("could not write image: %s", path_.c_str());
    lines_ = capture.take();
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity
    // for as long as someone holds the job.
    std::vector<uint32_t>().swap(image_.pixels);
}

bool ImageSaveJob::finish() {
    // done_ is set under the mutex after write() returns, so ok_ and lines_ are settled from here
    // on. With A and B waiting and no writer, finish() on B writes A first, then B.
    queue_.serveUntil([this] { return done_; });
    if (!reported_) {
        reported_ = true;
        for (const std::string& line : lines_) logString(line);
    }
    return ok_;
}

bool ImageSaveJob::done() const {
    std::lock_guard<std::mutex> lock(queue_.mutex_);
    return done_;
}

ImageSaveQueue& ImageSaveQueue::instance() {
    static ImageSaveQueue queue;
    return queue;
}

ImageSaveQueue::~ImageSaveQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so the worker cannot miss it between its check and its wait.
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    waitAll();  // anything pushed after the worker stopped
}

std::shared_ptr<ImageSaveJob> ImageSaveQueue::push(Image image, const std::string& path, ImageFileFormat format) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The pid keeps two processes apart and the serial two jobs for the same path. tempFileOwner()
    // reads this form back, so the two must change together.
    const std::string temp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(++serial_) + ".tmp";
    auto job = std::make_shared<ImageSaveJob>(*this, std::move(image), path, format, temp);
    queue_.push_back(job);
    if (kThreadsAvailable && !thread_.joinable() && !stopping_) thread_ = std::thread([this] { work(); });
    changed_.notify_all();
    return job;
}

void ImageSaveQueue::prepareBuffer(int width, int height) {
    if (!kThreadsAvailable || width <= 0 || height <= 0) return;
    std::vector<uint32_t> old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bufferWanted_ = size_t(width) * size_t(height);
        // A buffer of another size is only moved out here; it is freed after the lock is released.
        if (buffer_.size() != bufferWanted_) old.swap(buffer_);
        if (!thread_.joinable() && !stopping_) thread_ = std::thread([this] { work(); });
    }
    changed_.notify_all();
    if (!old.empty()) freeOffThread(std::move(old));
}

Image ImageSaveQueue::takeBuffer(int width, int height) {
    Image image;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the pixel count is compared: a buffer made for 640 x 480 also serves 480 x 640.
        if (width <= 0 || height <= 0 || buffer_.size() != size_t(width) * size_t(height)) return image;
        image.pixels.swap(buffer_);
    }
    changed_.notify_all();  // the next one is made ready
    image.width = width;
    image.height = height;
    return image;
}

void ImageSaveQueue::dropBuffer() {
    std::vector<uint32_t> old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Also makes the worker discard a buffer it is still filling.
        bufferWanted_ = 0;
        old.swap(buffer_);
    }
    if (!old.empty()) freeOffThread(std::move(old));
}

void ImageSaveQueue::waitAll() {
    // A job being written has already left the queue, so an empty queue alone does not mean that
    // all is written.
    serveUntil([this] { return queue_.empty() && !writing_; });
}

bool ImageSaveQueue::writeNext(std::unique_lock<std::mutex>& lock) {
    if (writing_ || queue_.empty()) return false;
    // This reference keeps the job alive during the write, even if whoever pushed it has let go of
    // it.
    std::shared_ptr<ImageSaveJob> job = queue_.front();
    queue_.pop_front();
    writing_ = true;
    lock.unlock();
    job->write();
    lock.lock();
    job->done_ = true;
    writing_ = false;
    changed_.notify_all();
    return true;
}

// When writeNext() returns false, either another thread is writing or the queue is empty; the end
// of a write and a push both notify changed_, so the wait ends and `finished` is checked again.
template <class Finished>
void ImageSaveQueue::serveUntil(Finished finished) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!finished())
        if (!writeNext(lock)) changed_.wait(lock);
}

void ImageSaveQueue::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (writeNext(lock)) continue;
        if (stopping_) return;  // and nothing left to write
        if (bufferWanted_ && buffer_.empty()) {
            const size_t n = bufferWanted_;
            lock.unlock();
            std::vector<uint32_t> pixels(n);  // zeroed here, so its pages are faulted in here
            lock.lock();
            // The wish may have changed while the lock was released. If 100 pixels were wanted at
            // the start and 200 are now, this buffer is dropped and the next round makes the right
            // one.
            if (bufferWanted_ == n && buffer_.empty()) pixels.swap(buffer_);
            if (!pixels.empty()) {
                lock.unlock();
                pixels = std::vector<uint32_t>();
                lock.lock();
            }
            // Goes round instead of waiting, since a push or a stop may have been notified while
            // the lock was released.
            continue;
        }
        changed_.wait(lock);
    }
}

}  // namespace eng
