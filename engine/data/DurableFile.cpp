#include "engine/data/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

bool DurableFile::writeAll(int fd, const std::string& contents) {
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool DurableFile::syncDirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool DurableFile::replace(const std::string& path, const std::string& contents, std::string* error) {
    std::string tmp = tempPathFor(path);
    auto failWith = [&](const char* step) {
        if (error) *error = std::string(step) + " " + tmp + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failWith("cannot create");
    if (!writeAll(fd, contents)) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        return failWith("cannot write");
    }
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        return failWith("cannot sync");
    }
    if (::close(fd) != 0) return failWith("cannot close");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return failWith("cannot rename");
    // The new contents are in place; a failed directory sync only weakens the power-loss promise.
    if (!syncDirectoryOf(path) && error) *error = "cannot sync the directory of " + path;
    return true;
}

}  // namespace eng
