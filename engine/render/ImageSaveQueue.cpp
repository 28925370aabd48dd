/*
 * Encodes pictures and puts them on disk through a queue that one thread, started by the first
 * push, and the threads awaiting results drain together. writeNext() is the single place where a
 * job is taken and written; the writing_ flag keeps that to one job at a time even though the
 * mutex is released during the slow part. Waiting threads sleep on changed_, which is notified
 * after a push, after a finished job and on stopping, and they check their condition again on each
 * wake.
 */
#include "engine/render/ImageSaveQueue.h"

#include <unistd.h>

#include <cstdio>

#include "engine/base/Log.h"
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
// neither a temporary file nor a changed `path`.
bool writeReplacing(const std::string& path, const std::string& temp, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) {
        ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // fclose() stands first so that the file is closed even after a short write. It also
        // flushes buffered bytes, so a full disk may show only here.
        ok = std::fclose(f) == 0 && ok;
    }
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        if (f) std::remove(temp.c_str());
        log("cannot write %s", path.c_str());
    }
    return ok;
}

}  // namespace

ImageSaveJob::ImageSaveJob(ImageSaveQueue& queue, Image image, std::string path, ImageFileFormat format,
                           std::string tempPath)
    : queue_(queue), image_(std::move(image)), path_(std::move(path)), tempPath_(std::move(tempPath)),
      format_(format) {}

// Runs without the queue's mutex. finish() reads ok_ and lines_ only after it has seen done_ under
// that mutex, so they must be set before this returns.
void ImageSaveJob::write() {
    LogCapture capture;
    std::vector<uint8_t> bytes;
    ok_ = encode(image_, format_, bytes) && writeReplacing(path_, tempPath_, bytes);
    if (!ok_) log("could not write image: %s", path_.c_str());
    lines_ = capture.take();
    // Swapping frees the pixel memory at once, where clear() would keep it for as long as someone
    // holds the job.
    std::vector<uint32_t>().swap(image_.pixels);
}

bool ImageSaveJob::finish() {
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
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    waitAll();  // anything pushed after the worker stopped
}

std::shared_ptr<ImageSaveJob> ImageSaveQueue::push(Image image, const std::string& path, ImageFileFormat format) {
    std::lock_guard<std::mutex> lock(mutex_);
    // With path "a.png", process 12 and serial 3 this gives "a.png.12-3.tmp", so jobs for the same
    // path do not share a temporary file.
    const std::string temp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(++serial_) + ".tmp";
    auto job = std::make_shared<ImageSaveJob>(*this, std::move(image), path, format, temp);
    queue_.push_back(job);
    if (!thread_.joinable() && !stopping_) thread_ = std::thread([this] { work(); });
    changed_.notify_all();
    return job;
}

void ImageSaveQueue::waitAll() {
    // An empty queue is not enough: writeNext() removes a job before writing it.
    serveUntil([this] { return queue_.empty() && !writing_; });
}

bool ImageSaveQueue::writeNext(std::unique_lock<std::mutex>& lock) {
    if (writing_ || queue_.empty()) return false;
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

template <class Finished>
void ImageSaveQueue::serveUntil(Finished finished) {
    // A caller awaiting the third of three waiting jobs may write the first two itself before
    // reaching its own.
    std::unique_lock<std::mutex> lock(mutex_);
    while (!finished())
        if (!writeNext(lock)) changed_.wait(lock);
}

void ImageSaveQueue::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (writeNext(lock)) continue;
        if (stopping_) return;  // and nothing left to write
        changed_.wait(lock);
    }
}

}  // namespace eng
