/*
 * Resolves resource names against an ordered list of directories, keeps the writable directory,
 * and reads whole files through POSIX calls. Lookups and reads both accept regular files only, and
 * a failed read leaves its reason in errno.
 */
#include "engine/data/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <filesystem>

namespace eng {

FileUtils& FileUtils::instance() {
    static FileUtils f;
    return f;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    for (auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& dir) {
    // "data//" becomes "data", but "/" alone stays, because stripping it would leave an empty
    // name.
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    searchPaths_.push_back(d);
}

void FileUtils::setWritablePath(const std::string& dir) {
    // An empty name means the working directory and ends up stored as "./".
    std::string d = dir.empty() ? "." : dir;
    // With an error code passed, a directory that cannot be created does not throw; the path is
    // stored either way.
    std::error_code ec;
    std::filesystem::create_directories(d, ec);
    if (d.back() != '/') d += '/';
    writablePath_ = d;
}

bool FileUtils::fileExists(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (name.empty()) return {};
    if (name[0] == '/') return fileExists(name) ? name : std::string();
    for (const auto& dir : searchPaths_) {
        std::string p = dir + "/" + name;
        if (fileExists(p)) return p;
    }
    // Last resort: the name as given, relative to the working directory.
    return fileExists(name) ? name : std::string();
}

bool FileUtils::readFile(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    // Opened without blocking and read only when it is a regular file: a FIFO put where a file
    // belongs would otherwise hold the game until someone writes to it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // If fstat itself failed, st is still zeroed, so this gives EINVAL. errno is set after
        // close, which may change it.
        int why = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = why;
        return false;
    }
    uint8_t buf[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal interrupted the read before any data came; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero is the end of the file, a negative count an error; after an error, out keeps
            // the bytes read so far.
            ok = n == 0;
            break;
        }
        out.insert(out.end(), buf, buf + n);
    }
    int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

bool FileUtils::readText(const std::string& path, std::string& out) {
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace eng
