/*
 * Puts new contents in place by filling a uniquely named sibling file and renaming it over the
 * target, with a sync on either side of the rename. The helpers report failure through errno,
 * which replace() turns into its message, so errno has to survive any cleanup in between.
 * Leftovers of interrupted writes are recognised by name alone.
 */
#include "engine/data/DurableFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

bool DurableFile::writeAll(int fd, const std::string& contents) {
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        // write() may take fewer bytes than offered, so the loop moves on by what was taken; a
        // call interrupted by a signal is simply repeated.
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

namespace {

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // "save" gives ".", "/save" gives "/" (cutting at position 0 would leave nothing) and "a/save"
    // gives "a".
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::string baseNameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool DurableFile::isTempFileOf(const std::string& path, const std::string& name) {
    std::string stem = baseNameOf(path) + ".tmp";
    if (name == stem) return true;
    // The 7 is the dash plus the six characters mkostemp fills in. For "d/store" the stem
    // "store.tmp" has 9 characters, so "store.tmp-Ab12Cd" with 16 matches and "store.tmp-old" does
    // not.
    return name.size() == stem.size() + 7 && name.compare(0, stem.size() + 1, stem + "-") == 0;
}

void DurableFile::removeStaleTempFiles(const std::string& path) {
    std::string dir = directoryOf(path);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        if (isTempFileOf(path, e->d_name)) ::unlink((dir + "/" + e->d_name).c_str());
    }
    ::closedir(d);
}

bool DurableFile::syncDirectoryOf(const std::string& path) {
    std::string dir = directoryOf(path);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool DurableFile::replace(const std::string& path, const std::string& contents, std::string* error) {
    // The temp file shares the target's directory because rename() cannot move a file across
    // filesystems.
    std::string tmp = path + ".tmp-XXXXXX";
    auto failWith = [&](const char* step) {
        if (error) *error = std::string(step) + " " + tmp + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    };
    // Overwrites the X's in tmp with the chosen suffix, so the later messages, unlink and rename
    // use the real name.
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;  // nothing was created, so there is nothing to remove
    }
    (void)::fchmod(fd, 0644);  // mkostemp makes it 0600; the store is an ordinary file
    if (!writeAll(fd, contents)) {
        // close() may change errno, and failWith() still has to report why the write failed.
        int saved = errno;
        ::close(fd);
        errno = saved;
        return failWith("cannot write");
    }
    // Must precede the rename: otherwise the new name could reach the disk before the data, and a
    // power loss could leave an incomplete file under it.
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
