// Pictures written off the calling thread: the file holds the image's pixels and appears only
// complete, failures are logged by whoever finishes the job, the last picture queued for a
// file wins whatever thread writes it, and a queue going away writes what it still holds.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "RasterTestUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageSaveQueue.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class ImageSaveQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        clearLogLines();
        dir = std::string(TD_BINARY_DIR) + "/test-save-queue-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        ImageSaveQueue::instance().waitAll();
        fs::remove_all(dir);
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static int loggedCount(const std::string& part) {
        return int(std::count_if(logLines().begin(), logLines().end(),
                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    static Image filled(uint32_t pixel) { return Image(64, 48, premultiply(pixel)); }

    std::string dir;
};

TEST_F(ImageSaveQueueTest, EachPngKindHoldsTheImagesPixelsAndNothingElseIsLeft) {
    const Image img = test::randomImage(300, 200, 7);
    for (ImageFileFormat format : {ImageFileFormat::Png, ImageFileFormat::FastPng}) {
        const std::string path = dir + "/picture.png";
        auto job = ImageSaveQueue::instance().push(img, path, format);
        ASSERT_TRUE(job->finish());
        EXPECT_TRUE(job->done());
        Image back;
        ASSERT_TRUE(loadImageFile(path, back));
        EXPECT_EQ(back.width, 300);
        EXPECT_EQ(back.pixels, img.pixels) << int(format);
        EXPECT_EQ(entries(), std::vector<std::string>{"picture.png"});
    }
    EXPECT_TRUE(logLines().empty());
}

// A directory that is missing fails on opening the temporary file; a directory in the way of
// the target fails on the final rename, after the temporary file was written.
TEST_F(ImageSaveQueueTest, AFailedWriteIsLoggedByItsFinishAndLeavesNoTemporaryFile) {
    fs::create_directories(dir + "/in-the-way.png");
    const std::pair<std::string, std::string> cases[] = {{"missing/picture.png", "No such file or directory"},
                                                         {"in-the-way.png", "Is a directory"}};
    for (const auto& [name, reason] : cases) {
        clearLogLines();
        auto job = ImageSaveQueue::instance().push(filled(0xff0000ffu), dir + "/" + name, ImageFileFormat::FastPng);
        ImageSaveQueue::instance().waitAll();
        EXPECT_TRUE(logLines().empty()) << "the writer's lines wait for finish()";
        EXPECT_FALSE(job->finish());
        EXPECT_FALSE(job->finish());
        EXPECT_EQ(loggedCount("cannot write " + dir + "/" + name), 1) << name;
        EXPECT_EQ(loggedCount("could not write image: " + dir + "/" + name), 1) << name;
        EXPECT_EQ(loggedCount(reason), 1) << name << ": the system's reason is given";
        EXPECT_EQ(entries(), std::vector<std::string>{"in-the-way.png"});
        EXPECT_TRUE(fs::is_directory(dir + "/in-the-way.png"));
    }
}

// A killed process's temp files go; a live process's (this one's parent stands in for a second
// copy of the game) and names that only look alike stay.
TEST_F(ImageSaveQueueTest, TempFilesOfKilledWritesAreRemovedAndOthersKept) {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);  // a pid that no longer runs
    const std::string dead = std::to_string(child), live = std::to_string(::getppid());
    const std::vector<std::string> kept = {"Image_Save.png", "Image_Save.png." + live + "-1.tmp",
                                           "Image_Save.png.x-1.tmp", "notes.tmp", "UserDefault.plist.tmp-abcdef"};
    for (const std::string& name : kept) std::ofstream(dir + "/" + name) << "x";
    for (const std::string n : {"-1", "-27"}) std::ofstream(dir + "/Image_Save.png." + dead + n + ".tmp") << "x";
    EXPECT_EQ(ImageSaveQueue::removeStaleTempFiles(dir), 2);
    std::vector<std::string> sorted = kept;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(entries(), sorted);
    EXPECT_EQ(loggedCount("left by a picture write that was cut short"), 2);
}

// Finishing jobs out of order from this thread while the worker writes others: the file ends
// with the last picture queued.
TEST_F(ImageSaveQueueTest, TheLastPictureQueuedForAFileIsTheOneItKeeps) {
    const std::string path = dir + "/picture.png";
    std::vector<std::shared_ptr<ImageSaveJob>> jobs;
    for (uint32_t i = 0; i < 8; ++i)
        jobs.push_back(ImageSaveQueue::instance().push(filled(packRGBA(uint8_t(30 * i), 0, 0, 255)), path,
                                                       ImageFileFormat::FastPng));
    for (int i : {5, 1, 7, 0, 6, 2, 4, 3}) EXPECT_TRUE(jobs[i]->finish());
    Image back;
    ASSERT_TRUE(loadImageFile(path, back));
    EXPECT_EQ(back.at(10, 10), packRGBA(210, 0, 0, 255));
    EXPECT_EQ(entries(), std::vector<std::string>{"picture.png"});
}

TEST_F(ImageSaveQueueTest, AQueueGoingAwayWritesWhatItStillHolds) {
    const Image big = test::randomImage(512, 384, 3);
    {
        ImageSaveQueue queue;
        for (const char* name : {"a.png", "b.png", "c.png"}) queue.push(big, dir + "/" + name, ImageFileFormat::FastPng);
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.png", "b.png", "c.png"}));
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        Image back;
        ASSERT_TRUE(loadImageFile(dir + "/" + name, back)) << name;
        EXPECT_EQ(back.pixels, big.pixels) << name;
    }
}

// Memory made ready for a picture comes clear and of the size asked, is made ready again after
// each take, is never waited for, and is gone once dropped; a queue going away with some ready
// stops as before.
TEST_F(ImageSaveQueueTest, MemoryMadeReadyForAPictureIsClearAndGoneWhenDropped) {
    ImageSaveQueue queue;
    EXPECT_TRUE(queue.takeBuffer(64, 48).empty()) << "nothing asked for yet";
    queue.prepareBuffer(64, 48);
    auto takeWhenReady = [&](int w, int h) {
        Image got;
        for (int i = 0; i < 5000 && got.empty(); ++i) {
            got = queue.takeBuffer(w, h);
            if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return got;
    };
    if (!kThreadsAvailable) {
        EXPECT_TRUE(queue.takeBuffer(64, 48).empty());
        return;
    }
    for (int round = 0; round < 2; ++round) {
        Image got = takeWhenReady(64, 48);
        ASSERT_EQ(got.width, 64);
        ASSERT_EQ(got.height, 48);
        ASSERT_EQ(got.pixels.size(), 64u * 48u);
        EXPECT_TRUE(std::all_of(got.pixels.begin(), got.pixels.end(), [](uint32_t p) { return p == 0; }));
    }
    EXPECT_TRUE(queue.takeBuffer(32, 32).empty()) << "another size than made ready";
    queue.prepareBuffer(32, 32);
    EXPECT_EQ(takeWhenReady(32, 32).pixels.size(), 32u * 32u);
    queue.dropBuffer();
    EXPECT_TRUE(queue.takeBuffer(32, 32).empty());
    queue.prepareBuffer(16, 16);  // still being made when the queue goes away
}

}  // namespace
}  // namespace eng
