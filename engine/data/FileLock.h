#pragma once
// An exclusive advisory lock (flock) on a lock file, held for the object's lifetime. Copies of
// the game sharing one data directory take it around every write of the store, so one waits for
// the other instead of both replacing the file at once.
#include <string>

namespace eng {

class FileLock {
public:
    // Creates `lockPath` when absent and waits for the lock. held() is false when the file
    // cannot be opened (a read-only directory; errno says why): the caller goes on without it.
    explicit FileLock(const std::string& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace eng
