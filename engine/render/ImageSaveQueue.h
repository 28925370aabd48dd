#pragma once
// Writes pictures to files off the frame loop, on a worker thread of its own (so that no picture
// a scene needs waits behind a long compression on the decoders).
//
// A job holds a copy of the pixels. It is written to a temporary file next to the target, which
// then replaces the target in one step, so a reader never sees half a file. Jobs are written one
// at a time in the order they were queued, so the last picture queued for a file is the one it
// keeps. Whoever needs a result calls finish() at a point of its own choosing: if no one is
// writing then, the caller writes the oldest waiting jobs itself, otherwise it waits. The file
// and the result are the same whichever thread writes them, so runs do not depend on timing.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace eng {

// Png is compressed as small as the encoder makes it, FastPng about four times quicker.
enum class ImageFileFormat { Png, FastPng, Jpeg };

class ImageSaveQueue;

class ImageSaveJob {
public:
    ImageSaveJob(ImageSaveQueue& queue, Image image, std::string path, ImageFileFormat format,
                 std::string tempPath);

    // Waits until the job is written. The first call logs, on the calling thread, what the
    // writer logged; true when the file at `path()` is complete.
    bool finish();
    bool done() const;
    const std::string& path() const { return path_; }

private:
    friend class ImageSaveQueue;
    void write();

    ImageSaveQueue& queue_;
    Image image_;
    std::string path_, tempPath_;
    ImageFileFormat format_;
    bool ok_ = false;
    bool done_ = false;  // guarded by the queue's mutex
    bool reported_ = false;
    std::vector<std::string> lines_;
};

class ImageSaveQueue {
public:
    static ImageSaveQueue& instance();
    ImageSaveQueue() = default;
    // Writes what is still queued, then stops the worker.
    ~ImageSaveQueue();
    ImageSaveQueue(const ImageSaveQueue&) = delete;
    ImageSaveQueue& operator=(const ImageSaveQueue&) = delete;

    // Queues `image` to be written to `path`.
    std::shared_ptr<ImageSaveJob> push(Image image, const std::string& path, ImageFileFormat format);
    // Has the writer's thread make ready the memory of a `width` x `height` picture, its pages
    // touched there, for takeBuffer(): the frame that then draws a picture into it pays no page
    // faults for three megabytes. Kept ready (made again after each take) until dropBuffer().
    // Nothing without threads.
    void prepareBuffer(int width, int height);
    // The memory made ready, as a clear image of that size; an empty image when none is ready
    // (never waits).
    Image takeBuffer(int width, int height);
    // Frees memory made ready and not taken (the screen that asked for it left).
    void dropBuffer();
    // Waits until every queued picture is written (before the program exits).
    void waitAll();
    // Removes from `dir` the temporary files ("<file>.<pid>-<n>.tmp") of writes that a killed
    // process left, keeping those of processes still running (a second copy on the same data
    // directory). The launch calls it on the writable directory. Returns how many went.
    static int removeStaleTempFiles(const std::string& dir);

private:
    friend class ImageSaveJob;
    // With `mutex_` held: writes the oldest waiting job if no one is writing; false otherwise.
    bool writeNext(std::unique_lock<std::mutex>& lock);
    // Writes or waits until `finished` holds (checked with `mutex_` held).
    template <class Finished>
    void serveUntil(Finished finished);
    void work();

    std::thread thread_;
    std::deque<std::shared_ptr<ImageSaveJob>> queue_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool writing_ = false;
    bool stopping_ = false;
    unsigned serial_ = 0;
    size_t bufferWanted_ = 0;  // pixels of the memory to keep ready, 0 for none
    std::vector<uint32_t> buffer_;
};

}  // namespace eng
