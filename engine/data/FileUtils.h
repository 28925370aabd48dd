#pragma once
// Where resources are found and where the game may write.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& instance();

    // Directories searched in order for relative names (each ends without a slash).
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& dir);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The writable directory, created when set; always ends with '/'.
    void setWritablePath(const std::string& dir);
    const std::string& writablePath() const { return writablePath_; }

    // An absolute name is returned as it is when it exists; a relative one is looked up in the
    // search paths. Empty when not found.
    std::string fullPathFor(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }

    // Whole-file reads. False (errno says why) when the file cannot be read; anything but a regular file (a FIFO,
    // a directory, a device) is refused without waiting on it.
    static bool readFile(const std::string& path, std::vector<uint8_t>& out);
    static bool readText(const std::string& path, std::string& out);
    static bool fileExists(const std::string& path);

private:
    std::vector<std::string> searchPaths_;
    std::string writablePath_ = "./";
};

}  // namespace eng
